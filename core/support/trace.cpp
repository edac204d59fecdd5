#include "core/support/trace.h"

#include <windows.h>

#include <cstdarg>
#include <cwchar>
#include <iterator>

namespace qx {

void DebugTrace(const wchar_t* format, ...) {
  wchar_t message[512] = {};
  va_list values;
  va_start(values, format);
  _vsnwprintf(message, std::size(message) - 1, format, values);
  va_end(values);
  OutputDebugStringW(message);
}

}  // namespace qx
