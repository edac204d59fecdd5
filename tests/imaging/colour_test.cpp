/*
 * Checks the colour arithmetic on fixed values, then takes the same functions as the yardstick for
 * whole pictures. ExpectRecolouring changes a random picture of each kind and compares every pixel
 * with the colour that the test works out from the original. The fixed values are thus what pins
 * the conversions down, since the picture tests take them as given.
 */
#include <gtest/gtest.h>

#include <climits>

#include "resources/imaging/recolour.h"
#include "tests/imaging/draw_case.h"

namespace qx::test {
namespace {

TEST(Colour, GreyWeighsTheChannels) {
  // Red is the low byte, and the top byte is ignored. The greys 76, 149 and 29 add up to 254 but
  // white gives 255, so the channels are not rounded one by one.
  EXPECT_EQ(GreyColour(0x000000FF), 0x4C4C4Cu);
  EXPECT_EQ(GreyColour(0x0000FF00), 0x959595u);
  EXPECT_EQ(GreyColour(0x00FF0000), 0x1D1D1Du);
  EXPECT_EQ(GreyColour(0xFFFFFFFF), 0xFFFFFFu);
}

TEST(Colour, ConvertsToHslAndBack) {
  const struct {
    Channels colour;
    Hsl hsl;
    Channels back;
  } kCases[] = {
      {{255, 0, 0}, {0, 255, 128}, {255, 1, 1}},      {{0, 255, 0}, {85, 255, 128}, {1, 255, 1}},
      {{0, 0, 255}, {170, 255, 128}, {1, 1, 255}},    {{77, 77, 77}, {170, 0, 77}, {77, 77, 77}},
      {{10, 200, 30}, {89, 231, 105}, {10, 200, 28}}, {{250, 150, 200}, {234, 232, 200}, {250, 150, 200}},
  };
  // The way back is not exact: {255, 0, 0} returns as {255, 1, 1}, hence the third column.
  for (const auto& [colour, hsl, back] : kCases) {
    EXPECT_EQ(RgbToHls(colour), hsl);
    EXPECT_EQ(HlsToRgb(hsl), back);
  }
}

// Checks, for each kind of picture, that `change` maps every colour by `expected` and keeps every alpha.
template <class Change, class Expected>
void ExpectRecolouring(Change change, Expected expected) {
  Random random;
  for (int kind = 0; kind < kPictureKinds; ++kind) {
    const Picture before = RandomPicture(random, kind, 13, 7);
    const Picture after = change(before);
    for (int i = 0; i < 13 * 7; ++i) {
      const Bgra old = PixelOf(before, i % 13, i / 13);
      const Channels colour = expected(Channels{old.blue, old.green, old.red});
      ASSERT_EQ(PixelOf(after, i % 13, i / 13), (Bgra{colour[0], colour[1], colour[2], old.alpha}))
          << "kind " << kind << ", pixel " << i;
    }
  }
}

TEST(Recolour, GreyCopyKeepsTheOutline) {
  ExpectRecolouring(GreyCopy, [](Channels colour) {
    const uint8_t grey = GreyValue(colour[2], colour[1], colour[0]);
    return Channels{grey, grey, grey};
  });
  EXPECT_TRUE(GreyCopy({}).empty());
}

TEST(Recolour, OffsetsWrapOrSaturateAndDoNotAddUp) {
  const struct {
    int hue, saturation, lightness;
    int hue_turn;
  } kCases[] = {{0, 0, 0, 0},
                {256, 0, 0, 0},
                {-10, 40, -30, 246},
                {10, 0, 300, 10},
                {INT_MAX, INT_MAX, 5, 255},
                {INT_MIN, INT_MIN, INT_MIN, 0}};
  const auto limited = [](int64_t value) {
    return static_cast<uint16_t>(std::clamp<int64_t>(value, 0, 255));
  };
  // The hue wraps at 256, so -10 turns it by 246 and INT_MAX by 255.
  for (const auto& offsets : kCases) {
    ExpectRecolouring(
        [&](Picture picture) {
          const HslTable table = GetHslTable(picture);
          // This first offset must leave no trace, since the second starts again from the colours
          // in the table.
          EXPECT_TRUE(ApplyHslOffset(picture, table, 99, -99, 99));
          EXPECT_TRUE(ApplyHslOffset(picture, table, offsets.hue, offsets.saturation, offsets.lightness));
          return picture;
        },
        [&](Channels colour) {
          const Hsl hsl = RgbToHls(colour);
          return HlsToRgb({static_cast<uint16_t>((hsl.hue + offsets.hue_turn) % 256),
                           limited(int64_t{offsets.saturation} + hsl.saturation),
                           limited(int64_t{offsets.lightness} + hsl.lightness)});
        });
  }
}

TEST(Recolour, RefusesATableThatDoesNotFit) {
  Picture picture(3, 2, 24);
  EXPECT_FALSE(ApplyHslOffset(picture, GetHslTable({}), 0, 0, 99));
  // This one has six pixels too, so the sides must match and not just the count.
  EXPECT_FALSE(ApplyHslOffset(picture, GetHslTable(Picture(2, 3, 24)), 0, 0, 99));
  EXPECT_EQ(picture, Picture(3, 2, 24));
}

}  // namespace
}  // namespace qx::test
