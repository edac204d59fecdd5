/*
 * A hook on the current thread sees a dialog box just after it has handled WM_INITDIALOG, appends
 * its caption to one shared string and asks it to close.
 */
#pragma once

#include <string>

#include "tests/support/skin_file.h"

namespace qxtest {

// Closes the message boxes of a scope, and notes their captions.
class BoxCloser {
 public:
  BoxCloser() { captions.clear(); }
  ~BoxCloser() { UnhookWindowsHookEx(hook_); }

  inline static std::string captions;

 private:
  static LRESULT CALLBACK OnHook(int code, WPARAM wparam, LPARAM lparam) {
    const auto& message = *reinterpret_cast<CWPRETSTRUCT*>(lparam);
    if (message.message == WM_INITDIALOG) {
      wchar_t caption[32] = {};
      GetWindowTextW(message.hwnd, caption, 32);
      captions += Utf8(caption);
      // Posted, not sent, so that the box finishes opening before it is closed.
      PostMessageW(message.hwnd, WM_CLOSE, 0, 0);
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
  }

  HHOOK hook_ = SetWindowsHookExW(WH_CALLWNDPROCRET, OnHook, nullptr, GetCurrentThreadId());
};

}  // namespace qxtest
