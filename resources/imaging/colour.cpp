/*
 * Converts pixels to hue, saturation and lightness and back in rounded integer arithmetic.
 * RgbToHls finds the hue from the strongest channel and from how far the other two lie below it.
 * HlsToRgb works out the highest and lowest channel values, then reads the three channels off one
 * curve at points a third of a turn apart.
 */
#include "resources/imaging/colour.h"

#include <algorithm>

namespace qx {
namespace {

constexpr int kMax = 255;
constexpr int kSixth = 42;
constexpr int kThird = 85;
constexpr int kHalf = 127;
constexpr int kTwoThirds = 170;
constexpr int kUndefinedHue = kTwoThirds;

constexpr int DivideRounded(int dividend, int divisor) { return (dividend + divisor / 2) / divisor; }

constexpr int WrapHue(int hue) {
  // One turn is 255 steps, so 0 and 255 are the same hue. Blue and red at 255 without green give 0
  // - 42 = -42, which becomes 213.
  if (hue < 0) return hue + kMax;
  return hue > kMax ? hue - kMax : hue;
}

constexpr Hsl MakeHsl(int hue, int saturation, int lightness) {
  return {static_cast<uint16_t>(hue), static_cast<uint16_t>(saturation), static_cast<uint16_t>(lightness)};
}

int HueOf(Channels channels, int high, int range) {
  const auto distance = [&](size_t i) { return DivideRounded((high - channels[i]) * kSixth, range); };
  if (channels[0] == high) return distance(2) - distance(1);
  if (channels[1] == high) return kThird + distance(0) - distance(2);
  return kTwoThirds + distance(1) - distance(0);
}

int HueToRgb(int low, int high, int hue) {
  if (hue < kSixth) return low + DivideRounded((high - low) * hue, kSixth);
  if (hue < kHalf) return high;
  if (hue < kTwoThirds) return low + DivideRounded((high - low) * (kTwoThirds - hue), kSixth);
  return low;
}

}  // namespace

Hsl RgbToHls(Channels channels) {
  const int high = std::max({channels[0], channels[1], channels[2]});
  const int low = std::min({channels[0], channels[1], channels[2]});
  const int sum = high + low;
  const int range = high - low;
  const int lightness = DivideRounded(sum, 2);
  // A grey has no hue, and its range of 0 would be a divisor in HueOf.
  if (range == 0) return MakeHsl(kUndefinedHue, 0, lightness);
  const int saturation = DivideRounded(range * kMax, lightness <= kHalf ? sum : 2 * kMax - sum);
  return MakeHsl(WrapHue(HueOf(channels, high, range)), saturation, lightness);
}

Channels HlsToRgb(Hsl colour) {
  const int saturation = std::min<int>(colour.saturation, kMax);
  const int lightness = std::min<int>(colour.lightness, kMax);
  const int high = lightness <= kHalf ? DivideRounded(lightness * (kMax + saturation), kMax)
                                      : lightness + saturation - DivideRounded(lightness * saturation, kMax);
  const int low = 2 * lightness - high;
  const auto channel = [&](int turn) {
    // At hue 127 the falling side of the curve starts at 43/42 of the range, so a range of 255
    // gives 261 and needs the limit.
    return static_cast<uint8_t>(std::min(HueToRgb(low, high, WrapHue(colour.hue + turn)), kMax));
  };
  return {channel(kThird), channel(0), channel(-kThird)};
}

}  // namespace qx
