#pragma once

#include "core/support/back_buffer.h"
#include "core/support/geometry.h"
#include "qx/plugin.h"

namespace qx {

// The buffer that DrawObject is given. Its operations take rectangles in the window's coordinates.
struct Canvas {
  static Canvas Of(const qxBackBuffer& buffer) { return {buffer.dc(), buffer.area(), buffer.bits()}; }

  RECT ToBuffer(const RECT& rect) const { return RelativeTo(area, rect); }

  // Nothing is drawn if there is no style group of that name.
  void DrawStyle(const wchar_t* group, const RECT& rect, qxStateMask state, const wchar_t* text) const;
  // The same, for a part of a control that a position may have pushed past the ends of its `track`:
  // nothing shows beyond them along `axis`. Across it the part is drawn whole, as a thumb may be made to
  // overhang a slim track. One that lies within the ends is drawn as above.
  void DrawStyleAlong(const Axis& axis, const RECT& track, const wchar_t* group, const RECT& rect,
                      qxStateMask state, const wchar_t* text) const;
  void DrawPlugin(qxPlugin& plugin) const;

  // Copies a part that both cover from another canvas.
  void CopyFrom(const Canvas& source, const RECT& part) const;

  // The image routines know no clipping. So `draw` gets a temporary canvas that covers `extent`, over
  // what is here, and only its `visible` part is kept. An extent too large for any buffer is covered
  // only where it shows, which GDI's drawing fills as it would the whole.
  template <class Draw>
  void DrawClipped(const RECT& extent, const RECT& visible, Draw draw) const {
    const RECT kept = Intersection(extent, visible);
    if (IsEmpty(kept)) return;
    const qxBackBuffer buffer(dc, qxBackBuffer::CanCover(extent) ? extent : kept);
    if (!buffer) return;
    const Canvas temporary = Of(buffer);
    temporary.CopyFrom(*this, kept);
    draw(temporary);
    CopyFrom(temporary, kept);
  }

  HDC dc;
  RECT area;
  BYTE* bits;
};

}  // namespace qx
