#pragma once

#include <optional>
#include <utility>

#include "core/plugin/events.h"
#include "core/support/handles.h"
#include "core/window/plugin_list.h"

namespace qx {

// If the plug-in or an ancestor sticks out of its parent: the part of the plug-in that shows, which may
// be empty.
std::optional<RECT> GetVisibleRect(qxPlugin& plugin);

// Held by each paint under way, a window's or that of a part which paints itself apart from its window,
// such as an edit's frame: a plug-in that asks for a paint at once in every draw would otherwise nest them,
// each with a buffer, until the stack or the address space ran out. Paints run under the lock, so those
// under way are all on the stack of the thread that holds it.
class PaintInProgress : Scoped {
 public:
  PaintInProgress() { ++count_; }
  ~PaintInProgress() { --count_; }

  // False once a paint and one picture or repaint inside it are under way.
  static bool HasRoom() { return count_ < kMaxPaints; }

 private:
  static constexpr int kMaxPaints = 2;
  static inline int count_ = 0;
};

// Paints a window: always all of it, through a buffer that lasts for that one paint.
class Painter {
 public:
  Painter(qxPlugin& window, PluginList& plugins) : window_(window), plugins_(plugins) {}

  // With `for_update`, what the paint itself invalidates is validated: it has just been drawn.
  void Paint(HDC target, bool for_update);

  // Runs `work`, and makes the repaints of this window that it asks for as one, once it is done: one
  // message can change the look of many plug-ins, and each asks. Only the work's own requests are held,
  // not those of the handlers of the events that it raises: a host's dialog opened there, say, runs a loop
  // inside, and shows what changes under it, and a message that that loop dispatches holds for itself. A
  // picture into another target is drawn at once, and so is a paint for the update region.
  template <class Work>
  auto Holding(Work work) {
    const bool held_outside = std::exchange(held_, false);
    const int held_at_outside = std::exchange(held_at_, HandlersRunning());
    const auto result = [&] {
      const FlagScope holding(holding_);
      return work();
    }();
    held_at_ = held_at_outside;
    // A hold around this one may keep the repaint in turn, which its paint then shows.
    if (std::exchange(held_, false)) {
      if (!HasEnded(&window_)) window_.Redraw();
    } else {
      held_ = held_outside;
    }
    return result;
  }

 private:
  void DrawAndCopy(HWND hwnd, HDC target);

  qxPlugin& window_;
  PluginList& plugins_;
  bool painting_ = false;
  bool asked_again_ = false;  // during the paint in progress
  bool follow_up_ = false;    // the next paint is one that the last asked for
  bool holding_ = false;
  bool held_ = false;  // a repaint was asked for while holding
  int held_at_ = 0;    // how many handlers were running when the hold began
};

}  // namespace qx
