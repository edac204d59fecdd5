/*
 * Decodes a PNG through libpng into a picture of 1, 4, 8 or 24 bits, with an alpha plane if the
 * pixels carry alpha. ReadHeader chooses the transformations, Read sizes the picture and the row
 * buffer by what libpng reports after them, and ReadBody fills in palette, colour key and rows.
 * Errors jump out of libpng to the CatchJump around the current step, so objects with destructors
 * are created between the two steps.
 */
#include <png.h>

#include <algorithm>
#include <vector>

#include "resources/imaging/decoders.h"

namespace qx::imaging {
namespace {

constexpr size_t kSignatureSize = 8;

class PngReader {
 public:
  explicit PngReader(Bytes file) : reader_(file) {}
  // libpng holds pointers to this object and to reader_, which a copy would not carry over.
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
  ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

  Picture Read() {
    // png_create_info_struct returns null for a null png_, so testing info_ covers both
    // allocations.
    if (!CatchJump(failure_, [&] { ReadHeader(); }) || !info_) return {};
    const bool has_alpha = png_get_channels(png_, info_) == 4;
    // BGRA has 4 * 8 = 32 bits, but its alpha goes to a plane of its own, which leaves 24.
    const int depth = png_get_bit_depth(png_, info_) * png_get_channels(png_, info_);
    Picture picture(static_cast<int>(png_get_image_width(png_, info_)),
                    static_cast<int>(png_get_image_height(png_, info_)),
                    std::min(depth, Picture::kTrueColour));
    if (picture.empty()) return {};
    if (has_alpha) picture.AddAlphaPlane();
    std::vector<uint8_t> bgra_row(has_alpha ? png_get_rowbytes(png_, info_) : 0);
    if (!CatchJump(failure_, [&] { ReadBody(picture, bgra_row); })) return {};
    return picture;
  }

 private:
  [[noreturn]] static void Fail(png_structp png, png_const_charp) {
    std::longjmp(static_cast<PngReader*>(png_get_error_ptr(png))->failure_, 1);
  }

  static void IgnoreWarning(png_structp, png_const_charp) {}

  static void ReadData(png_structp png, png_bytep target, size_t size) {
    ByteReader& reader = *static_cast<ByteReader*>(png_get_io_ptr(png));
    std::ranges::copy(reader.Take(size), target);
    // The callback has no return value to report a short read with, so it has to raise the error
    // itself.
    if (reader.failed()) Fail(png, nullptr);
  }

  void ReadHeader() {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, Fail, IgnoreWarning);
    info_ = png_create_info_struct(png_);
    if (!info_) return;
    png_set_read_fn(png_, &reader_, ReadData);
    png_set_user_limits(png_, Picture::kMaxSide, Picture::kMaxSide);
    // Skips texts, profiles and gamma: they can be costly to inflate, and a skin means the stored values.
    png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png_, info_);
    ChooseLayout();
    passes_ = png_set_interlace_handling(png_);
    // Must come after the transformations are set: from here on depth, channels and row size
    // describe the converted rows.
    png_read_update_info(png_, info_);
  }

  // Has libpng deliver indices or grey levels of 1, 4 or 8 bits, BGR, or BGRA.
  void ChooseLayout() {
    const int type = png_get_color_type(png_, info_);
    const int depth = png_get_bit_depth(png_, info_);
    const bool has_trns = png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;
    if (type == PNG_COLOR_TYPE_PALETTE) {
      if (depth == 2) png_set_packing(png_);
      return;
    }
    // An 8-bit RGB key can be kept as the picture's transparent colour. A 16-bit one is turned
    // into alpha while the full values can still be compared, since different colours may become
    // equal at 8 bits.
    keyed_ = has_trns && type == PNG_COLOR_TYPE_RGB && depth == 8;
    const bool trns_as_alpha = has_trns && !keyed_;
    if (trns_as_alpha) png_set_tRNS_to_alpha(png_);
    // Grey with alpha would have two channels; as RGB it has the four that Read looks for.
    if (trns_as_alpha || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png_);
    if (depth == 2) png_set_expand_gray_1_2_4_to_8(png_);
    png_set_scale_16(png_);
    png_set_bgr(png_);
  }

  void ReadBody(Picture& picture, std::span<uint8_t> bgra_row) {
    if (png_get_color_type(png_, info_) == PNG_COLOR_TYPE_PALETTE) {
      ReadPalette(picture);
    } else {
      SetGreyPalette(picture);
    }
    if (keyed_) ReadColourKey(picture);
    // libpng wants every row read in every pass, and leaves the pixels of earlier passes in the
    // row as they are.
    for (int pass = 0; pass < passes_; ++pass) {
      for (int row = picture.height() - 1; row >= 0; --row) {
        if (bgra_row.empty()) {
          png_read_row(png_, picture.Row(row), nullptr);
        } else {
          // A pass adds to the pixels of those before it.
          if (passes_ > 1) LoadBgraRow(picture, row, bgra_row.data());
          png_read_row(png_, bgra_row.data(), nullptr);
          StoreBgraRow(picture, row, bgra_row.data());
        }
      }
    }
  }

  static void LoadBgraRow(const Picture& picture, int row, uint8_t* pixels) {
    const uint8_t* const colours = picture.Row(row);
    const uint8_t* const alphas = picture.AlphaRow(row);
    for (int x = 0, width = picture.width(); x < width; ++x) {
      std::copy_n(colours + 3 * x, 3, pixels + 4 * x);
      pixels[4 * x + 3] = alphas[x];
    }
  }

  void ReadPalette(Picture& picture) {
    png_colorp colours = nullptr;
    png_bytep alphas = nullptr;
    int colour_count = 0;
    int alpha_count = 0;
    png_get_PLTE(png_, info_, &colours, &colour_count);
    png_get_tRNS(png_, info_, &alphas, &alpha_count, nullptr);
    picture.set_has_alpha_palette(alpha_count > 0);
    for (int i = 0; Bgra & entry : picture.palette()) {
      if (i < colour_count) entry = {colours[i].blue, colours[i].green, colours[i].red};
      // There may be fewer alphas than colours: with 10 colours and 3 alphas, the entries from 3
      // on are opaque.
      if (alpha_count > 0) entry.alpha = i < alpha_count ? alphas[i] : UINT8_MAX;
      ++i;
    }
  }

  void ReadColourKey(Picture& picture) {
    png_color_16p key = nullptr;
    png_get_tRNS(png_, info_, nullptr, nullptr, &key);
    if (!key) return;
    picture.set_transparent_colour(
        {static_cast<uint8_t>(key->blue), static_cast<uint8_t>(key->green), static_cast<uint8_t>(key->red)});
  }

  ByteReader reader_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  int passes_ = 1;
  bool keyed_ = false;
  std::jmp_buf failure_;
};

}  // namespace

Picture DecodePng(Bytes file) {
  // The length is tested first because png_sig_cmp reads eight bytes.
  if (file.size() < kSignatureSize || png_sig_cmp(file.data(), 0, kSignatureSize) != 0) return {};
  return PngReader(file).Read();
}

}  // namespace qx::imaging
