// Device-independent bitmaps, which both BMP and ICO files hold.
#pragma once

#include <array>
#include <optional>

#include "resources/imaging/byte_reader.h"
#include "resources/imaging/picture.h"

namespace qx::imaging {

// What precedes a bitmap's pixels.
struct DibFormat {
  int width = 0;
  int height = 0;
  bool top_down = false;
  int bits_per_pixel = 0;
  bool run_length = false;
  // Where blue, green, red and alpha lie in a pixel of 16 or 32 bits.
  std::array<uint32_t, 4> masks{};
  Bytes palette;
  size_t palette_entry_size = 0;

  // The stored row of a picture that the `n`th row in the file becomes.
  int StoredRow(int n) const { return top_down ? height - 1 - n : n; }
};

// Reads header, masks and palette. Nothing, if they are damaged or of a kind that we do not read.
std::optional<DibFormat> ReadDibFormat(ByteReader& reader);

// Reads the pixels. A picture without any, if they are cut short or the size is not valid.
Picture ReadDibPixels(const DibFormat& format, ByteReader& reader);

// Expands RLE4 or RLE8 data into an 8-bit picture of the format's size. False if the data is cut short.
bool ExpandRuns(const DibFormat& format, ByteReader& reader, Picture& picture);

}  // namespace qx::imaging
