#pragma once

#include <array>
#include <cstdint>

namespace qx {

constexpr uint8_t GreyValue(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<uint8_t>((red * 306 + green * 601 + blue * 117) >> 10);
}

// The grey COLORREF for a COLORREF.
constexpr uint32_t GreyColour(uint32_t colour) {
  const auto channel = [colour](int shift) { return static_cast<uint8_t>(colour >> shift); };
  return GreyValue(channel(0), channel(8), channel(16)) * 0x010101u;
}

// Each value runs from 0 to 255. The hue circle starts at blue: 85 is green and 170 red.
struct Hsl {
  uint16_t hue;
  uint16_t saturation;
  uint16_t lightness;

  friend bool operator==(Hsl, Hsl) = default;
};

// A pixel's bytes as they are stored: blue, green, red.
using Channels = std::array<uint8_t, 3>;

// The round trip is close, but not exact.
Hsl RgbToHls(Channels channels);
Channels HlsToRgb(Hsl colour);

}  // namespace qx
