#include "controls/hosted_window.h"

#include "core/support/subclass.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    BoolProperty<&qxHwndObj::get_focus, &qxHwndObj::put_focus>(L"focus", 0xE05),
    BoolProperty<&qxHwndObj::get_disable, &qxHwndObj::put_disable>(L"disable", 0xE06),
    Method<&qxHwndObj::Resize>(L"Resize", 0xE33),
    BoolMethod<&qxHwndObj::Attach>(L"Attach", 1),
    Method<&qxHwndObj::GetAttach>(L"GetAttach", 2),
    Method<&qxHwndObj::Detach>(L"Detach", 3),
    Method<&HostedWindow<qxHwndObj>::WindowProcForScript>(L"WindowProc", 4));
// clang-format on
constexpr qxDispatchMap kMap{&qxPluginDispatchMap, kMembers.data()};

// The hosting control. The name is public, so the value may be anybody's.
constexpr wchar_t kControlProperty[] = L"qxHWNDOBJ";
// The window keeps its previous procedure itself, as it may need it without the control. It has this
// property for as long as one of our procedures may be in its chain.
constexpr wchar_t kPreviousProperty[] = L"qxHWNDOBJ.previous";

LRESULT RunProcedure(qxHwndObj* control, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  const LRESULT result = control ? control->WindowProc(hwnd, message, wparam, lparam)
                                 : CallWindowProcW(PreviousProcedure(hwnd), hwnd, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    RemovePropW(hwnd, kControlProperty);
    RemovePropW(hwnd, kPreviousProperty);
  }
  return result;
}

LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  qxHwndObj* control = PluginAt<qxHwndObj>(GetPropW(hwnd, kControlProperty));
  if (control && control->GetAttach() != hwnd) control = nullptr;
  const PluginPin pin(control);
  return RunProcedure(control, hwnd, message, wparam, lparam);
}

// On another thread the control is out of bounds: its own may be freeing it at any moment.
LRESULT CALLBACK OtherThreadProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return RunProcedure(nullptr, hwnd, message, wparam, lparam);
}

WNDPROC ProcedureOf(HWND hwnd) { return reinterpret_cast<WNDPROC>(GetWindowLongW(hwnd, GWL_WNDPROC)); }

bool RunsOurProcedure(HWND hwnd) {
  const WNDPROC procedure = ProcedureOf(hwnd);
  return procedure == &SubclassProc || procedure == &OtherThreadProc;
}

}  // namespace

const qxDispatchMap* QX_CALL HwndObjDispatchMap() { return &kMap; }

bool CanHost(HWND hwnd) {
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  return process == GetCurrentProcessId() && !IsHosted(hwnd);
}

bool IsHosted(HWND hwnd) { return GetPropW(hwnd, kControlProperty); }

bool Host(HWND hwnd, qxHwndObj& control) {
  if (!SetPropW(hwnd, kControlProperty, &control)) return false;
  // A second link of ours would close the chain into a loop.
  if (GetPropW(hwnd, kPreviousProperty) || RunsOurProcedure(hwnd)) return true;

  // Noted first, since the window's thread may run the new procedure at once.
  if (!SetPropW(hwnd, kPreviousProperty, reinterpret_cast<HANDLE>(ProcedureOf(hwnd)))) {
    RemovePropW(hwnd, kControlProperty);
    return false;
  }
  const bool same_thread =
      GetWindowThreadProcessId(hwnd, nullptr) == GetWindowThreadProcessId(control.get_hwnd(), nullptr);
  Subclass(hwnd, same_thread ? &SubclassProc : &OtherThreadProc);
  return true;
}

void Unhost(HWND hwnd, qxHwndObj& control) {
  if (GetPropW(hwnd, kControlProperty) == &control) RemovePropW(hwnd, kControlProperty);
  // Whoever has changed the procedure since keeps it. If that one calls ours, ours passes the message on.
  if (!RunsOurProcedure(hwnd)) return;
  Subclass(hwnd, PreviousProcedure(hwnd));
  RemovePropW(hwnd, kPreviousProperty);
}

WNDPROC PreviousProcedure(HWND hwnd) {
  const HANDLE previous = GetPropW(hwnd, kPreviousProperty);
  return previous ? reinterpret_cast<WNDPROC>(previous) : DefWindowProcW;
}

}  // namespace qx
