#include "core/window/class_cursors.h"

#include <algorithm>

#include "core/window_manager.h"

namespace qx {

void ClassCursors::Show(HWND hwnd, HCURSOR cursor) {
  std::erase_if(windows_, [](HWND window) { return !IsWindow(window); });
  if (std::ranges::find(windows_, hwnd) == windows_.end()) windows_.push_back(hwnd);
  SetClassLongW(hwnd, GCL_HCURSOR, reinterpret_cast<LONG>(cursor));
  SetCursor(cursor);
}

void ClassCursors::Withdraw(HCURSOR cursor) {
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  for (HWND hwnd : windows_) {
    if (IsWindow(hwnd) && reinterpret_cast<HCURSOR>(GetClassLongW(hwnd, GCL_HCURSOR)) == cursor)
      SetClassLongW(hwnd, GCL_HCURSOR, reinterpret_cast<LONG>(arrow));
  }
  if (GetCursor() == cursor) SetCursor(arrow);
}

BOOL DestroyClassCursor(HCURSOR cursor) {
  if (WindowManager* manager = WindowManager::Current()) manager->class_cursors().Withdraw(cursor);
  return DestroyCursor(cursor);
}

}  // namespace qx
