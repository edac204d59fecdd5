#pragma once

#include <string>

#include "core/support/handles.h"

namespace qx {

std::wstring WindowText(HWND hwnd);

// Owns a one-line native EDIT.
//
// The EDIT's own code cannot survive being destroyed under its feet, by a handler of a notification that
// it sends while it handles a message. So the window counts the messages that it is in, and one that its
// owner lets go meanwhile is hidden, and destroyed as the outermost of them returns. So is one that a host
// destroys itself meanwhile: that DestroyWindow fails, through a hook that each thread with such a window
// has for as long as it has one. A window above it that is being destroyed meanwhile tells it first, with
// WM_DESTROY, and it is moved out of the way: it goes with that window, a little later, or goes back if the
// window is still there.
//
// An owner on another thread cannot destroy it, and must not wait for its thread: the EDIT is given its
// own procedure back instead, at once, or by its thread as it is free, and stays in its window.
class EditWindow : Scoped {
 public:
  // The handle is null if that fails.
  EditWindow(HWND parent, const RECT& place, int id);
  ~EditWindow();

  HWND hwnd() const { return hwnd_; }
  // The EDIT gets a copy, as a skin change or a script may delete the font, and keeps it for as long as it
  // lives. Null changes nothing.
  void SetFont(HFONT font, bool redraw);
  // At once on its own thread; from another, without waiting for that one, which may be waiting for us.
  void Hide();

 private:
  HWND hwnd_ = nullptr;
};

}  // namespace qx
