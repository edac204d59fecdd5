// Makes pictures from files and from GDI's bits. Nothing here throws or prints: damaged data, a size beyond
// Picture's limits and a lack of memory all give a picture without pixels.
#pragma once

#include <cstdint>
#include <span>

#include "resources/imaging/picture.h"

namespace qx {

// Scripts see these numbers.
enum PictureFormat : int {
  kDetectFormat = 0,
  kBmpFormat = 1,
  kGifFormat = 2,
  kJpegFormat = 3,
  kPngFormat = 4,
  kIcoFormat = 5,
};

// Decodes an image file. Data of another format than the one named is not accepted, nor is an unknown number.
// A GIF gives its first frame and an icon its largest image.
Picture DecodePicture(std::span<const uint8_t> file, int format) noexcept;

// Decodes a bitmap header followed by its masks, palette and pixels: a BMP file without the file header. At
// 32 bits per pixel the fourth bytes are alpha unless all are zero, so ask GetDIBits for 24 to get none.
Picture PictureFromDib(std::span<const uint8_t> packed_dib) noexcept;

// Takes an icon's two bitmaps as GetDIBits gives them at 32 bits per pixel: width x height words each, from
// the bottom row up. The colours' fourth bytes are their alpha. If all of those are zero the mask decides,
// and is transparent where it is not black; if there is no mask either, the picture is opaque.
Picture PictureFromBgra(int width, int height, std::span<const uint32_t> colours,
                        std::span<const uint32_t> mask = {}) noexcept;

}  // namespace qx
