#include "core/plugin/canvas.h"

#include "core/plugin/item.h"
#include "core/resource_lookup.h"

namespace qx {

void Canvas::DrawStyle(const wchar_t* group, const RECT& rect, qxStateMask state, const wchar_t* text) const {
  const RECT place = ToBuffer(rect);
  if (auto* styles = LookUp<qxStyleGroup>(group)) styles->Draw(dc, &area, bits, &place, state, text);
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
