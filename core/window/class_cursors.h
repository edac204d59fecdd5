// The cursors that the library puts into native window classes.
#pragma once

#include <windows.h>

#include <vector>

namespace qx {

// The plug-in under the mouse sets its cursor as the class cursor of its native window, which is what
// the system draws over every window of that class. A handle that is put there has to be taken out
// again before it is destroyed. A class outlives its windows, and is reached only through one of them,
// so it also gets the arrow back when the last window of it that has been given a cursor leaves.
//
// Each window's thread shows cursors as it routes the mouse, while the host's thread withdraws them at a
// skin change. The list has a lock of its own, held only for calls that neither send a message nor wait
// for another thread: the library-wide lock is held by hosts and across script calls, and a window's
// thread that waited for it would not answer a host that, holding it, sends to that window.
class ClassCursors {
 public:
  // Makes the cursor the class cursor of the window, and the one shown now.
  void Show(HWND hwnd, HCURSOR cursor);
  // Puts the arrow wherever the cursor is still the class cursor, or the one shown.
  void Withdraw(HCURSOR cursor);
  // For a window that leaves the library, while it is still a window.
  void Forget(HWND hwnd);
  // Puts the arrow in place of every cursor given out, before the resource manager that they came from
  // goes. The library's own cursors withdraw themselves as they are destroyed; a host's manager may
  // destroy its own with itself, unseen.
  void WithdrawAll();

 private:
  void WithdrawHeld(HCURSOR cursor);

  SRWLOCK lock_ = SRWLOCK_INIT;
  std::vector<HWND> windows_;  // whose classes have been given one
  HCURSOR shown_ = nullptr;    // the last one made the current cursor
};

// Destroys a cursor that may have been shown, for the owner types of cursor resources.
BOOL DestroyClassCursor(HCURSOR cursor);

}  // namespace qx
