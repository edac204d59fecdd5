// Placing one rectangle inside another.
#pragma once

#include "qx/types.h"

namespace qx {

// A plug-in's layout values along one axis.
struct LayoutSpan {
  int start = 0;   // left or top: negative counts from the parent's far edge; or qxCenter
  int end = 0;     // right or bottom
  int anchor = 0;  // a qxAnchor; with any other value the axis is left as it is
  int size = 0;    // width or height

  bool operator==(const LayoutSpan&) const = default;
};

struct LayoutValues {
  LayoutSpan horizontal;
  LayoutSpan vertical;

  bool operator==(const LayoutValues&) const = default;
};

// Updates a plug-in's rectangle.
void CalcLayoutRect(const LayoutValues& values, const RECT& parent, RECT& rect);

// Where a style draws. A size that is not 0 overrules the far inset.
RECT CalcOffsetRect(const RECT& insets, SIZE size, const RECT& parent);

}  // namespace qx
