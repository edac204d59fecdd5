// A plug-in's layout values along one axis, for containers that are written once for both.
#pragma once

#include "core/support/geometry.h"
#include "core/support/placement.h"
#include "qx/plugin.h"

namespace qx {

LayoutSpan SpanOf(qxPlugin& plugin, const Axis& axis);
// Only stores: the rectangle follows at the next Resize.
void SetSpan(qxPlugin& plugin, const Axis& axis, const LayoutSpan& span);
// The same, for left or top alone.
void SetStart(qxPlugin& plugin, const Axis& axis, int start);

}  // namespace qx
