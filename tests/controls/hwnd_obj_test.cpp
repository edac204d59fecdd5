#include <future>

#include "tests/support/host.h"

namespace qxtest {
namespace {

constexpr wchar_t kProperty[] = L"qxHWNDOBJ";
constexpr char kControls[] =
    "<hwndobj name='h' style='red' left='10' top='10' horzanchor='2' right='20' height='30'/>"
    "<hwndobj name='other' visible='false' top='50' width='20' height='20'/>";

// A host's child window, which answers WM_APP with this.
constexpr LRESULT kAnswer = 42;
LRESULT CALLBACK ChildProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return message == WM_APP ? kAnswer : DefWindowProcW(hwnd, message, wparam, lparam);
}

HWND MakeChild(HWND parent) {
  WNDCLASSW type{};
  type.lpfnWndProc = ChildProc;
  type.lpszClassName = L"qxchild";
  RegisterClassW(&type);
  return CreateWindowExW(WS_EX_NOPARENTNOTIFY, type.lpszClassName, L"", WS_CHILD, 0, 0, 1, 1, parent, nullptr,
                         nullptr, nullptr);
}

LRESULT Ask(HWND hwnd) { return SendMessageW(hwnd, WM_APP, 0, 0); }
bool IsUntouched(HWND hwnd) {
  return !GetPropW(hwnd, kProperty) && GetWindowLongW(hwnd, GWL_WNDPROC) == reinterpret_cast<LONG>(ChildProc);
}

TEST(HwndObj, KeepsTheWindowInStepWithThePlugin) {
  Host host({.controls = kControls});
  const HWND child = MakeChild(host.hwnd());
  EXPECT_EQ(host.Pixel(20, 20), kWhite);
  EXPECT_EQ(host.Eval("var h = $('h'), c = " + Number(child) +
                      "; [h.GetAttach(), h.Attach(c), h.GetAttach() == c, h.WindowProc(c, 0x8000, 0, 0)]"),
            "0,true,true,42");
  EXPECT_EQ(GetPropW(child, kProperty), host.Get(L"h"));
  EXPECT_EQ(Ask(child), kAnswer);
  EXPECT_EQ(PlaceOf(child), (RECT{10, 10, 180, 40}));
  EXPECT_TRUE(IsWindowVisible(child));

  host.Eval("$('h').focus = true");
  EXPECT_EQ(GetFocus(), child);
  host.window()->SetFocusPlugin(nullptr);
  EXPECT_EQ(GetFocus(), host.hwnd());
  EXPECT_EQ(host.Eval("var h = $('h'); h.disable = true; h.visible = false; [h.disable, h.focus]"),
            "true,false");
  EXPECT_FALSE(IsWindowEnabled(child) || IsWindowVisible(child));

  EXPECT_EQ(host.Eval("$('h').Detach(); $('h').Detach(); $('h').GetAttach()"), Number(child));
  EXPECT_TRUE(IsUntouched(child));
  host.SetSize(100, 100);
  EXPECT_EQ(PlaceOf(child), (RECT{10, 10, 80, 40}));
}

TEST(HwndObj, PassesAScriptOnlyMessagesThatHoldNoAddress) {
  Host host({.controls = kControls});
  const HWND child = MakeChild(host.hwnd());
  EXPECT_EQ(host.Eval("$('h').Attach(" + Number(child) + ")"), "true");
  const auto send = [&](HWND hwnd, int message, int lparam) {
    return host.Eval("$('h').WindowProc(" + Number(hwnd) + ", " + std::to_string(message) + ", 8, " +
                     std::to_string(lparam) + ")");
  };
  EXPECT_EQ(send(child, WM_APP, 1), std::to_string(kAnswer));
  EXPECT_EQ(send(child, WM_GETTEXT, 1), "0");
  EXPECT_EQ(send(child, WM_GETMINMAXINFO, 1), "0");
  EXPECT_EQ(send(host.hwnd(), WM_APP, 1), "0");
}

TEST(HwndObj, ARefusalChangesNothingAndASecondWindowReleasesTheFirst) {
  Host host({.controls = kControls});
  auto *control = host.Get<qxHwndObj>(L"h"), *other = host.Get<qxHwndObj>(L"other");
  const HWND first = MakeChild(host.hwnd()), taken = MakeChild(host.hwnd()), marked = MakeChild(host.hwnd());
  ASSERT_TRUE(control->Attach(first) && other->Attach(taken));
  EXPECT_FALSE(IsWindowVisible(taken));
  SetPropW(marked, kProperty, reinterpret_cast<HANDLE>(4));
  for (const HWND refused : {HWND{}, first, taken, marked, GetDesktopWindow()}) {
    EXPECT_FALSE(control->Attach(refused));
    EXPECT_EQ(control->GetAttach(), first);
    EXPECT_EQ(GetPropW(first, kProperty), control);
  }
  EXPECT_EQ(host.Eval("$('h').Attach(" + Number(taken) + ")"), "false");

  const HWND second = MakeChild(host.hwnd());
  const BOOL taken_second = control->Attach(second);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(taken_second), &ChildProc);
  EXPECT_TRUE(IsUntouched(first));
  host.window()->RemovePlugin(L"h");
  EXPECT_TRUE(IsUntouched(second));
  EXPECT_EQ(GetPropW(taken, kProperty), other);
}

