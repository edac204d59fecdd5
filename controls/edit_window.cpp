#include "controls/edit_window.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/support/geometry.h"
#include "core/support/subclass.h"

namespace qx {
namespace {

using UniqueHook = Unique<HHOOK, UnhookWindowsHookEx>;

// What the EDIT keeps for itself, since it may outlive its owner. It goes with the window, or after it,
// when the outermost of the messages that the window was destroyed in returns.
struct EditState {
  WNDPROC original = nullptr;
  int depth = 0;         // of the messages that the window is in
  bool closing = false;  // its owner has let it go, or its parent has gone: it goes when it is free
  bool destroyed = false;
  UniqueHook watch;  // on the thread's windows' ends, while the window is in a message
  UniqueFont font;
};

constexpr wchar_t kStateProperty[] = L"qxEDIT.state";

EditState* StateOf(HWND hwnd) { return static_cast<EditState*>(GetPropW(hwnd, kStateProperty)); }

bool OnOwnThread(HWND hwnd) { return GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId(); }

// An EDIT of ours that is inside one of its messages on this thread, where the window it is in is
// about to be destroyed. It is hidden and moved out of that window's way, and goes when it is free.
bool Rescue(HWND hwnd) {
  EditState* state = OnOwnThread(hwnd) ? StateOf(hwnd) : nullptr;
  if (!state || state->depth == 0 || state->destroyed) return false;
  state->closing = true;
  ShowWindow(hwnd, SW_HIDE);
  SetParent(hwnd, HWND_MESSAGE);
  return true;
}

BOOL CALLBACK RescueChild(HWND hwnd, LPARAM) {
  Rescue(hwnd);
  return TRUE;
}

// A window's destruction takes its children with it before it returns, and the EDIT's code cannot
// survive that under its feet: a host may well destroy its window from a notification of a change. The
// system tells this hook first, while the children are all still there.
LRESULT CALLBACK WatchEnds(int code, WPARAM wparam, LPARAM lparam) {
  const LRESULT refused = CallNextHookEx(nullptr, code, wparam, lparam);
  // Only a destruction that the host's own hooks let happen takes anything away.
  if (code != HCBT_DESTROYWND || refused) return refused;
  const HWND ending = reinterpret_cast<HWND>(wparam);
  // The busy EDIT itself is refused, and goes as soon as it can.
  if (Rescue(ending)) return TRUE;
  EnumChildWindows(ending, &RescueChild, 0);
  return 0;
}

}  // namespace

std::wstring WindowText(HWND hwnd) {
  std::wstring text(std::max(GetWindowTextLengthW(hwnd), 0), L'\0');
  text.resize(std::max(GetWindowTextW(hwnd, text.data(), text.size() + 1), 0));
  return text;
}

EditWindow::EditWindow(HWND parent, const RECT& place, int id) {
  auto state = std::make_unique<EditState>();
  hwnd_ = CreateWindowExW(0, L"EDIT", nullptr, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, place.left, place.top,
                          Width(place), Height(place), parent, reinterpret_cast<HMENU>(id),
                          reinterpret_cast<HINSTANCE>(GetWindowLongW(parent, GWL_HINSTANCE)), nullptr);
  if (!hwnd_) return;
  state->original = reinterpret_cast<WNDPROC>(GetWindowLongW(hwnd_, GWL_WNDPROC));
  if (!SetPropW(hwnd_, kStateProperty, state.get())) {
    DestroyWindow(std::exchange(hwnd_, nullptr));
    return;
  }
  state.release();
  Subclass(hwnd_, &Procedure);
}

EditWindow::~EditWindow() {
  if (!IsWindow(hwnd_)) return;
  EditState* state = StateOf(hwnd_);
  if (state && state->depth > 0 && OnOwnThread(hwnd_)) {
    state->closing = true;
    ShowWindow(hwnd_, SW_HIDE);
    return;
  }
  // Only its own thread can destroy a window, and that one may be waiting for a lock that we hold.
  if (!DestroyWindow(hwnd_)) SendNotifyMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void EditWindow::SetFont(HFONT font, bool redraw) {
  EditState* state = StateOf(hwnd_);
  LOGFONTW description;
  if (!state || GetObjectType(font) != OBJ_FONT || !GetObjectW(font, sizeof description, &description))
    return;
  const UniqueFont old = std::exchange(state->font, UniqueFont(CreateFontIndirectW(&description)));
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(state->font.get()), redraw);
}

LRESULT CALLBACK EditWindow::Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  EditState* state = StateOf(hwnd);
  if (!state) return DefWindowProcW(hwnd, message, wparam, lparam);
  if (state->depth++ == 0)
    state->watch.reset(SetWindowsHookExW(WH_CBT, &WatchEnds, nullptr, GetCurrentThreadId()));
  const LRESULT result = CallWindowProcW(state->original, hwnd, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    RemovePropW(hwnd, kStateProperty);
    state->destroyed = true;
  }
  if (--state->depth > 0) return result;
  state->watch.reset();
  if (state->destroyed) {
    const std::unique_ptr<EditState> gone(state);
  } else if (std::exchange(state->closing, false)) {
    DestroyWindow(hwnd);  // which frees the state, at WM_NCDESTROY
  }
  return result;
}

}  // namespace qx
