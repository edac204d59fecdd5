#include "core/window/window_table.h"

#include <iterator>

#include "core/window/window.h"

namespace qx {

bool WindowTable::Add(HWND hwnd, qxPlugin& plugin) {
  qxItemBase* item = ItemOf(&plugin);
  if (item && !item->is_free_to_own()) return false;
  if (!windows_.try_emplace(hwnd, Entry{&plugin, PluginCast<Window>(&plugin)}).second) return false;
  return !item || item->SetOwner(*this);
}

bool WindowTable::Delete(HWND hwnd) {
  qxPlugin* plugin = Find(hwnd);
  if (!plugin) return false;
  windows_.erase(hwnd);
  EndPlugin(*plugin);
  return true;
}

void WindowTable::DeleteAll() {
  while (!windows_.empty()) Delete(windows_.begin()->first);
}

void WindowTable::Forget(Lifetime& item) noexcept {
  std::erase_if(windows_, [&](const auto& entry) { return ItemOf(entry.second.plugin) == &item; });
}

qxPlugin* WindowTable::Find(HWND hwnd) const {
  const auto entry = windows_.find(hwnd);
  return entry == windows_.end() ? nullptr : entry->second.plugin;
}

Window* WindowTable::FindOwn(HWND hwnd) const {
  const auto entry = windows_.find(hwnd);
  return entry == windows_.end() ? nullptr : entry->second.own;
}

qxPlugin* WindowTable::At(int index) const {
  return index >= 0 && index < count() ? std::next(windows_.begin(), index)->second.plugin : nullptr;
}

void WindowTable::RedrawAllWindows() const {
  for (const auto& [hwnd, entry] : windows_) {
    if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
  }
}

}  // namespace qx
