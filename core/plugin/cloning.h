#pragma once

#include "qx/plugin.h"

namespace qx {

class WindowManager;

// Builds a copy of the source's element under the parent, numbers its names, and has the source's
// window take the named plug-ins in. Null if that cannot be done, or if a handler ends the copy.
qxPlugin* ClonePlugin(WindowManager& manager, qxPlugin& source, qxPlugin& parent, int number);

}  // namespace qx
