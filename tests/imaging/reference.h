// The drawing rules once more, a pixel at a time and sharing no code with the library.
#pragma once

#include "resources/imaging/draw.h"

namespace qx::test {

enum class Mode { kNormal, kBlend, kStretch, kTile, kHorzThreePart, kVertThreePart, kNineGrid, kCount };

struct DrawCall {
  Mode mode = Mode::kNormal;
  PixelRect destination;
  PixelRect source;
  // The sizes of the outer bands.
  PixelRect bands = {};
};

// A pixel's colour, with every kind of transparency folded into its alpha. `y` counts from the top.
Bgra PixelOf(const Picture& picture, int x, int y);

// False if the draw is refused.
bool DrawSlowly(const Picture& picture, const Surface& surface, const DrawCall& call);

}  // namespace qx::test
