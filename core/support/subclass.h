#pragma once

#include <windows.h>

namespace qx {

// Gives the window another procedure, and returns the one it had; null if that fails.
inline WNDPROC Subclass(HWND hwnd, WNDPROC procedure) {
  return reinterpret_cast<WNDPROC>(SetWindowLongW(hwnd, GWL_WNDPROC, reinterpret_cast<LONG>(procedure)));
}

}  // namespace qx
