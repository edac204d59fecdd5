// Changes to all the colours of a picture, at any depth. The outline never changes: as a colour key would
// not survive, it is turned into an alpha plane first. Each function may throw std::bad_alloc.
#pragma once

#include <vector>

#include "resources/imaging/colour.h"
#include "resources/imaging/picture.h"

namespace qx {

Picture GreyCopy(Picture picture);

// The colour of every pixel of a picture, in stored order.
struct HslTable {
  int width = 0;
  int height = 0;
  std::vector<Hsl> pixels;

  bool empty() const { return pixels.empty(); }
};

// Empty for a picture without pixels.
HslTable GetHslTable(const Picture& picture);

// Gives each pixel its colour from the table plus the offsets, so calls do not add up. The hue wraps at 256;
// the other two saturate. False, with nothing changed, if the table is empty or of another size.
bool ApplyHslOffset(Picture& picture, const HslTable& table, int hue, int saturation, int lightness);

}  // namespace qx
