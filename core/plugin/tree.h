// Walking the plug-in tree while the plug-ins visited may change it.
#pragma once

#include <vector>

#include "core/plugin/item.h"
#include "core/support/xml_screening.h"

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

// A tree is kept no deeper than the documents that trees are read from, for the same reason: walks
// such as Resize's recurse once for each level, and events climb every level on the way back.
inline constexpr int kMaxTreeDepth = kMaxXmlDepth;

// How many levels a subtree hung from `parent` may have (kMaxTreeDepth for null, as a root). None if
// `placed` is the parent or one of its ancestors. The levels above are counted through the parent links.
int RoomUnder(qxPlugin* parent, const qxPlugin* placed = nullptr);
// Whether the subtree has at most that many levels, as its child links reach them.
bool FitsIn(qxPlugin& root, int levels);
// Whether a plug-in may become a child of `parent`, with its subtree as the child and sibling links have it:
// all that there is to count of one without an item, which keeps no parent links of ours.
bool CanPlace(qxPlugin& plugin, qxPlugin* parent);

// Closes the chain of siblings over the plug-in, which keeps its parent.
void UnlinkFromSiblings(qxPlugin& plugin);

// As an owner does: through its item, if it has one.
void EndPlugin(qxPlugin& plugin);

}  // namespace qx
