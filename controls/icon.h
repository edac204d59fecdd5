#pragma once

#include "core/plugin/canvas.h"
#include "core/support/text.h"

namespace qx {

// The picture on a button's face.
struct Icon {
  // As x or y.
  static constexpr int kCentred = -1;

  void Draw(const Canvas& canvas, const RECT& control, bool gray) const;

  Name image;
  int x = 0, y = 0, width = 0, height = 0;
};

}  // namespace qx
