// The "hwndobj" control.
#pragma once

#include "qx/plugin.h"

// Keeps a native child window on the plug-in's rectangle, and in step with its visibility, focus and
// disable flag. The window stays the host's.
class qxHwndObj : public qxPlugin {
 public:
  // Subclasses the window, after detaching any other. The value is the procedure that the window ran
  // before, which is never null, so it is nonzero when the window was taken: cast it to WNDPROC to call
  // it. FALSE refuses a window that a control hosts already, or no window. A script's Attach gives true
  // or false.
  virtual BOOL QX_CALL Attach(HWND hwnd) = 0;
  // The window last attached, even after Detach.
  virtual HWND QX_CALL GetAttach() = 0;
  // Gives the window its procedure back. It still follows the plug-in.
  virtual void QX_CALL Detach() = 0;
  // What the attached window runs.
  virtual LRESULT QX_CALL WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) = 0;

 protected:
  ~qxHwndObj() = default;
};
