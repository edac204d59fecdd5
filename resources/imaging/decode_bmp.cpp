#include "resources/imaging/decoders.h"
#include "resources/imaging/dib.h"

namespace qx::imaging {

Picture DecodeBmp(Bytes file) {
  constexpr uint16_t kSignature = 'B' | 'M' << 8;
  ByteReader reader(file);
  if (reader.U16() != kSignature) return {};
  reader.Skip(8);  // The file's size, which is often wrong, and two reserved words.
  const uint32_t pixel_offset = reader.U32();
  const std::optional<DibFormat> format = ReadDibFormat(reader);
  if (!format) return {};
  // Some writers leave the offset out; their pixels follow the palette.
  if (pixel_offset != 0) {
    reader = ByteReader(file);
    reader.Skip(pixel_offset);
  }
  return ReadDibPixels(*format, reader);
}

}  // namespace qx::imaging
