/*
 * Makes random pictures, and runs one draw call through the library and through the slow
 * reference, each on its own copy of the same noise. RandomPicture turns the bits of a kind number
 * into picture features, and CompareWithReference wants the same verdict and the same bytes from
 * both. A case repeats exactly only while the calls on its generator keep their order.
 */
#include "tests/imaging/draw_case.h"

#include <algorithm>
#include <vector>

namespace qx::test {
namespace {

uint8_t RandomByte(Random& random) { return static_cast<uint8_t>(Between(random, 0, 255)); }

// Runs of clear, solid and mixed pixels, as blending treats the three differently.
void FillAlpha(Random& random, std::span<uint8_t> plane) {
  int run_kind = 0;
  for (uint8_t& alpha : plane) {
    // The kind is drawn anew for one pixel in 21 on average, and may come out the same again.
    if (Between(random, 0, 20) == 0) run_kind = Between(random, 0, 2);
    alpha = run_kind == 0 ? RandomByte(random) : run_kind == 1 ? 0 : 255;
  }
}

// Colours of few values meet the key often, and often miss it by one step.
void AddColourKey(Random& random, Picture& picture) {
  // Only 0x80 and 0x81 remain, which makes eight colours, so about one pixel in eight has the key.
  for (uint8_t& byte : std::span(picture.Row(0), picture.pixel_bytes())) byte = 0x80 | (byte & 1);
  const auto channel = [&] { return static_cast<uint8_t>(Between(random, 0x80, 0x81)); };
  picture.set_transparent_colour({channel(), channel(), channel()});
}

}  // namespace

// Kind 22 is 16 + 4 + 2: the 2 picks a depth of 4, the 4 sets a key and the 16 adds an alpha
// plane.
Picture RandomPicture(Random& random, int kind, int width, int height) {
  constexpr int kDepths[] = {24, 8, 4, 1};
  Picture picture(width, height, kDepths[kind % 4]);
  std::generate_n(picture.Row(0), picture.pixel_bytes(), [&] { return RandomByte(random); });
  for (Bgra& entry : picture.palette()) {
    entry = {RandomByte(random), RandomByte(random), RandomByte(random), RandomByte(random)};
  }
  if (kind & 4) {
    // One of the indices is past the palette's end.
    picture.set_transparent_index(Between(random, 0, static_cast<int>(picture.palette().size())));
    if (!picture.has_palette()) AddColourKey(random, picture);
  }
  picture.set_has_alpha_palette(kind & 8);
  if (kind & 16) {
    picture.AddAlphaPlane();
    FillAlpha(random, {picture.AlphaRow(0), picture.alpha_plane().size()});
  }
  return picture;
}

bool Draw(const Picture& picture, const Surface& surface, const DrawCall& call) {
  const auto& [mode, to, from, bands] = call;
  switch (mode) {
    case Mode::kNormal: return DrawToBits(picture, surface, to, from);
    case Mode::kBlend: return BlendToBits(picture, surface, to, from);
    case Mode::kStretch: return StretchToBits(picture, surface, to, from);
    case Mode::kTile: return TileToBits(picture, surface, to, from);
    case Mode::kHorzThreePart: return DrawHorzThreePart(picture, surface, to, from, bands.left, bands.right);
    case Mode::kVertThreePart: return DrawVertThreePart(picture, surface, to, from, bands.top, bands.bottom);
    default:
      return DrawNineGrid(picture, surface, to, from, bands.left, bands.top, bands.right, bands.bottom);
  }
}

Outcome CompareWithReference(const Picture& picture, Surface shape, const DrawCall& call) {
  Random random;
  // The height must not be negative, as the cast would make it huge.
  std::vector<uint8_t> noise(DibStride(shape.width, 24) * static_cast<size_t>(shape.height));
  std::ranges::generate(noise, [&] { return RandomByte(random); });
  const auto run = [&](auto draw) {
    std::vector<uint8_t> bits = noise;
    shape.bits = bits.data();
    const bool accepted = draw(picture, shape, call);
    return std::pair(accepted, std::move(bits));
  };
  const auto expected = run(DrawSlowly);
  if (run(Draw) != expected) return Outcome::kDiffers;
  // An accepted draw that altered no byte counts as unchanged too, such as a blend of clear
  // pixels.
  return expected.second == noise ? Outcome::kUnchanged : Outcome::kDrawn;
}

}  // namespace qx::test
