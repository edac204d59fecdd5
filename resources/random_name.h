#pragma once

#include "core/support/text.h"

namespace qx {

// A hundred letters and digits, which stay the same for a second.
Name MakeRandomName();

}  // namespace qx
