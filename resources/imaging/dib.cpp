/*
 * Reads a packed DIB in two stages. ReadDibFormat checks the header, collects masks and palette,
 * and leaves the reader just behind them; ReadDibPixels takes the pixels from wherever its caller
 * has placed the reader. Between the two a caller may move the reader or change the height, so the
 * size is checked in the second stage. Pixels of 16 and 32 bits are split into channels by masks,
 * run-length data goes through ExpandRuns, and other rows are copied or widened to a byte per
 * index.
 */
#include "resources/imaging/dib.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "resources/imaging/decoders.h"

namespace qx::imaging {
namespace {

enum Compression : uint32_t { kNone = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };
enum Channel : size_t { kBlue, kGreen, kRed, kAlpha };

constexpr uint32_t kCoreHeaderSize = 12;
// OS/2 may cut its header short after the depth.
constexpr uint32_t kShortestHeaderSize = 16;
constexpr uint32_t kLongestHeaderSize = 124;
constexpr std::array<uint32_t, 4> kMasks555{0x001F, 0x03E0, 0x7C00, 0};
constexpr std::array<uint32_t, 4> kMasks8888{0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};

bool HasMasks(uint32_t compression) { return compression == kBitFields || compression == kAlphaBitFields; }

bool IsSupported(int depth, uint32_t compression) {
  if (compression == kRle8) return depth == 8;
  if (compression == kRle4) return depth == 4;
  if (HasMasks(compression)) return depth == 16 || depth == 32;
  // A single set bit admits 1, 2, 4, 8, 16 and 32, and keeps out a depth of 0.
  return compression == kNone && (depth == 24 || (depth <= 32 && std::has_single_bit(unsigned(depth))));
}

// Fields that a short header lacks read as zero, which is their default.
DibHeader ParseHeader(uint32_t size, ByteReader& fields) {
  // The core header has 16-bit sides and ends after the depth, so its compression reads as kNone.
  const bool core = size == kCoreHeaderSize;
  DibHeader header{};
  header.size = size;
  header.width = core ? fields.U16() : fields.I32();
  header.height = core ? fields.U16() : fields.I32();
  header.planes = fields.U16();
  header.bits_per_pixel = fields.U16();
  header.compression = fields.U32();
  header.image_bytes = fields.U32();
  header.pixels_per_metre_x = fields.I32();
  header.pixels_per_metre_y = fields.I32();
  header.colours_used = fields.U32();
  header.colours_important = fields.U32();
  return header;
}

// The masks are part of a long header, and follow one of the classic size.
std::array<uint32_t, 4> ReadMasks(const DibHeader& header, ByteReader& fields, ByteReader& following) {
  if (!HasMasks(header.compression)) return header.bits_per_pixel == 16 ? kMasks555 : kMasks8888;
  const bool in_header = header.size > sizeof(DibHeader);
  ByteReader& reader = in_header ? fields : following;
  std::array<uint32_t, 4> masks{};
  for (const Channel channel : {kRed, kGreen, kBlue}) masks[channel] = reader.U32();
  // A header that ends after three masks gives 0 here, and so no alpha.
  if (in_header || header.compression == kAlphaBitFields) masks[kAlpha] = reader.U32();
  return masks;
}

// Some writers store fewer entries than they declare, so the data may end before the palette does.
Bytes ReadPalette(const DibHeader& header, size_t entry_size, ByteReader& reader) {
  const uint64_t implied = header.bits_per_pixel <= 8 ? 1u << header.bits_per_pixel : 0;
  // The 64-bit product cannot overflow, whatever count the header claims. With no count given, 4
  // bits per pixel imply 16 entries, or 64 bytes at four each.
  const uint64_t size = (header.colours_used ? header.colours_used : implied) * entry_size;
  return reader.Take(static_cast<size_t>(std::min<uint64_t>(size, reader.rest().size())));
}

// Takes one channel out of a pixel, and scales it to eight bits.
class BitField {
 public:
  explicit BitField(uint32_t mask) : mask_(mask) {
    // All levels stay 0. Further down, `top` would be a divisor of 0.
    if (mask == 0) return;
    // Drops the zero bits below the mask and, if it reaches over more than eight bits, its lowest
    // bits too, so that `top` is at most 255 and fits levels_. The mask 0x07E0 gives max(5, 11 -
    // 8) = 5 and a top of 63, and the value 32 becomes (32 * 255 + 31) / 63 = 130.
    shift_ = std::max(std::countr_zero(mask), static_cast<int>(std::bit_width(mask)) - 8);
    const uint32_t top = mask >> shift_;
    for (uint32_t value = 0; value <= top; ++value) {
      levels_[value] = static_cast<uint8_t>((value * UINT8_MAX + top / 2) / top);
    }
  }

  uint8_t operator()(uint32_t pixel) const { return levels_[(pixel & mask_) >> shift_]; }

