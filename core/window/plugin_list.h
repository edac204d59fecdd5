#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/plugin/tree.h"

namespace qx {

// The plug-ins that take part in a window, by z-order and by name.
class PluginList {
 public:
  // `owner` hears of each member's end, and must then call MarkStale.
  explicit PluginList(Owner& owner) : owner_(owner) {}

  // Appends the plug-in, unless it is in a list already. The first holder of a name keeps it.
  void AddPlugin(qxPlugin& plugin);
  // The window itself, which has another owner.
  void AddRoot(qxPlugin& window);
  void Sort();

  // By the name that the plug-in had when it was added.
  qxPlugin* Find(const wchar_t* name) const;
  // Highest z-order first. Copy it before calling out.
  const Snapshot& ordered();

  // Ended members read as null at once. They are swept out at the next use, so that removing a subtree
  // costs one pass.
  void MarkStale() { stale_ = true; }
  Snapshot TakeAll();

 private:
  struct NameHash : std::hash<std::wstring_view> {
    using is_transparent = void;
  };

  void Append(qxPlugin& plugin, bool own);
  void Sweep();

  Owner& owner_;
  Snapshot ordered_;
  std::unordered_map<std::wstring, Link<qxPlugin>, NameHash, std::equal_to<>> names_;
  bool stale_ = false;
};

}  // namespace qx
