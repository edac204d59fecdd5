// All of qxlib's public interface.
#pragma once

#include "qx/controls/button.h"
#include "qx/controls/hwnd_obj.h"
#include "qx/controls/layout.h"
#include "qx/controls/splitter.h"
#include "qx/exports.h"
