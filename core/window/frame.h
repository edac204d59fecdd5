#pragma once

#include <optional>

#include "qx/window.h"

namespace qx {

// Takes away the caption, the borders and the clipping styles, and has the window's class report double
// clicks and repaint on a change of size.
void StripWindowFrame(HWND hwnd);

// Stands in for the frame that the native window no longer has: moving, sizing, size limits and shape.
class Frame {
 public:
  explicit Frame(qxWindow& window) : window_(window) {}

  // A result, if the message is not to go on to the host.
  std::optional<LRESULT> Handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

  // Gives the native window the size, and the place, that the skin asks for.
  void Place(HWND hwnd);
  // For a press on the window's own background: in the caption band, runs the system's move loop.
  void DragByCaption(HWND hwnd, POINT point);
  // Puts the user's full-window-drag setting back, if this window changed it.
  void RestoreDragSetting();

 private:
  LRESULT HandleNcHitTest(HWND hwnd, POINT point);
  // Whether it ran the size loop.
  bool HandleNcLButtonDown(HWND hwnd, WPARAM hit, LPARAM point);
  void HandleGetMinMaxInfo(MINMAXINFO& info);
  void HandleSizing(HWND hwnd, const RECT& rect);
  void HandleWindowPosChanged(HWND hwnd, const WINDOWPOS& position);
  void HandleExitSizeMove(HWND hwnd);
  void TakeSize(HWND hwnd, const RECT& rect);
  void ApplyRegion(HWND hwnd, const RECT& rect);

  qxWindow& window_;
  LRESULT last_hit_ = HTNOWHERE;
  bool in_loop_ = false;
  bool shaping_ = false;
  bool changed_drag_setting_ = false;
};

}  // namespace qx
