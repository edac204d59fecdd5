#include "controls/edit_window.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/support/geometry.h"
#include "core/support/subclass.h"

namespace qx {
namespace {

// What the EDIT keeps for itself, since it may outlive its owner. It goes with the window, or after it,
// when the outermost of the messages that the window was destroyed in returns.
struct EditState {
  WNDPROC original = nullptr;
  int depth = 0;         // of the messages that the window is in
  bool closing = false;  // its owner has let it go
  bool destroyed = false;
  UniqueFont font;
};

constexpr wchar_t kStateProperty[] = L"qxEDIT.state";

EditState* StateOf(HWND hwnd) { return static_cast<EditState*>(GetPropW(hwnd, kStateProperty)); }

bool OnOwnThread(HWND hwnd) { return GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId(); }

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
  ++state->depth;
  const LRESULT result = CallWindowProcW(state->original, hwnd, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    RemovePropW(hwnd, kStateProperty);
    state->destroyed = true;
  }
  if (--state->depth > 0) return result;
  if (state->destroyed) {
    const std::unique_ptr<EditState> gone(state);
  } else if (std::exchange(state->closing, false)) {
    DestroyWindow(hwnd);  // which frees the state, at WM_NCDESTROY
  }
  return result;
}

}  // namespace qx
