#pragma once

#include <optional>

#include "core/window/plugin_list.h"

namespace qx {

// If the plug-in or an ancestor sticks out of its parent: the part of the plug-in that shows, which may
// be empty.
std::optional<RECT> GetVisibleRect(qxPlugin& plugin);

// Paints a window: always all of it, through a buffer that lasts for that one paint.
class Painter {
 public:
  Painter(qxPlugin& window, PluginList& plugins) : window_(window), plugins_(plugins) {}

  // With `for_update`, what the paint itself invalidates is validated: it has just been drawn.
  void Paint(HDC target, bool for_update);

 private:
  void DrawAndCopy(HWND hwnd, HDC target);

  qxPlugin& window_;
  PluginList& plugins_;
  bool painting_ = false;
  bool asked_again_ = false;  // during the paint in progress
  bool follow_up_ = false;    // the next paint is one that the last asked for
};

}  // namespace qx
