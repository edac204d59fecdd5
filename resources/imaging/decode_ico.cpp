/*
 * Picks the best image of an icon file and decodes it as a PNG or as a bitmap with a transparency
 * mask. The directory and the image have separate readers on the same data, since an entry's
 * offset counts from the start of the file. A bitmap's mask is used only if its pixels brought no
 * alpha.
 */
#include <utility>

#include "resources/imaging/decoders.h"
#include "resources/imaging/dib.h"

namespace qx::imaging {
namespace {

constexpr uint16_t kIconType = 1;

struct Entry {
  int area = 0;
  int depth = 0;
  uint32_t offset = 0;
};

Entry ReadEntry(ByteReader& reader) {
  // A side of 256 does not fit the byte and is stored as 0.
  const auto side = [](uint8_t stored) { return stored == 0 ? 256 : stored; };
  Entry entry;
  entry.area = side(reader.U8());
  entry.area *= side(reader.U8());
  reader.Skip(4);  // Colour count, a reserved byte, planes.
  entry.depth = reader.U16();
  reader.Skip(4);  // The image's size, which the image knows better.
  entry.offset = reader.U32();
  return entry;
}

// The largest image, and of several such the deepest.
Entry ReadBestEntry(ByteReader& reader) {
  Entry best;
  for (int left = reader.U16(); left > 0 && !reader.failed(); --left) {
    const Entry entry = ReadEntry(reader);
    // Pairs compare the area first. The test is strict, so of equal entries the first one stays.
    if (std::pair(entry.area, entry.depth) > std::pair(best.area, best.depth)) best = entry;
  }
  return best;
}

bool ApplyMask(const DibFormat& format, ByteReader& reader, Picture& picture) {
  picture.AddAlphaPlane();
  for (int n = 0; n < format.height; ++n) {
    const Bytes mask = reader.Take(DibStride(format.width, 1));
    if (mask.empty()) return false;
    uint8_t* const alphas = picture.AlphaRow(format.StoredRow(n));
    for (unsigned x = 0; x < static_cast<unsigned>(format.width); ++x) {
      if (IndexAt(mask.data(), x, 1)) alphas[x] = 0;
    }
  }
  return true;
}

Picture DecodeIconBitmap(ByteReader& reader) {
  std::optional<DibFormat> format = ReadDibFormat(reader);
  if (!format) return {};
  // An icon of 32 rows says 64 here. Halving before the pixels are read leaves the reader at the
  // mask's first row.
  format->height /= 2;  // The header counts the rows of the mask too.
  Picture picture = ReadDibPixels(*format, reader);
  if (picture.empty() || picture.has_alpha_plane() || ApplyMask(*format, reader, picture)) return picture;
  return {};
}

}  // namespace

Picture DecodeIco(Bytes file) {
  ByteReader directory(file);
  if (directory.U16() != 0 || directory.U16() != kIconType) return {};
  const Entry entry = ReadBestEntry(directory);
  if (directory.failed() || entry.area == 0) return {};
  ByteReader image(file);
  image.Skip(entry.offset);
  // Calling rest() does not move the reader, so DecodeIconBitmap starts at the same byte if the
  // data is no PNG.
  if (Picture picture = DecodePng(image.rest()); !picture.empty()) return picture;
  return DecodeIconBitmap(image);
}

}  // namespace qx::imaging
