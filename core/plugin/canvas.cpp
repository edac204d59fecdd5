#include "core/plugin/canvas.h"

#include "core/plugin/item.h"
#include "core/resource_lookup.h"

namespace qx {
namespace {

// Far edges included, since a part may end on the far edge of its bounds. Both corners are tested
// whichever way round they lie, as GDI turns an inverted rectangle the right way round.
bool StaysWithin(const RECT& bounds, const RECT& rect) {
  const auto inside = [&](LONG x, LONG y) {
    return x >= bounds.left && x <= bounds.right && y >= bounds.top && y <= bounds.bottom;
  };
  return inside(rect.left, rect.top) && inside(rect.right, rect.bottom);
}

}  // namespace

void Canvas::DrawStyle(const wchar_t* group, const RECT& rect, qxStateMask state, const wchar_t* text) const {
  const RECT place = ToBuffer(rect);
  if (auto* styles = LookUp<qxStyleGroup>(group)) styles->Draw(dc, &area, bits, &place, state, text);
}

// The temporary buffer covers the whole part: the image routines refuse a part whose corner lies outside
// their buffer, or a picture drawn 1:1 that is larger than it. An inverted part outside shows nothing.
// Across the track, what lies outside this buffer would not show anyway, and so bounds the temporary one.
void Canvas::DrawStyleAlong(const Axis& axis, const RECT& track, const wchar_t* group, const RECT& rect,
                            qxStateMask state, const wchar_t* text) const {
  RECT bounds = area;
  bounds.*axis.start = track.*axis.start;
  bounds.*axis.end = track.*axis.end;
  if (StaysWithin(bounds, rect)) return DrawStyle(group, rect, state, text);
  DrawClipped(rect, bounds, [&](const Canvas& part) { part.DrawStyle(group, rect, state, text); });
}

void Canvas::DrawPlugin(qxPlugin& plugin) const {
  // A stranger's plug-in may not honour const, and may write to the bits under pending GDI calls. Ours
  // write to them only through the image routines, which flush first.
  const RECT copy = area;
  const qxItemBase* item = ItemOf(&plugin);
  if (!item || !item->built_in()) GdiFlush();
  plugin.DrawObject(dc, &copy, bits);
}

void Canvas::CopyFrom(const Canvas& source, const RECT& part) const {
  const RECT shared = Intersection(part, Intersection(area, source.area));
  if (IsEmpty(shared)) return;
  const RECT to = ToBuffer(shared);
  const RECT from = source.ToBuffer(shared);
  BitBlt(dc, to.left, to.top, Width(to), Height(to), source.dc, from.left, from.top, SRCCOPY);
}

}  // namespace qx
