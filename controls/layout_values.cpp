#include "controls/layout_values.h"

namespace qx {
namespace {

LayoutValues ValuesOf(qxPlugin& plugin) {
  LayoutValues values;
  auto& [x, y] = values;
  plugin.GetPosition(&x.start, &y.start, &x.end, &y.end, &x.anchor, &y.anchor, &x.size, &y.size);
  return values;
}

LayoutSpan& Along(const Axis& axis, LayoutValues& values) {
  return axis.start == kHorizontal.start ? values.horizontal : values.vertical;
}

}  // namespace

LayoutSpan SpanOf(qxPlugin& plugin, const Axis& axis) {
  LayoutValues values = ValuesOf(plugin);
  return Along(axis, values);
}

void SetSpan(qxPlugin& plugin, const Axis& axis, const LayoutSpan& span) {
  LayoutValues values = ValuesOf(plugin);
  Along(axis, values) = span;
  const auto& [x, y] = values;
  plugin.SetPosition(x.start, y.start, x.end, y.end, x.anchor, y.anchor, x.size, y.size);
}

void SetStart(qxPlugin& plugin, const Axis& axis, int start) {
  LayoutSpan span = SpanOf(plugin, axis);
  span.start = start;
  SetSpan(plugin, axis, span);
}

}  // namespace qx
