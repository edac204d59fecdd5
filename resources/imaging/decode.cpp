/*
 * Turns image files, packed DIBs and GDI's 32-bit words into pictures. DecodePicture runs the
 * decoders that fit the format until one gives pixels, while the other two entry points have a
 * single route each. All three work inside EmptyIfOutOfMemory, so a failed allocation looks like
 * data that was not accepted.
 */
#include "resources/imaging/decode.h"

#include <new>

#include "resources/imaging/decoders.h"
#include "resources/imaging/dib.h"

namespace qx {
namespace {

using namespace imaging;

struct Decoder {
  int format;
  Picture (*decode)(Bytes file);
};

// In the order in which detection tries them.
constexpr Decoder kDecoders[] = {{kBmpFormat, DecodeBmp},
                                 {kJpegFormat, DecodeJpeg},
                                 {kIcoFormat, DecodeIco},
                                 {kGifFormat, DecodeGif},
                                 {kPngFormat, DecodePng}};

// Only std::bad_alloc is caught. As the function is noexcept, another exception would end the
// process.
template <class Make>
Picture EmptyIfOutOfMemory(Make make) noexcept {
  try {
    return make();
  } catch (const std::bad_alloc&) {
    return {};
  }
}

Picture FromBgra(int width, int height, std::span<const uint32_t> colours, std::span<const uint32_t> mask) {
  constexpr uint32_t kColourBits = 0xFFFFFF;
  if (!Picture::IsValidSize(width, height)) return {};
  const auto count = static_cast<size_t>(width * height);
  if (colours.size() < count || (!mask.empty() && mask.size() < count)) return {};

  Picture picture(width, height, Picture::kTrueColour);
  picture.AddAlphaPlane();
  for (int row = 0; row < height; ++row) {
    StoreBgraRow(picture, row, reinterpret_cast<const uint8_t*>(colours.data() + row * width));
  }
  // Takes the plane away again if all alphas were zero, which leaves the decision to the mask.
  DropUnusedAlpha(picture);
  if (picture.has_alpha_plane() || mask.empty()) return picture;

  picture.AddAlphaPlane();
  // Fills the plane from row 0 on in one go, which needs alpha rows of exactly `width` bytes
  // without gaps. The mask starts with the bottom row, as the colours do.
  std::ranges::transform(mask.first(count), picture.AlphaRow(0),
                         [](uint32_t pixel) -> uint8_t { return pixel & kColourBits ? 0 : UINT8_MAX; });
  return picture;
}

}  // namespace

Picture DecodePicture(std::span<const uint8_t> file, int format) noexcept {
  for (const Decoder& decoder : kDecoders) {
    // A number that no decoder has skips them all and ends in an empty picture.
    if (format != kDetectFormat && format != decoder.format) continue;
    Picture picture = EmptyIfOutOfMemory([&] { return decoder.decode(file); });
    if (!picture.empty()) return picture;
  }
  return {};
}

Picture PictureFromDib(std::span<const uint8_t> packed_dib) noexcept {
  return EmptyIfOutOfMemory([&] {
    ByteReader reader(packed_dib);
    const std::optional<DibFormat> format = ReadDibFormat(reader);
    return format ? ReadDibPixels(*format, reader) : Picture();
  });
}

Picture PictureFromBgra(int width, int height, std::span<const uint32_t> colours,
                        std::span<const uint32_t> mask) noexcept {
  return EmptyIfOutOfMemory([&] { return FromBgra(width, height, colours, mask); });
}

}  // namespace qx
