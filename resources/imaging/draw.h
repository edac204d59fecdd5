// Draws pictures straight into the memory of a 24-bit back buffer, with their transparency.
//
// Any rectangle and any band size is safe, and nothing here allocates. A draw is refused, and returns false,
// when the picture has no pixels, the surface has no bits, a rectangle is empty or inverted (though the
// source of a stretch may be empty), or the source leaves the picture. All but DrawToBits are also refused
// when the destination's top-left corner lies outside the clip box, however much of the rest would show:
// existing skins rely on these rules at the edges.
#pragma once

#include <cstdint>

#include "resources/imaging/picture.h"

namespace qx {

// Like a RECT: y runs downwards, and right and bottom are exclusive.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The pixels of a 24-bit bottom-up DIB.
struct Surface {
  uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;
  // Need not lie within the buffer. All of it, unless given.
  PixelRect clip{0, 0, width, height};
};

// Copies 1:1, paying no heed to the clip box. A destination that starts left of or above the buffer is moved
// to its edge, and one that is wider or taller than the buffer is refused.
bool DrawToBits(const Picture& picture, const Surface& surface, PixelRect destination, PixelRect source);

// Copies 1:1, as far as both rectangles reach.
bool BlendToBits(const Picture& picture, const Surface& surface, PixelRect destination, PixelRect source);

// Scales the whole source, by nearest neighbour, into as much of the destination as is visible. A source of
// no width repeats the column where it starts, one of no height the row above it, or the top row if there
// is none above. Either must start inside the picture.
bool StretchToBits(const Picture& picture, const Surface& surface, PixelRect destination, PixelRect source);

// Repeats the source, starting at the destination's top-left corner.
bool TileToBits(const Picture& picture, const Surface& surface, PixelRect destination, PixelRect source);

// Copies the two outer bands 1:1 and stretches the one between. Each band is refused or drawn on its own.
bool DrawHorzThreePart(const Picture& picture, const Surface& surface, PixelRect destination,
                       PixelRect source, int left, int right);
bool DrawVertThreePart(const Picture& picture, const Surface& surface, PixelRect destination,
                       PixelRect source, int top, int bottom);

// Copies the four corners 1:1 and stretches the edges and the centre.
bool DrawNineGrid(const Picture& picture, const Surface& surface, PixelRect destination, PixelRect source,
                  int left, int top, int right, int bottom);

}  // namespace qx
