#include "resources/imaging/picture.h"

#include <cstring>

namespace qx {
namespace {

constexpr bool IsValidDepth(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == Picture::kTrueColour;
}

}  // namespace

Picture::Picture(int width, int height, int bits_per_pixel) {
  if (!IsValidSize(width, height) || !IsValidDepth(bits_per_pixel)) return;
  DibHeader header{};
  header.size = sizeof header;
  header.width = width;
  header.height = height;
  header.planes = 1;
  header.bits_per_pixel = static_cast<uint16_t>(bits_per_pixel);
  header.image_bytes = static_cast<uint32_t>(DibStride(width, bits_per_pixel) * static_cast<size_t>(height));
  header.colours_used = bits_per_pixel == kTrueColour ? 0 : 1u << bits_per_pixel;
  block_.resize(sizeof header + header.colours_used * sizeof(Bgra) + header.image_bytes);
  std::memcpy(block_.data(), &header, sizeof header);
}

std::span<const Bgra> Picture::palette() const {
  if (empty()) return {};
  return {reinterpret_cast<const Bgra*>(block_.data() + sizeof(DibHeader)), header().colours_used};
}

std::span<Bgra> Picture::palette() {
  if (empty()) return {};
  return {reinterpret_cast<Bgra*>(block_.data() + sizeof(DibHeader)), header().colours_used};
}

void Picture::set_transparent_colour(Bgra colour) {
  transparent_index_ = 0;
  transparent_colour_ = {colour.blue, colour.green, colour.red, 0};
}

void Picture::AddAlphaPlane() { alpha_.resize(AlphaOffset(height()), UINT8_MAX); }

}  // namespace qx
