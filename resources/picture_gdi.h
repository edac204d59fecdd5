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

// For the one routine that is told the buffer's size: `area`'s, unless `bits` are those of a 24-bit DIB
// section in the device context. Then that bitmap's own size holds, as a wrong area would lead outside it.
Surface SurfaceOf(HDC dc, BYTE* bits, const RECT& area);

}  // namespace qx
