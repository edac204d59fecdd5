// Loops of a test's own, inside a handler or on a thread of the host's. A loop that is not its thread's
// last must leave a WM_QUIT for that one, as the system's modal loops do.
#pragma once

#include <windows.h>

namespace qxtest {

// Takes the calling thread's next message: false once the queue is empty, and on a WM_QUIT, which is put
// back for the thread's last loop to end on.
inline bool TakeMessage(MSG& message) {
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    message.message = WM_NULL;
    return false;
  }
  if (message.message != WM_QUIT) return true;
  PostQuitMessage(static_cast<int>(message.wParam));
  return false;
}

// Runs the calling thread's messages until `done` is set, as a dialog does. False if a WM_QUIT ended it
// first, which is left in the queue.
inline bool RunMessagesUntil(HANDLE done) {
  while (MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
    MSG message;
    while (TakeMessage(message)) DispatchMessageW(&message);
    if (message.message == WM_QUIT) return false;
  }
  return true;
}

}  // namespace qxtest
