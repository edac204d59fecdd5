#include "core/window/plugin_list.h"

#include <utility>

#include "core/support/lock.h"
#include "core/support/trace.h"

namespace qx {

void PluginList::AddPlugin(qxPlugin& plugin) {
  if (ItemOf(&plugin)->is_free_to_own()) Append(plugin, true);
}

void PluginList::AddRoot(qxPlugin& window) { Append(window, false); }

void PluginList::Append(qxPlugin& plugin, bool own) {
  const qxAutoLock lock;
  Sweep();
  ordered_.push_back(LinkTo(&plugin));
  if (own) ItemOf(&plugin)->SetOwner(owner_);
  if (!names_.try_emplace(plugin.get_name(), ordered_.back()).second) {
    DebugTrace(L"error : %s is repeated\r\n", plugin.get_name());
  }
}

void PluginList::Sort() {
  const qxAutoLock lock;
  SortByZorder(ordered_);
}

qxPlugin* PluginList::Find(const wchar_t* name) const {
  if (IsEmpty(name)) return nullptr;
  const auto entry = names_.find(View(name));
  return entry == names_.end() ? nullptr : entry->second.get();
}

const Snapshot& PluginList::ordered() {
  Sweep();
  return ordered_;
}

void PluginList::Sweep() {
  if (!stale_) return;
  const qxAutoLock lock;
  stale_ = false;
  std::erase(ordered_, nullptr);
  std::erase_if(names_, [](const auto& entry) { return !entry.second; });
}

Snapshot PluginList::TakeAll() {
  const qxAutoLock lock;
  names_.clear();
  return std::exchange(ordered_, {});
}

}  // namespace qx
