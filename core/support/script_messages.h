// What a script may send to a native window through a WindowProc member. A script's numbers are never
// addresses, so only messages whose parameters hold none are passed on.
#pragma once

#include <windows.h>

namespace qx {

// Input, focus, paint, timer, command and system-command messages, and those from WM_USER on, which are
// the window's own business, except the library's event message, which carries the event's address. To an
// EDIT, which has messages of its own below WM_USER and none above, also its address-free ones.
bool ScriptMayPass(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace qx
