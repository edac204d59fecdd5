// Walking the children that take up room in a container.
#pragma once

#include "core/plugin/tree.h"

namespace qx {

inline bool IsShown(qxPlugin* plugin) { return plugin && plugin->get_visible(); }

// Visits each visible child together with the visible one before it, or null. Placing a child raises
// events, so those already placed may have gone by the time the next one looks back.
void ForEachShown(const auto& children, auto place) {
  Snapshot placed;
  ForEachLive(children, [&](qxPlugin& child) {
    if (!IsShown(&child)) return;
    while (!placed.empty() && !IsShown(placed.back())) placed.pop_back();
    place(child, placed.empty() ? nullptr : placed.back().get());
    placed.push_back(LinkTo(&child));
  });
}

}  // namespace qx
