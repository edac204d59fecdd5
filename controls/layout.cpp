#include "qx/controls/layout.h"

#include <algorithm>
#include <optional>
#include <ranges>

#include "controls/factory.h"
#include "controls/layout_values.h"
#include "controls/shown_children.h"
#include "core/plugin/control.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Property<&qxLayout::get_type, &qxLayout::put_type>(L"type", 1),
    Property<&qxLayout::get_startx, &qxLayout::put_startx>(L"startx", 2),
    Property<&qxLayout::get_starty, &qxLayout::put_starty>(L"starty", 3),
    Property<&qxLayout::get_xspace, &qxLayout::put_xspace>(L"xspace", 4),
    Property<&qxLayout::get_yspace, &qxLayout::put_yspace>(L"yspace", 5),
    Method<&qxLayout::AdjustChilds>(L"AdjustChilds", 6));
// clang-format on
constexpr qxDispatchMap kMap{&qxPluginDispatchMap, kMembers.data()};

// One run of an arrangement.
class Pass {
 public:
  Pass(qxPlugin& layout, POINT margin, POINT gap)
      : children_(ChildrenOf(layout)), frame_(RectOf(layout)), margin_(margin), gap_(gap) {}

  void Line(const Axis& axis) const {
    ForEachShown(children_,
                 [&](qxPlugin& child, qxPlugin* previous) { Place(child, axis, After(previous, axis)); });
  }

  // Negative positions, so that the children stay at the far edge when the layout changes size.
  void ReversedLine(const Axis& axis) const {
    ForEachShown(children_ | std::views::reverse, [&](qxPlugin& child, qxPlugin* next) {
      const int end = next ? SpanOf(*next, axis).start - gap_.*axis.coordinate : -(margin_.*axis.coordinate);
      Place(child, axis, end - axis.Size(RectOf(child)));
    });
  }

  void EqualLine(const Axis& axis) const {
    const int count = std::ranges::count_if(children_, IsShown);
    if (count == 0) return;
    // Gaps that take more than there is leave nothing to share, not less than nothing.
    const int room =
        std::max<int>(axis.Size(frame_) - margin_.*axis.coordinate - (count - 1) * gap_.*axis.coordinate, 0);
    int spare = room % count;
    ForEachShown(children_, [&](qxPlugin& child, qxPlugin* previous) {
      Place(child, axis, After(previous, axis), room / count + (spare-- > 0));
    });
  }

  void Flow() const {
    int bottom = frame_.top + margin_.y;
    ForEachShown(children_, [&](qxPlugin& child, qxPlugin* previous) {
      child.put_pos_top(previous ? RectOf(*previous).top - frame_.top : margin_.y);
      child.put_pos_left(After(previous, kHorizontal));
      child.Resize(&frame_);
      if (RectOf(child).right > frame_.right) {
        child.put_pos_vertanchor(qxAnchorPixels);
        child.put_pos_top(bottom - frame_.top + (child.GetPreSibling() ? gap_.y : 0));
        Place(child, kHorizontal, margin_.x);
      }
      bottom = std::max<int>(bottom, RectOf(child).bottom);
    });
  }

 private:
  // Where the child after `previous` starts.
  int After(qxPlugin* previous, const Axis& axis) const {
    if (!previous) return margin_.*axis.coordinate;
    return RelativeTo(frame_, RectOf(*previous)).*axis.end + gap_.*axis.coordinate;
  }

  void Place(qxPlugin& child, const Axis& axis, int start, std::optional<int> size = {}) const {
    const LayoutSpan span = SpanOf(child, axis);
    SetSpan(child, axis, {start, span.end, qxAnchorPixels, size.value_or(span.size)});
    child.Resize(&frame_);
  }

  Snapshot children_;
  RECT frame_;
  POINT margin_, gap_;
};

class Layout final : public Control<qxLayout> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  qxLayoutType QX_CALL get_type() override { return static_cast<qxLayoutType>(type_); }
  void QX_CALL put_type(qxLayoutType value) override { type_ = value; }
  int QX_CALL get_startx() override { return margin_.x; }
  void QX_CALL put_startx(int value) override { margin_.x = value; }
  int QX_CALL get_starty() override { return margin_.y; }
  void QX_CALL put_starty(int value) override { margin_.y = value; }
  int QX_CALL get_xspace() override { return gap_.x; }
  void QX_CALL put_xspace(int value) override { gap_.x = value; }
  int QX_CALL get_yspace() override { return gap_.y; }
  void QX_CALL put_yspace(int value) override { gap_.y = value; }

  int QX_CALL LoadAttributes() override {
    Bind(L"type", type_);
    Bind(L"startx", margin_.x);
    Bind(L"starty", margin_.y);
    Bind(L"xspace", gap_.x);
    Bind(L"yspace", gap_.y);
    return 0;
  }

  int QX_CALL OnCreate() override {
    AdjustChilds();
    return 0;
  }

  // A handler that shows or hides a child whenever one has moved would never let a nested pass finish.
  // So what is asked for during a pass is made up for after it, once.
  void QX_CALL AdjustChilds() override {
    asked_again_ = arranging_;
    if (arranging_) return;
    const PluginPin pin(this);
    const FlagScope arranging(arranging_);
    Guarded([this] { Arrange(); });
    if (!asked_again_) return;
    Guarded([this] { Arrange(); });
    Redraw();
  }

  LRESULT QX_CALL FilterMessage(qxPlugin* source, HWND, UINT message, WPARAM, LPARAM,
                                BOOL* proceed) override {
    if (proceed) *proceed = TRUE;
    const bool from_child = message == qxEventShowControl && source && source->GetParent() == this;
    if (from_child && type_ != qxLayoutNone && get_visible()) {
      const PluginPin pin(this);
      AdjustChilds();
      Redraw();
    }
    return 0;
  }

 private:
  void Draw(const Canvas& canvas) override {
    if (!arranging_) AdjustChilds();
    if (!ended()) Control::Draw(canvas);
  }

  void Arrange() {
    if (type_ == qxLayoutNone) return;
    const Pass pass(*this, margin_, gap_);
    switch (type_) {
      case qxLayoutRow: return pass.Line(kHorizontal);
      case qxLayoutReversedRow: return pass.ReversedLine(kHorizontal);
      case qxLayoutColumn: return pass.Line(kVertical);
      case qxLayoutReversedColumn: return pass.ReversedLine(kVertical);
      case qxLayoutEqualWidths: return pass.EqualLine(kHorizontal);
      case qxLayoutEqualHeights: return pass.EqualLine(kVertical);
      case qxLayoutFlow: return pass.Flow();
    }
  }

  int type_ = qxLayoutNone;
  POINT margin_{}, gap_{};
  bool arranging_ = false, asked_again_ = false;
};

}  // namespace

qxPlugin* MakeLayout() { return MakeControl<Layout>(); }

}  // namespace qx
