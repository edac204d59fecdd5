// New resources and styles, with their defaults. They are the caller's to Destroy.
#pragma once

#include "qx/resources.h"

namespace qx {

qxResBase* MakeCursor();
qxResBase* MakeFont();
qxResBase* MakeImage();
qxResBase* MakeRgn();
qxResBase* MakeStyleGroup();

qxStyleBase* MakeImageStyle();
qxStyleBase* MakeRectStyle();
qxStyleBase* MakeTextStyle();

}  // namespace qx
