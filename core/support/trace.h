#pragma once

namespace qx {

// Writes up to 511 characters to the debugger. In the format, %s is a wide string.
void DebugTrace(const wchar_t* format, ...);

}  // namespace qx
