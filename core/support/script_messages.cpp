#include "core/support/script_messages.h"

#include "qx/types.h"

namespace qx {
namespace {

bool HoldsNoAddress(UINT message) {
  if (message >= WM_USER) return message != WM_PLUGINEVENT;
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_PAINT:  // the device context that it may carry is checked
    case WM_CLOSE:
    case WM_ERASEBKGND:
    case WM_SETCURSOR:
    case WM_NCHITTEST:
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_TIMER:
    case WM_CAPTURECHANGED:
    case WM_ENTERSIZEMOVE:
    case WM_EXITSIZEMOVE:
    case WM_MOUSEHOVER:
    case WM_MOUSELEAVE:
    case WM_PRINT: return true;
  }
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

bool EditMessageHoldsNoAddress(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case EM_GETSEL: return wparam == 0 && lparam == 0;  // otherwise two addresses to write to
    case EM_SETSEL:
    case EM_SCROLL:
    case EM_LINESCROLL:
    case EM_SCROLLCARET:
    case EM_GETMODIFY:
    case EM_SETMODIFY:
    case EM_GETLINECOUNT:
    case EM_LINEINDEX:
    case EM_LINELENGTH:
    case EM_LIMITTEXT:
    case EM_GETLIMITTEXT:
    case EM_CANUNDO:
    case EM_UNDO:
    case EM_EMPTYUNDOBUFFER:
    case EM_FMTLINES:
    case EM_LINEFROMCHAR:
    case EM_SETPASSWORDCHAR:
    case EM_GETPASSWORDCHAR:
    case EM_GETFIRSTVISIBLELINE:
    case EM_SETREADONLY:
    case EM_SETMARGINS:
    case EM_GETMARGINS:
    case EM_POSFROMCHAR:
    case EM_CHARFROMPOS:
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_GETTEXTLENGTH: return true;
  }
  return message < WM_USER && HoldsNoAddress(message);
}

bool IsEdit(HWND hwnd) {
  wchar_t name[8];
  return GetClassNameW(hwnd, name, 8) && CompareStringOrdinal(name, -1, L"Edit", -1, TRUE) == CSTR_EQUAL;
}

}  // namespace

bool ScriptMayPass(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return IsEdit(hwnd) ? EditMessageHoldsNoAddress(message, wparam, lparam) : HoldsNoAddress(message);
}

}  // namespace qx
