#pragma once

#include "tests/support/skin_file.h"

namespace qxtest {

// A 400 x 300 window with every type of control, every paint mode and every kind of resource. Each of
// its script's handlers calls host.call.
SkinSource SoakSkin();

}  // namespace qxtest
