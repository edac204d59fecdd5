#include "core/window/class_cursors.h"

#include <algorithm>
#include <utility>

#include "core/support/lock.h"
#include "core/window_manager.h"

namespace qx {
namespace {

// A class is its name's atom together with the module that registered it.
bool SameClass(HWND a, HWND b) {
  return GetClassWord(a, GCW_ATOM) == GetClassWord(b, GCW_ATOM) &&
         GetClassLongW(a, GCL_HMODULE) == GetClassLongW(b, GCL_HMODULE);
}

HCURSOR ClassCursorOf(HWND hwnd) { return reinterpret_cast<HCURSOR>(GetClassLongW(hwnd, GCL_HCURSOR)); }

}  // namespace

void ClassCursors::Show(HWND hwnd, HCURSOR cursor) {
  const ExclusiveLock lock(lock_);
  std::erase_if(windows_, [](HWND window) { return !IsWindow(window); });
  if (std::ranges::find(windows_, hwnd) == windows_.end()) windows_.push_back(hwnd);
  SetClassLongW(hwnd, GCL_HCURSOR, reinterpret_cast<LONG>(cursor));
  SetCursor(cursor);
  shown_ = cursor;
}

void ClassCursors::Withdraw(HCURSOR cursor) {
  const ExclusiveLock lock(lock_);
  WithdrawHeld(cursor);
}

void ClassCursors::WithdrawHeld(HCURSOR cursor) {
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  for (HWND hwnd : windows_) {
    if (IsWindow(hwnd) && ClassCursorOf(hwnd) == cursor)
      SetClassLongW(hwnd, GCL_HCURSOR, reinterpret_cast<LONG>(arrow));
  }
  if (GetCursor() == cursor) SetCursor(arrow);
}

void ClassCursors::Forget(HWND hwnd) {
  const ExclusiveLock lock(lock_);
  const auto known = std::ranges::find(windows_, hwnd);
  if (known == windows_.end()) return;
  windows_.erase(known);
  const auto reaches_class = [hwnd](HWND other) { return IsWindow(other) && SameClass(other, hwnd); };
  if (IsWindow(hwnd) && std::ranges::none_of(windows_, reaches_class))
    SetClassLongW(hwnd, GCL_HCURSOR, reinterpret_cast<LONG>(LoadCursorW(nullptr, IDC_ARROW)));
}

void ClassCursors::WithdrawAll() {
  const ExclusiveLock lock(lock_);
  std::vector<HCURSOR> given{std::exchange(shown_, nullptr)};
  for (HWND hwnd : windows_) {
    if (IsWindow(hwnd)) given.push_back(ClassCursorOf(hwnd));
  }
  for (HCURSOR cursor : given) {
    if (cursor) WithdrawHeld(cursor);
  }
}

BOOL DestroyClassCursor(HCURSOR cursor) {
  if (WindowManager* manager = WindowManager::Current()) manager->class_cursors().Withdraw(cursor);
  return DestroyCursor(cursor);
}

}  // namespace qx
