// Walking the plug-in tree while the plug-ins visited may change it.
#pragma once

#include <vector>

#include "core/plugin/item.h"

namespace qx {

using Snapshot = std::vector<Link<qxPlugin>>;

Snapshot ChildrenOf(qxPlugin& parent);
// The root first, and then level by level.
Snapshot BreadthFirst(qxPlugin& root);
// Each plug-in before its children, and those before its next sibling.
Snapshot DepthFirst(qxPlugin& root);

// Highest first. Equals keep their order.
void SortByZorder(Snapshot& plugins);

// Visits, pinned, each plug-in that has not ended by the time its turn comes.
template <class Range, class Visit>
void ForEachLive(const Range& plugins, Visit visit) {
  for (const auto& link : plugins) {
    if (auto* plugin = link.get()) {
      const PluginPin pin(plugin);
      visit(*plugin);
    }
  }
}

// Closes the chain of siblings over the plug-in, which keeps its parent.
void UnlinkFromSiblings(qxPlugin& plugin);

// As an owner does: through its item, if it has one.
void EndPlugin(qxPlugin& plugin);

}  // namespace qx