TEST(HwndObj, ToleratesOthersMeddlingWithItsWindow) {
  Host host({.controls = kControls});
  auto* control = host.Get<qxHwndObj>(L"h");
  const HWND child = MakeChild(host.hwnd());
  control->Attach(child);
  const HANDLE stranger = reinterpret_cast<HANDLE>(4);
  SetPropW(child, kProperty, stranger);
  EXPECT_EQ(Ask(child), kAnswer);
  control->Detach();
  EXPECT_EQ(RemovePropW(child, kProperty), stranger);
  EXPECT_TRUE(IsUntouched(child));

  static WNDPROC beneath;
  const WNDPROC on_top = [](HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) __stdcall {
    return CallWindowProcW(beneath, hwnd, message, wparam, lparam) + (message == WM_APP);
  };
  control->Attach(child);
  beneath = reinterpret_cast<WNDPROC>(SetWindowLongW(child, GWL_WNDPROC, reinterpret_cast<LONG>(on_top)));
  control->Detach();
  EXPECT_EQ(Ask(child), kAnswer + 1);
  EXPECT_TRUE(control->Attach(child));
  EXPECT_EQ(Ask(child), kAnswer + 1);

  DestroyWindow(child);
  EXPECT_EQ(host.Eval("var h = $('h'); h.Resize(0); h.focus = true; h.Detach(); h.focus"), "true");
}

TEST(HwndObj, MayEndWhileAnotherThreadRunsItsWindow) {
  Host host({.controls = kControls});
  std::promise<HWND> made;
  std::atomic<bool> stop = false;
  auto owner = std::async(std::launch::async, [&] {
    const HWND child = MakeChild(host.hwnd());
    made.set_value(child);
    for (MSG message; !stop; Ask(child)) {
      while (TakeMessage(message)) DispatchMessageW(&message);
    }
    const bool untouched = IsUntouched(child);
    DestroyWindow(child);
    return untouched;
  });
  const auto await = [&](auto future) {
    while (future.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) host.Pump();
    return future.get();
  };

  const HWND child = await(made.get_future());
  for (int i = 0; i < 20; ++i) {
    auto* clone = static_cast<qxHwndObj*>(host.Get(L"h")->Clone(host.window(), i));
    EXPECT_TRUE(clone->Attach(child));
    EXPECT_EQ(Ask(child), kAnswer);
    clone->GetItemBase()->Destroy();
  }
  EXPECT_EQ(PlaceOf(child), (RECT{10, 10, 180, 40}));
  stop = true;
  EXPECT_TRUE(await(std::move(owner)));
}

}  // namespace
}  // namespace qxtest
