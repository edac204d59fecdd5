#include <algorithm>

#include "resources/imaging/dib.h"

namespace qx::imaging {
namespace {

// What follows a count of zero. Any other value is the length of a literal run.
enum Escape : uint8_t { kEndOfRow = 0, kEndOfBitmap = 1, kMove = 2 };

}  // namespace

// Pixels that the data skips keep index 0. Those beyond a row's end are dropped, as some writers encode the
// padding too.
bool ExpandRuns(const DibFormat& format, ByteReader& reader, Picture& picture) {
  const auto depth = static_cast<unsigned>(format.bits_per_pixel);
  const auto width = static_cast<unsigned>(format.width);
  unsigned x = 0;
  int y = 0;
  // Writes `count` pixels, starting over in `indices` after every `period`.
  const auto put = [&](const uint8_t* indices, unsigned period, unsigned count) {
    uint8_t* const row = picture.Row(format.StoredRow(y));
    for (unsigned i = 0; i < count && x < width; ++i) {
      row[x++] = static_cast<uint8_t>(IndexAt(indices, i % period, depth));
    }
  };

  while (y < format.height && !reader.failed()) {
    const uint8_t count = reader.U8();
    const uint8_t value = reader.U8();
    if (reader.failed()) return y == format.height - 1 && x == width;
    if (count != 0) {
      put(&value, 8 / depth, count);
    } else if (value == kEndOfBitmap) {
      break;
    } else if (value == kEndOfRow) {
      x = 0;
      ++y;
    } else if (value == kMove) {
      x = std::min(x + reader.U8(), width);
      y += reader.U8();
    } else {
      const Bytes literal = reader.Take((value * depth + 15) / 16 * 2);
      if (!literal.empty()) put(literal.data(), value, value);
    }
  }
  return !reader.failed();
}

}  // namespace qx::imaging
