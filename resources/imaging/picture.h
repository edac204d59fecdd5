#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qx {

// A palette entry or a colour key, in the byte order of an RGBQUAD.
struct Bgra {
  uint8_t blue = 0;
  uint8_t green = 0;
  uint8_t red = 0;
  uint8_t alpha = 0;

  friend bool operator==(Bgra, Bgra) = default;
};

// The fields of a BITMAPINFOHEADER.
struct DibHeader {
  uint32_t size;
  int32_t width;
  int32_t height;
  uint16_t planes;
  uint16_t bits_per_pixel;
  uint32_t compression;
  uint32_t image_bytes;
  int32_t pixels_per_metre_x;
  int32_t pixels_per_metre_y;
  uint32_t colours_used;
  uint32_t colours_important;
};
static_assert(sizeof(DibHeader) == 40);

// The length of a bitmap row, which is padded to whole 32-bit words.
constexpr size_t DibStride(int width, int bits_per_pixel) {
  return static_cast<size_t>((int64_t{width} * bits_per_pixel + 31) / 32 * 4);
}

// The colour index at column `x` of a row of 1, 2, 4 or 8 bits per pixel.
constexpr unsigned IndexAt(const uint8_t* row, unsigned x, unsigned bits_per_pixel) {
  const unsigned bit = x * bits_per_pixel;
  return (row[bit / 8] >> (8 - bits_per_pixel - bit % 8)) & ((1u << bits_per_pixel) - 1);
}

// A picture of 1, 4, 8 or 24 bits per pixel, held as a packed DIB (header, palette, rows from the bottom
// up), with up to three kinds of transparency: a key, alpha in the palette and an alpha plane.
//
// Hosts may write to the rows and the plane, so nothing derived from them is ever cached. Whatever allocates
// (making, copying, adding a plane) may throw std::bad_alloc.
class Picture {
 public:
  static constexpr int kTrueColour = 24;
  // We live in somebody else's 32-bit address space. An 8K screen still fits.
  static constexpr int kMaxSide = 0xFFFF;
  static constexpr int kMaxPixels = 1 << 25;

  static constexpr bool IsValidSize(int64_t width, int64_t height) {
    return width > 0 && width <= kMaxSide && height > 0 && height <= kMaxSide && width * height <= kMaxPixels;
  }

  // A picture without pixels.
  Picture() = default;
  // A black picture with a black palette; or one without pixels, if the size or the depth is not valid.
  Picture(int width, int height, int bits_per_pixel);

  bool empty() const { return block_.empty(); }
  int width() const { return header().width; }
  int height() const { return header().height; }
  int bits_per_pixel() const { return header().bits_per_pixel; }
  size_t stride() const { return DibStride(width(), bits_per_pixel()); }
  // The size of all the rows together.
  size_t pixel_bytes() const { return header().image_bytes; }
  // Header, palette and rows, as GDI takes them.
  std::span<const uint8_t> packed_dib() const { return block_; }

  // A stored row, where row 0 is the bottom one; null if there is no such row.
  const uint8_t* Row(int row) const { return HasRow(row) ? block_.data() + RowOffset(row) : nullptr; }
  uint8_t* Row(int row) { return HasRow(row) ? block_.data() + RowOffset(row) : nullptr; }

  // Has an entry for every index that the depth can express. Empty at 24 bits.
  std::span<const Bgra> palette() const;
  std::span<Bgra> palette();
  bool has_palette() const { return header().colours_used != 0; }

  // Whether the fourth bytes of the palette entries are their alpha.
  bool has_alpha_palette() const { return has_alpha_palette_ && has_palette(); }
  void set_has_alpha_palette(bool value) { has_alpha_palette_ = value; }

  // A key makes transparent the pixels of one palette index or, at 24 bits, those of one colour.
  bool has_key() const { return transparent_index_ >= 0; }
  int transparent_index() const { return transparent_index_; }
  void set_transparent_index(int index) { transparent_index_ = index; }
  Bgra transparent_colour() const { return transparent_colour_; }
  void set_transparent_colour(Bgra colour);

  // The plane has a byte for each pixel, 0 for transparent, in unpadded rows from the bottom up: so row 0 is
  // also the start of the plane. Null without a plane, or if there is no such row.
  const uint8_t* AlphaRow(int row) const { return HasAlphaRow(row) ? &alpha_[AlphaOffset(row)] : nullptr; }
  uint8_t* AlphaRow(int row) { return HasAlphaRow(row) ? &alpha_[AlphaOffset(row)] : nullptr; }
  std::span<const uint8_t> alpha_plane() const { return alpha_; }
  bool has_alpha_plane() const { return !alpha_.empty(); }
  // Adds a fully opaque plane, unless there is one already.
  void AddAlphaPlane();
  void RemoveAlphaPlane() { alpha_ = std::vector<uint8_t>(); }

  bool is_opaque() const { return !has_key() && !has_alpha_plane() && !has_alpha_palette(); }

  friend bool operator==(const Picture&, const Picture&) = default;

 private:
  static constexpr DibHeader kNoPixels{};

  const DibHeader& header() const {
    return empty() ? kNoPixels : *reinterpret_cast<const DibHeader*>(block_.data());
  }
  bool HasRow(int row) const { return row >= 0 && row < height(); }
  bool HasAlphaRow(int row) const { return has_alpha_plane() && HasRow(row); }
  size_t RowOffset(int row) const {
    return sizeof(DibHeader) + header().colours_used * sizeof(Bgra) + static_cast<size_t>(row) * stride();
  }
  size_t AlphaOffset(int row) const { return static_cast<size_t>(row * width()); }

  std::vector<uint8_t> block_;
  std::vector<uint8_t> alpha_;
  int transparent_index_ = -1;
  Bgra transparent_colour_;
  bool has_alpha_palette_ = false;
};

}  // namespace qx
