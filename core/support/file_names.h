#pragma once

#include <string_view>

#include "qx/resources.h"

namespace qx {

// By what follows the last dot, in lower case only.
qxImageFormat GetImageTypeFromExt(const wchar_t* name);

// What follows the last backslash.
std::wstring_view GetFileNameFromPath(const wchar_t* path);

}  // namespace qx
