/*
 * Tests the library's drawing in two ways. Random calls go through CompareWithReference, which
 * fails on a different verdict or byte, and a count of the draws that changed something keeps the
 * run from passing on refusals alone. Small cases with worked results call the library directly,
 * and show a refused draw as an untouched buffer.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "tests/imaging/draw_case.h"

namespace qx::test {
namespace {

// A new mode must stand before kCount to be tested, and needs its own case in Draw and DrawSlowly,
// whose defaults draw a nine grid.
constexpr int kModes = static_cast<int>(Mode::kCount);

// Mostly a number of the range given; sometimes one just outside it, or an absurd one.
int Awkward(Random& random, int low, int high) {
  constexpr int kExtremes[] = {INT_MIN, INT_MIN + 1, -70000, 70000, INT_MAX - 1, INT_MAX};
  // One number in 51 is absurd and two are from the wider range, so about 78% of rectangles have
  // all four numbers from the range given.
  switch (Between(random, 0, 50)) {
    case 0: return kExtremes[Between(random, 0, 5)];
    case 1:
    case 2: return Between(random, -6, 2 * high + 6);
    default: return Between(random, low, high);
  }
}

// Without an awkward number the rectangle is never empty: a width of 3 gives a left of 0 or 1 and
// a right of 2 or 3.
PixelRect RandomRect(Random& random, int width, int height) {
  return {Awkward(random, 0, width / 3), Awkward(random, 0, height / 3),
          Awkward(random, width - width / 3, width), Awkward(random, height - height / 3, height)};
}

PixelRect RandomBands(Random& random, int width, int height) {
  return {Awkward(random, 0, width / 3), Awkward(random, 0, height / 3), Awkward(random, 0, width / 3),
          Awkward(random, 0, height / 3)};
}

void CompareRandomDraws(int rounds, int max_width, int max_height) {
  for (int mode = 0; mode < kModes; ++mode) {
    int drawn = 0;
    for (int round = 0; round < rounds; ++round) {
      // The seed depends on mode and round alone, so the two numbers in a failure message are
      // enough to repeat the case.
      Random random(static_cast<unsigned>(round * kModes + mode + 1) * 7919);
      const int width = Between(random, 1, Between(random, 0, 3) ? max_width : 3);
      const int height = Between(random, 1, max_height);
      const Picture picture = RandomPicture(random, round % kPictureKinds, width, height);
      Surface shape{nullptr, Between(random, 1, max_width), Between(random, 1, max_height)};
      if (Between(random, 0, 4) == 0) shape.clip = RandomRect(random, shape.width, shape.height);
      const DrawCall call{static_cast<Mode>(mode), RandomRect(random, shape.width + 3, shape.height + 1),
                          RandomRect(random, width, height), RandomBands(random, width, height)};
      const Outcome outcome = CompareWithReference(picture, shape, call);
      // A fatal assertion returns from this function, so the first difference also ends the modes
      // that follow.
      ASSERT_NE(outcome, Outcome::kDiffers) << "mode " << mode << ", round " << round;
      drawn += outcome == Outcome::kDrawn;
    }
    // With 1280 rounds, at least 321 draws of each mode must change the surface.
    EXPECT_GT(drawn, rounds / 4) << "mode " << mode << " is mostly refused, which tests little";
  }
}

TEST(Draw, EqualsTheReference) { CompareRandomDraws(40 * kPictureKinds, 70, 24); }

TEST(Draw, EqualsTheReferenceOnVeryWideRows) { CompareRandomDraws(2 * kPictureKinds, 16000, 3); }

TEST(Draw, BlendsEveryAlphaLikeTheReference) {
  Random random;
  Picture picture = RandomPicture(random, 0, 259, 64);
  picture.AddAlphaPlane();
  // The value wraps after 255, so a row of 259 pixels holds every alpha, and neighbouring rows
  // begin with different ones.
  for (int i = 0; i < 259 * 64; ++i) picture.AlphaRow(0)[i] = static_cast<uint8_t>(i);
  const PixelRect all{0, 0, 259, 64};
  EXPECT_EQ(CompareWithReference(picture, {nullptr, 259, 64}, {Mode::kBlend, all, all}), Outcome::kDrawn);
}

// The last of the 3000 dots samples at 65531 + 2999 / 3000. Floats of this size lie 1/256 apart,
// so the sum rounds up to 65532, one past the last column. The same happens to the last five dots,
// and each must read column 65531 instead.
TEST(Draw, StretchPositionsThatRoundUpStayInThePicture) {
  Random random;
  const Picture picture = RandomPicture(random, 0, 65532, 1);
  const DrawCall call{Mode::kStretch, {0, 0, 3000, 1}, {65531, 0, 65532, 1}};
  EXPECT_EQ(CompareWithReference(picture, {nullptr, 3000, 1}, call), Outcome::kDrawn);
}

// The cases from here on are worked by hand, and so check the reference too.

TEST(Draw, BlendsByShifting) {
  // The blend is (under * (255 - alpha) + over * alpha) >> 8, so 255 under 0 at alpha 128 gives
  // 32385 >> 8 = 126. Alphas 0 and 255 need paths of their own: the formula would turn 255 into
  // 254 even where nothing should change.
  const struct {
    uint8_t under, over, alpha, expected;
  } kCases[] = {
      {255, 0, 128, 126}, {0, 255, 254, 253}, {255, 255, 1, 254}, {9, 255, 255, 255}, {255, 9, 0, 255}};
  for (const auto& [under, over, alpha, expected] : kCases) {
    Picture picture(20, 1, 24);
    picture.AddAlphaPlane();
    std::fill_n(picture.Row(0), 60, over);
    std::fill_n(picture.AlphaRow(0), 20, alpha);
    std::vector<uint8_t> bits(60, under);
    BlendToBits(picture, {bits.data(), 20, 1}, {0, 0, 20, 1}, {0, 0, 20, 1});
    EXPECT_EQ(bits, std::vector<uint8_t>(60, expected)) << "alpha " << int{alpha};
  }
}

// Draws a picture with a letter in each pixel's blue byte onto 8 x 4 dots, and reads the rows from the top.
std::string DrawLetters(const DrawCall& call, PixelRect clip) {
  constexpr std::string_view kLetters[] = {"abcd", "efgh", "ijkl"};
  Picture picture(4, 3, 24);
  // Stored rows run from the bottom up, so the top letters go into row 2. For i = 5, the letter f
  // goes to byte 3 of row 1.
  for (int i = 0; i < 12; ++i) picture.Row(2 - i / 4)[i % 4 * 3] = kLetters[i / 4][i % 4];
  // Eight dots take 24 bytes, a multiple of four, so the rows have no padding and can be indexed
  // without a stride.
  std::vector<uint8_t> bits(8 * 4 * 3, '.');
  Draw(picture, {bits.data(), 8, 4, clip}, call);
  std::string text;
  for (int row = 3; row >= 0; --row) {
    for (int x = 0; x < 8; ++x) text += static_cast<char>(bits[(row * 8 + x) * 3]);
    if (row > 0) text += ' ';
  }
  return text;
}

TEST(Draw, PutsPixelsWhereExpected) {
  constexpr PixelRect kAll{0, 0, 4, 3};
  constexpr PixelRect kBands{1, 1, 2, 1};
  constexpr std::string_view kNothing = "........ ........ ........ ........";
  // In the first case the part left of and above the surface is cut off, yet the source still
  // starts at its own corner, so a and not f lands in the top left dot.
  const struct {
    DrawCall call;
    std::string_view expected;
    PixelRect clip{0, 0, 8, 4};
  } kCases[] = {
      {{Mode::kNormal, {-5, -1, 3, 2}, kAll}, "abc..... efg..... ........ ........"},
      {{Mode::kNormal, {0, 0, 9, 3}, kAll}, kNothing},
      {{Mode::kBlend, {-1, 0, 3, 3}, kAll}, kNothing},
      {{Mode::kBlend, {0, 0, 8, 4}, {0, 0, 5, 3}}, kNothing},
      {{Mode::kBlend, {2, 1, 8, 4}, kAll}, "........ ..abc... ..efg... ........", {1, 1, 5, 3}},
      {{Mode::kStretch, {0, 0, 28, 4}, kAll}, "aabbccdd eeffgghh iijjkkll iijjkkll"},
      {{Mode::kStretch, {0, 0, 8, 4}, {2, 0, 2, 3}}, "cccccccc gggggggg kkkkkkkk kkkkkkkk"},
      {{Mode::kStretch, {0, 0, 8, 4}, {0, 2, 4, 2}}, "eeffgghh eeffgghh eeffgghh eeffgghh"},
      {{Mode::kStretch, {0, 0, 8, 4}, {4, 0, 4, 3}}, kNothing},
      // A band of the three-part draws may lie on the bottom edge (below), a caller's own source may not.
      {{Mode::kStretch, {0, 0, 8, 4}, {0, 3, 4, 3}}, kNothing},
      {{Mode::kTile, {0, 1, INT_MAX, INT_MAX}, {1, 1, 4, 3}}, "........ fghfghfg jkljkljk fghfghfg"},
      {{Mode::kHorzThreePart, {0, 0, 8, 4}, kAll, kBands}, "abbbbbcd efffffgh ijjjjjkl .jjjjj.."},
      {{Mode::kHorzThreePart, {1, 0, 3, 1}, kAll, kBands}, ".cd..... ........ ........ ........"},
      {{Mode::kVertThreePart, {0, 0, 8, 4}, kAll, kBands}, "abcd.... eeffgghh eeffgghh ijkl...."},
      {{Mode::kNineGrid, {0, 0, 8, 4}, kAll, kBands}, "abbbbbcd efffffgh efffffgh ijjjjjkl"},
      // Outer bands that take up the whole source: the middle repeats the column after it, or the row
      // before it, as rows are sampled from the bottom up.
      {{Mode::kHorzThreePart, {0, 0, 8, 4}, kAll, {3, 0, 1, 0}}, "abcddddd efghhhhh ijklllll ...llll."},
      {{Mode::kHorzThreePart, {0, 0, 8, 4}, kAll, {0, 0, 4, 0}}, "aaaaabcd eeeeefgh iiiiijkl iiii...."},
      {{Mode::kHorzThreePart, {0, 0, 8, 4}, kAll, {4, 0, 0, 0}}, "abcd.... efgh.... ijkl.... ........"},
      {{Mode::kVertThreePart, {0, 0, 8, 4}, kAll, {0, 1, 0, 2}}, "abcd.... aabbccdd efgh.... ijkl...."},
      {{Mode::kVertThreePart, {0, 0, 8, 4}, kAll, {0, 0, 0, 3}}, "aabbccdd abcd.... efgh.... ijkl...."},
      {{Mode::kVertThreePart, {0, 0, 8, 4}, kAll, {0, 3, 0, 0}}, "abcd.... efgh.... ijkl.... iijjkkll"},
      {{Mode::kNineGrid, {0, 0, 8, 4}, kAll, {1, 3, 1, 0}}, "abbbcccd efffgggh ijjjkkkl ijjjkkkl"},
      {{Mode::kNineGrid, {0, 0, 8, 4}, kAll, {3, 1, 1, 2}}, "abcddddd abcddddd efghhhhh ijklllll"},
  };
  for (const auto& [call, expected, clip] : kCases) EXPECT_EQ(DrawLetters(call, clip), expected);
}

TEST(Draw, RefusesWithoutPixelsOrBits) {
  uint8_t bits[4] = {};
  for (int mode = 0; mode < kModes; ++mode) {
    const DrawCall call{static_cast<Mode>(mode), {0, 0, 1, 1}, {0, 0, 1, 1}};
    // This draw must succeed, so that each refusal below is due to the one thing that it changes.
    EXPECT_TRUE(Draw(Picture(1, 1, 24), {bits, 1, 1}, call));
    EXPECT_FALSE(Draw(Picture(), {bits, 1, 1}, call));
    EXPECT_FALSE(Draw(Picture(1, 1, 24), {nullptr, 1, 1}, call));
    // Two negative sizes have a positive product, and the clip by itself is a proper rectangle;
    // the draw must be refused all the same.
    EXPECT_FALSE(Draw(Picture(1, 1, 24), {bits, INT_MIN, -1, {0, 0, 1, 1}}, call));
  }
}

}  // namespace
}  // namespace qx::test
