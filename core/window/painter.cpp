#include "core/window/painter.h"

#include <utility>

#include "core/plugin/canvas.h"
#include "core/support/lock.h"

namespace qx {
namespace {

// The native children paint themselves. The clip region stays in the target.
void ClipChildWindows(HWND hwnd, HDC target) {
  const auto region_of = [](const RECT& rect) { return UniqueRegion(CreateRectRgnIndirect(&rect)); };
  const RECT frame = WindowRect(hwnd);
  const UniqueRegion clip = region_of(AtOrigin(frame));
  if (!clip) return;
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    CombineRgn(clip.get(), clip.get(), region_of(RelativeTo(frame, WindowRect(child))).get(), RGN_DIFF);
  }
  SelectClipRgn(target, clip.get());
}

void DrawWithinAncestors(const Canvas& canvas, qxPlugin& plugin) {
  if (!plugin.get_visible()) return;
  if (const std::optional<RECT> visible = GetVisibleRect(plugin)) {
    canvas.DrawClipped(RectOf(plugin), *visible, [&](const Canvas& own) { own.DrawPlugin(plugin); });
  } else {
    canvas.DrawPlugin(plugin);
  }
}

}  // namespace

std::optional<RECT> GetVisibleRect(qxPlugin& plugin) {
  RECT inner = RectOf(plugin);
  RECT visible = inner;
  bool sticks_out = false;
  for (qxPlugin* parent = plugin.GetParent(); parent; parent = parent->GetParent()) {
    const RECT outer = RectOf(*parent);
    sticks_out = sticks_out || !Encloses(outer, inner);
    visible = Intersection(visible, outer);
    inner = outer;
  }
  return sticks_out ? std::optional(visible) : std::nullopt;
}

// Containers arrange their children as they are drawn, and that can ask for a repaint every time. Such
// a request is granted, later, but a request from the paint that it brings is not. A picture of the
// window taken meanwhile, into a target of another window or none, is no repaint: it is drawn at once.
//
// But only one paint, of any window, is drawn inside another: a plug-in that takes a picture in every
// draw would otherwise nest paints, each with a buffer of its window, until the stack or the address
// space ran out. The bound is the process's and not each window's, since windows that picture one
// another would nest twice as deep as there are windows. A repaint refused for that is granted later,
// when the queue comes to it. A picture refused draws nothing, and its target is left as it was: the
// caller will have read it and let it go long before any later paint.
void Painter::Paint(HDC target, bool for_update) {
  const qxAutoLock lock;
  const HWND hwnd = window_.get_hwnd();
  const bool repaint = WindowFromDC(target) == hwnd;
  if (painting_ && repaint) {
    asked_again_ = true;
    return;
  }
  if (holding_ && repaint && !for_update && HandlersRunning() == held_at_) {
    held_ = true;
    return;
  }
  if (!PaintInProgress::HasRoom()) {
    if (repaint) InvalidateRect(hwnd, nullptr, FALSE);
    return;
  }
  const PaintInProgress in_progress;
  if (painting_) return DrawAndCopy(hwnd, target);
  const FlagScope painting(painting_);
  const bool is_follow_up = std::exchange(follow_up_, false);
  asked_again_ = false;
  DrawAndCopy(hwnd, target);
  if (repaint) held_ = false;  // what was held is on the screen now
  // Arranging moves, shows and hides native children, each of which invalidates the window again.
  // What they uncover has been drawn by now, so the next WM_PAINT would repeat this one, for ever.
  // Only the window itself: its native children paint themselves, on their own update regions.
  if (for_update && !HasEnded(&window_)) RedrawWindow(hwnd, nullptr, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
  follow_up_ = asked_again_ && !is_follow_up;
  if (follow_up_) InvalidateRect(hwnd, nullptr, FALSE);
}

void Painter::DrawAndCopy(HWND hwnd, HDC target) {
  const qxBackBuffer buffer(target, AtOrigin(WindowRect(hwnd)));
  if (!buffer) return;
  const Canvas canvas = Canvas::Of(buffer);
  const Snapshot& ordered = plugins_.ordered();
  ForEachLive(Snapshot(ordered.rbegin(), ordered.rend()),
              [&](qxPlugin& plugin) { DrawWithinAncestors(canvas, plugin); });
  if (HasEnded(&window_)) return;

  ClipChildWindows(hwnd, target);
  BitBlt(target, 0, 0, Width(canvas.area), Height(canvas.area), canvas.dc, 0, 0, SRCCOPY);
  GdiFlush();
}

}  // namespace qx
