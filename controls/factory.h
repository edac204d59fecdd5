// The built-in plug-in types. A new plug-in has no item yet.
#pragma once

#include <string_view>

#include "qx/plugin.h"

namespace qx {

// Null for any other name.
qxPlugin* CreateBuiltIn(std::wstring_view type);

qxPlugin* MakeButton();
qxPlugin* MakeLayout();
qxPlugin* MakeSplitter();

}  // namespace qx
