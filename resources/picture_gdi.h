// Where the imaging code meets GDI.
#pragma once

#include <windows.h>

#include "resources/imaging/draw.h"
#include "resources/imaging/picture.h"

namespace qx {

// Without pixels if the handle is no good.
Picture PictureFromBitmap(HBITMAP bitmap);
Picture PictureFromIcon(HICON icon);

// `bits`, with the size of the bitmap in the device context and its clip box. Without bits, so that
// nothing is drawn, unless that bitmap has 24 bits per pixel.
Surface SurfaceOf(HDC dc, BYTE* bits);

}  // namespace qx
