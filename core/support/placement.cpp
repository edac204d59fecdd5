#include "core/support/placement.h"

#include "core/support/geometry.h"

namespace qx {
namespace {

// An inset counts from its own edge of the parent, or, if negative, from the opposite one.
int NearEdge(const Axis& axis, int inset, const RECT& parent) {
  return parent.*(inset < 0 ? axis.end : axis.start) + inset;
}

int FarEdge(const Axis& axis, int inset, const RECT& parent) {
  return parent.*(inset < 0 ? axis.start : axis.end) - inset;
}

void Place(const Axis& axis, const LayoutSpan& span, const RECT& parent, RECT& rect) {
  const bool centred = span.start == qxCenter;
  if (span.anchor == qxAnchorFarEdge) {
    rect.*axis.start = centred ? parent.*axis.start + span.end : NearEdge(axis, span.start, parent);
    rect.*axis.end = FarEdge(axis, span.end, parent);
  } else if (span.anchor == qxAnchorPixels || span.anchor == qxAnchorPercent) {
    const int room = axis.Size(parent);
    const int size = span.anchor == qxAnchorPercent ? room * span.size / 100 : span.size;
    rect.*axis.start = centred ? parent.*axis.start + (room - size) / 2 : NearEdge(axis, span.start, parent);
    rect.*axis.end = rect.*axis.start + size;
  }
}

}  // namespace

void CalcLayoutRect(const LayoutValues& values, const RECT& parent, RECT& rect) {
  Place(kHorizontal, values.horizontal, parent, rect);
  Place(kVertical, values.vertical, parent, rect);
}

RECT CalcOffsetRect(const RECT& insets, SIZE size, const RECT& parent) {
  RECT rect;
  const auto place = [&](const Axis& axis, int forced) {
    rect.*axis.start = NearEdge(axis, insets.*axis.start, parent);
    rect.*axis.end = forced ? rect.*axis.start + forced : FarEdge(axis, insets.*axis.end, parent);
  };
  place(kHorizontal, size.cx);
  place(kVertical, size.cy);
  return Width(rect) == 0 && Height(rect) == 0 ? parent : rect;
}

}  // namespace qx
