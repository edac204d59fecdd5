#pragma once

#include "core/plugin/canvas.h"
#include "qx/resources.h"

namespace qx {

// Like Canvas::DrawStyle, but with every colour and picture in grey. The styles are changed while they
// draw, and are left as they were.
void DrawStyleGroupGray(const Canvas& canvas, const wchar_t* group, const RECT& rect, qxStateMask state,
                        const wchar_t* text);

}  // namespace qx
