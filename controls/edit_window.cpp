#include "controls/edit_window.h"

#include <algorithm>
#include <utility>

#include "core/support/geometry.h"

namespace qx {

std::wstring WindowText(HWND hwnd) {
  std::wstring text(std::max(GetWindowTextLengthW(hwnd), 0), L'\0');
  text.resize(std::max(GetWindowTextW(hwnd, text.data(), text.size() + 1), 0));
  return text;
}

EditWindow::EditWindow(HWND parent, const RECT& place, int id)
    : hwnd_(CreateWindowExW(0, L"EDIT", nullptr, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, place.left,
                            place.top, Width(place), Height(place), parent, reinterpret_cast<HMENU>(id),
                            reinterpret_cast<HINSTANCE>(GetWindowLongW(parent, GWL_HINSTANCE)), nullptr)) {}

EditWindow::~EditWindow() {
  // Only its own thread can destroy a window, and that one may be waiting for a lock that we hold.
  if (IsWindow(hwnd_) && !DestroyWindow(hwnd_)) SendNotifyMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void EditWindow::SetFont(HFONT font, bool redraw) {
  LOGFONTW description;
  if (GetObjectType(font) != OBJ_FONT || !GetObjectW(font, sizeof description, &description)) return;
  const UniqueFont old = std::exchange(font_, UniqueFont(CreateFontIndirectW(&description)));
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), redraw);
}

}  // namespace qx
