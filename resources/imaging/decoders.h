// What lies behind decode.h. Each decoder gives a picture without pixels for data that it does not accept,
// and may throw std::bad_alloc.
#pragma once

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <span>

#include "resources/imaging/byte_reader.h"
#include "resources/imaging/picture.h"

namespace qx::imaging {

Picture DecodeBmp(Bytes file);
Picture DecodeGif(Bytes file);
Picture DecodeIco(Bytes file);
Picture DecodeJpeg(Bytes file);
Picture DecodePng(Bytes file);

// libpng and libjpeg report an error by a long jump. This runs calls into them, and is false if one of them
// jumped to `target`. A jump runs no destructors, so `calls` must hold no object that has one.
template <class Calls>
[[gnu::noinline]] bool CatchJump(std::jmp_buf& target, Calls calls) {
  if (setjmp(target) != 0) return false;
  calls();
  return true;
}

// Makes the palette a ramp from black to white.
inline void SetGreyPalette(Picture& picture) {
  const std::span<Bgra> palette = picture.palette();
  for (size_t i = 0; i < palette.size(); ++i) {
    const auto level = static_cast<uint8_t>(i * UINT8_MAX / (palette.size() - 1));
    palette[i] = {level, level, level};
  }
}

// Stores a row of four-byte pixels in a 24-bit picture that has an alpha plane.
inline void StoreBgraRow(Picture& picture, int row, const uint8_t* pixels) {
  uint8_t* const colours = picture.Row(row);
  uint8_t* const alphas = picture.AlphaRow(row);
  for (int x = 0, width = picture.width(); x < width; ++x) {
    std::copy_n(pixels + 4 * x, 3, colours + 3 * x);
    alphas[x] = pixels[4 * x + 3];
  }
}

// In a 32-bit bitmap that is older than alpha the fourth bytes are all zero, and mean nothing.
inline void DropUnusedAlpha(Picture& picture) {
  if (std::ranges::all_of(picture.alpha_plane(), [](uint8_t alpha) { return alpha == 0; })) {
    picture.RemoveAlphaPlane();
  }
}

}  // namespace qx::imaging
