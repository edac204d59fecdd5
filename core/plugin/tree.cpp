#include "core/plugin/tree.h"

#include <algorithm>

namespace qx {
namespace {

void AppendChildren(qxPlugin& parent, Snapshot& plugins) {
  for (qxPlugin* child = parent.GetFirstChild(); child; child = child->GetNextSibling()) {
    plugins.push_back(LinkTo(child));
  }
}

void AppendSubtree(qxPlugin& root, Snapshot& plugins) {
  plugins.push_back(LinkTo(&root));
  for (qxPlugin* child = root.GetFirstChild(); child; child = child->GetNextSibling()) {
    AppendSubtree(*child, plugins);
  }
}

}  // namespace

// Recurses no deeper than `levels`, which the tree's limit bounds.
bool FitsIn(qxPlugin& root, int levels) {
  if (levels < 1) return false;
  for (qxPlugin* child = root.GetFirstChild(); child; child = child->GetNextSibling()) {
    if (!FitsIn(*child, levels - 1)) return false;
  }
  return true;
}

Snapshot ChildrenOf(qxPlugin& parent) {
  Snapshot children;
  AppendChildren(parent, children);
  return children;
}

Snapshot BreadthFirst(qxPlugin& root) {
  Snapshot plugins{LinkTo(&root)};
  AppendChildren(root, plugins);
  for (size_t i = 1; i < plugins.size(); ++i) AppendChildren(*plugins[i], plugins);
  return plugins;
}

Snapshot DepthFirst(qxPlugin& root) {
  Snapshot plugins;
  AppendSubtree(root, plugins);
  return plugins;
}

void SortByZorder(Snapshot& plugins) {
  std::erase(plugins, nullptr);
  const auto higher = [](qxPlugin* a, qxPlugin* b) { return a->GetZorder() > b->GetZorder(); };
  // Usually all but the newest are in order already.
  const auto rest = std::is_sorted_until(plugins.begin(), plugins.end(), higher);
  std::stable_sort(rest, plugins.end(), higher);
  std::inplace_merge(plugins.begin(), rest, plugins.end(), higher);
}

int RoomUnder(qxPlugin* parent, const qxPlugin* placed) {
  int room = kMaxTreeDepth;
  for (qxPlugin* ancestor = parent; ancestor && room > 0; ancestor = ancestor->GetParent()) {
    room = ancestor == placed ? 0 : room - 1;
  }
  return room;
}

bool CanPlace(qxPlugin& plugin, qxPlugin* parent) { return FitsIn(plugin, RoomUnder(parent, &plugin)); }

void UnlinkFromSiblings(qxPlugin& plugin) {
  qxPlugin* parent = plugin.GetParent();
  qxPlugin* previous = plugin.GetPreSibling();
  qxPlugin* next = plugin.GetNextSibling();
  if (previous) previous->SetNextSibling(next);
  if (next) next->SetPreSibling(previous);
  if (parent && !previous) parent->SetFirstChild(next);
  if (parent && !next) parent->SetLastChild(previous);
  plugin.SetPreSibling(nullptr);
  plugin.SetNextSibling(nullptr);
}

void EndPlugin(qxPlugin& plugin) {
  qxCtrlBase* item = plugin.GetItemBase();
  (item ? item : &plugin)->Destroy();
}

}  // namespace qx