 private:
  uint32_t mask_;
  int shift_ = 0;
  std::array<uint8_t, 256> levels_{};
};

template <class Pixel>
void UnpackFields(const DibFormat& format, Bytes rows, size_t stride, Picture& picture) {
  const BitField blue(format.masks[kBlue]), green(format.masks[kGreen]), red(format.masks[kRed]),
      alpha(format.masks[kAlpha]);
  picture.AddAlphaPlane();
  for (int n = 0; n < format.height; ++n) {
    const uint8_t* source = &rows[static_cast<size_t>(n) * stride];
    uint8_t* colours = picture.Row(format.StoredRow(n));
    uint8_t* alphas = picture.AlphaRow(format.StoredRow(n));
    for (int x = 0; x < format.width; ++x, source += sizeof(Pixel)) {
      Pixel pixel;
      // The data may start at an odd address, so the pixel is copied and not read through a cast
      // pointer.
      std::memcpy(&pixel, source, sizeof pixel);
      *colours++ = blue(pixel);
      *colours++ = green(pixel);
      *colours++ = red(pixel);
      *alphas++ = alpha(pixel);
    }
  }
  // Without an alpha mask the plane is all zeros, and goes again.
  DropUnusedAlpha(picture);
}

void CopyRows(const DibFormat& format, Bytes rows, size_t stride, Picture& picture) {
  const auto depth = static_cast<unsigned>(format.bits_per_pixel);
  for (int n = 0; n < format.height; ++n) {
    const uint8_t* const source = &rows[static_cast<size_t>(n) * stride];
    uint8_t* const target = picture.Row(format.StoredRow(n));
    if (picture.bits_per_pixel() == format.bits_per_pixel) {
      // Copies the padding too, which needs picture rows of the same stride as the bitmap's.
      std::memcpy(target, source, stride);
    } else {
      for (unsigned x = 0; x < static_cast<unsigned>(format.width); ++x) {
        target[x] = static_cast<uint8_t>(IndexAt(source, x, depth));
      }
    }
  }
}

int PictureDepth(const DibFormat& format) {
  if (format.bits_per_pixel > 8) return Picture::kTrueColour;
  return format.run_length || format.bits_per_pixel == 2 ? 8 : format.bits_per_pixel;
}

// Blank, but with the bitmap's palette.
Picture MakePicture(const DibFormat& format) {
  Picture picture(format.width, format.height, PictureDepth(format));
  ByteReader entries(format.palette);
  for (Bgra& entry : picture.palette()) {
    const Bytes bytes = entries.Take(format.palette_entry_size);
    // Where the stored palette ends early, the remaining entries keep what the picture gave them.
    if (!bytes.empty()) entry = {bytes[0], bytes[1], bytes[2]};
  }
  return picture;
}

}  // namespace

std::optional<DibFormat> ReadDibFormat(ByteReader& reader) {
  const uint32_t size = reader.U32();
  if (size != kCoreHeaderSize && (size < kShortestHeaderSize || size > kLongestHeaderSize)) return {};
  // The header gets a reader of its own: running past a short one gives defaults, and must not
  // mark `reader` as failed.
  ByteReader fields(reader.Take(size - sizeof size));
  const DibHeader header = ParseHeader(size, fields);
  // The size of INT32_MIN does not fit an int, so std::abs could not take it.
  if (!IsSupported(header.bits_per_pixel, header.compression) || header.height == INT32_MIN) return {};

  DibFormat format;
  format.width = header.width;
  format.height = std::abs(header.height);
  format.top_down = header.height < 0;
  format.bits_per_pixel = header.bits_per_pixel;
  format.run_length = header.compression == kRle4 || header.compression == kRle8;
  // Masks come before the palette in the data, and both may be taken from `reader`, so this order
  // matters.
  format.masks = ReadMasks(header, fields, reader);
  format.palette_entry_size = size == kCoreHeaderSize ? 3 : 4;
  format.palette = ReadPalette(header, format.palette_entry_size, reader);
  if (reader.failed()) return {};
  return format;
}

Picture ReadDibPixels(const DibFormat& format, ByteReader& reader) {
  if (!Picture::IsValidSize(format.width, format.height)) return {};
  if (format.run_length) {
    Picture picture = MakePicture(format);
    if (!ExpandRuns(format, reader, picture)) return {};
    return picture;
  }

  const size_t stride = DibStride(format.width, format.bits_per_pixel);
  const Bytes rows = reader.Take(stride * static_cast<size_t>(format.height));
  // Tested before MakePicture allocates, so a short file that claims a large size is turned away
  // without the memory for it.
  if (reader.failed()) return {};
  Picture picture = MakePicture(format);
  switch (format.bits_per_pixel) {
    case 16: UnpackFields<uint16_t>(format, rows, stride, picture); break;
    case 32: UnpackFields<uint32_t>(format, rows, stride, picture); break;
    default: CopyRows(format, rows, stride, picture);
  }
  return picture;
}

}  // namespace qx::imaging
