#include "qx/controls/scroll.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "controls/factory.h"
#include "core/plugin/control.h"
#include "qx/exports.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Property<&qxScroll::get_maxpos, &qxScroll::put_maxpos>(L"maxpos", 1),
    Property<&qxScroll::get_pos, &qxScroll::put_pos>(L"pos", 2),
    Property<&qxScroll::get_page, &qxScroll::put_page>(L"page", 3),
    Property<&qxScroll::get_arrowheight, &qxScroll::put_arrowheight>(L"arrowheight", 4),
    BoolProperty<&qxScroll::get_vert, &qxScroll::put_vert>(L"vert", 5),
    Property<&qxScroll::get_step, &qxScroll::put_step>(L"step", 6),
    Property<&qxScroll::get_upstyle, &qxScroll::put_upstyle>(L"upstyle", 7),
    Property<&qxScroll::get_downstyle, &qxScroll::put_downstyle>(L"downstyle", 8),
    Property<&qxScroll::get_thumbstyle, &qxScroll::put_thumbstyle>(L"thumbstyle", 9),
    Method<&qxScroll::Resize>(L"Resize", 0xE33),
    Method<&qxScroll::RefreshScrollBar>(L"RefreshScrollBar", 10));
// clang-format on
constexpr qxDispatchMap kMap{&qxPluginDispatchMap, kMembers.data()};

constexpr UINT kRepeatMilliseconds = 100;

enum Part { kNoPart, kUpArrow, kTrackBefore, kThumb, kTrackAfter, kDownArrow, kPartCount };

class Scroll final : public Control<qxScroll> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  int QX_CALL get_maxpos() override { return max_; }
  void QX_CALL put_maxpos(int value) override { Reshape(max_, value); }
  int QX_CALL get_pos() override { return pos_; }
  void QX_CALL put_pos(int value) override { Reshape(pos_, value); }
  int QX_CALL get_page() override { return page_; }
  void QX_CALL put_page(int value) override { Reshape(page_, value); }
  int QX_CALL get_arrowheight() override { return arrow_; }
  void QX_CALL put_arrowheight(int value) override { Reshape(arrow_, value); }
  BOOL QX_CALL get_vert() override { return vertical_; }
  void QX_CALL put_vert(BOOL value) override {
    vertical_ = value;
    RefreshScrollBar();
  }
  int QX_CALL get_step() override { return step_; }
  void QX_CALL put_step(int value) override {
    if (value >= 0) step_ = value;
  }
  const wchar_t* QX_CALL get_upstyle() override { return up_style_.c_str(); }
  void QX_CALL put_upstyle(const wchar_t* value) override { up_style_ = value; }
  const wchar_t* QX_CALL get_downstyle() override { return down_style_.c_str(); }
  void QX_CALL put_downstyle(const wchar_t* value) override { down_style_ = value; }
  const wchar_t* QX_CALL get_thumbstyle() override { return thumb_style_.c_str(); }
  void QX_CALL put_thumbstyle(const wchar_t* value) override { thumb_style_ = value; }

  int QX_CALL LoadAttributes() override {
    Bind(L"maxpos", max_);
    Bind(L"pos", pos_);
    Bind(L"page", page_);
    Bind(L"arrowheight", arrow_);
    Bind(L"upstyle", up_style_, qxPropStyleName);
    Bind(L"downstyle", down_style_, qxPropStyleName);
    Bind(L"thumbstyle", thumb_style_, qxPropStyleName);
    BindFlag(L"vert", vertical_);
    Bind(L"step", step_);
    DeclareEvent<qxVarInt, qxVarInt>(qxEventVScroll, L"VScroll");
    DeclareEvent<qxVarInt, qxVarInt>(qxEventHScroll, L"HScroll");
    return 0;
  }

  int QX_CALL OnCreate() override {
    RefreshScrollBar();
    timer_ = qxGetUnionTimerId();
    return 0;
  }

  void QX_CALL Resize(const RECT* parent) override {
    const PluginPin pin(this);
    Control::Resize(parent);
    RefreshScrollBar();
  }

  void QX_CALL RefreshScrollBar() override {
    if (max_ == 0) return;
    const RECT bar = AtOrigin(rect());
    const int length = axis().Size(bar);
    const int thumb_start = arrow_ + ThumbOffset(pos_);
    const int edges[kPartCount] = {
        0, arrow_, thumb_start, thumb_start + Truncate(std::ceil(ThumbLength())), length - arrow_, length};
    for (int part = kUpArrow; part < kPartCount; ++part) {
      parts_[part].rect = bar;
      parts_[part].rect.*axis().start = edges[part - 1];
      parts_[part].rect.*axis().end = edges[part];
    }
  }

  int QX_CALL OnMouseMove(POINT* point) override {
    const PluginPin pin(this);
    if (dragging_ && point) {
      DragThumb(Along(*point));
    } else if (Contains(rect(), point)) {
      page_index_ = PageIndexAt(Along(*point));
      SetHot(HitTest(RelativeTo(rect(), *point)));
    }
    return 0;
  }

  // Acts on the part that the last move found. It is for the event's receiver to repaint.
  int QX_CALL OnMouseLDown(POINT* point) override {
    if (dragging_ || !Contains(rect(), point)) return 0;
    const PluginPin pin(this);
    parts_[hot_].state = qxStatePress;
    if (hot_ == kThumb) {
      dragging_ = true;
      grip_ = Along(*point);
      grip_pos_ = pos_;
      SetCapture();
    }
    const qxScrollAction action = StepHotPart();
    if (action != qxScrollNone) SetTimer(timer_, kRepeatMilliseconds);
    Report(action);
    return 0;
  }

  int QX_CALL OnMouseLUp(POINT* point) override {
    const PluginPin pin(this);
    KillTimer(timer_);
    if (std::exchange(dragging_, false)) {
      ReleaseCapture();
      Rest();
    } else if (Contains(rect(), point)) {
      parts_[hot_].state = qxStateOver;
      Redraw();
    }
    return 0;
  }

  int QX_CALL OnMouseLeave(POINT*) override {
    KillTimer(timer_);
    if (!dragging_) Rest();
    return 0;
  }

  int QX_CALL OnMouseWheel(int, int delta, POINT*) override {
    const PluginPin pin(this);
    const int64_t distance = int64_t{step_} * std::abs(delta / WHEEL_DELTA);
    delta > 0 ? MoveBack(pos_ - distance) : MoveForward(pos_ + distance);
    RefreshScrollBar();
    Redraw();
    Report(delta > 0 ? qxScrollWheelBack : qxScrollWheelForward);
    return 0;
  }

  int QX_CALL OnTimer(UINT_PTR id) override {
    if (id != timer_) return 0;
    const PluginPin pin(this);
    const qxScrollAction action = StepHotPart();
    Redraw();
    Report(action);
    return 0;
  }

 private:
  struct PartLook {
    RECT rect{};  // from the control's corner
    qxStateMask state = qxStateNormal;
  };

  // A position or a page that a put has set beyond the range takes the thumb past the track.
  void Draw(const Canvas& canvas) override {
    const RECT bar = rect();
    const auto draw = [&](const Name& style, Part part) {
      canvas.DrawStyleAlong(axis(), bar, style.c_str(), Offset(parts_[part].rect, TopLeft(bar)),
                            parts_[part].state, nullptr);
    };
    canvas.DrawStyle(get_style(), bar, get_state(), nullptr);
    draw(up_style_, kUpArrow);
    draw(down_style_, kDownArrow);
    draw(thumb_style_, kThumb);
  }

  void Reshape(int& field, int value) {
    if (value < 0) return;
    field = value;
    RefreshScrollBar();
  }

  const Axis& axis() const { return vertical_ ? kVertical : kHorizontal; }
  int Along(POINT point) { return RelativeTo(rect(), point).*axis().coordinate; }

  // The highest position. At 0 there is nothing to scroll, and the thumb fills the track.
  int Range() const { return std::clamp<int64_t>(int64_t{max_} - page_, 0, max_ > 0 ? INT_MAX : 0); }
  double TrackLength() { return axis().Size(rect()) - 2.0 * arrow_; }
  float ThumbLength() {
    return static_cast<float>(Range() == 0 ? TrackLength()
                                           : static_cast<double>(page_) / max_ * TrackLength());
  }
  double Play() { return TrackLength() - ThumbLength(); }
  int ThumbOffset(int pos) {
    return Range() == 0 ? 0 : Truncate(static_cast<double>(pos) / Range() * Play());
  }

  // How many whole thumbs fit between the first arrow and that place.
  int PageIndexAt(int place) {
    const double thumb = ThumbLength();
    return thumb == 0 ? 0 : Truncate((place - parts_[kUpArrow].rect.*axis().end) / thumb);
  }

  Part HitTest(POINT point) const {
    for (const Part part : {kUpArrow, kTrackBefore, kTrackAfter, kThumb, kDownArrow}) {
      if (Contains(parts_[part].rect, point)) return part;
    }
    return kNoPart;
  }

  void SetHot(Part part) {
    if (part == hot_) return;
    parts_[std::exchange(hot_, part)].state = qxStateNormal;
    parts_[hot_].state = qxStateOver;
    KillTimer(timer_);
    Redraw();
  }

  void Rest() {
    for (PartLook& part : parts_) part.state = qxStateNormal;
    hot_ = kNoPart;
    Redraw();
  }

  // A step back leaves a position that a put has set beyond the range where it lands.
  void MoveBack(int64_t to) { pos_ = std::clamp<int64_t>(to, 0, INT_MAX); }
  void MoveForward(int64_t to) { pos_ = std::clamp<int64_t>(to, 0, Range()); }

  // Paging stops at the page under the mouse.
  qxScrollAction StepHotPart() {
    const int64_t pos = pos_, under_mouse = int64_t{page_index_} * page_;
    qxScrollAction action = qxScrollNone;
    if (hot_ == kUpArrow) {
      action = qxScrollLineBack;
      MoveBack(pos - step_);
    } else if (hot_ == kDownArrow) {
      action = qxScrollLineForward;
      MoveForward(pos + step_);
    } else if (hot_ == kTrackBefore) {
      action = qxScrollPageBack;
      MoveBack(std::max(under_mouse, pos - page_));
    } else if (hot_ == kTrackAfter) {
      action = qxScrollPageForward;
      if (page_ != 0) MoveForward(std::min(under_mouse, pos + page_));
    }
    RefreshScrollBar();
    return action;
  }

  void DragThumb(int place) {
    if (Range() > 0 && Play() > 0) {
      const double offset = static_cast<double>(ThumbOffset(grip_pos_)) + place - grip_;
      MoveForward(Truncate(offset * Range() / Play()));
    }
    Report(qxScrollDrag);
    RefreshScrollBar();
    Redraw();
  }

  void Report(qxScrollAction action) { Raise(vertical_ ? qxEventVScroll : qxEventHScroll, action, pos_); }

  int max_ = 0, pos_ = 0, page_ = 0, arrow_ = 0, step_ = 1;
  BOOL vertical_ = TRUE;
  Name up_style_, down_style_, thumb_style_;

  std::array<PartLook, kPartCount> parts_;
  Part hot_ = kNoPart;
  int page_index_ = 0;  // at the last move
  UINT_PTR timer_ = 0;
  bool dragging_ = false;
  int grip_ = 0, grip_pos_ = 0;  // the mouse along the bar, and the position, when the drag began
};

}  // namespace

qxPlugin* MakeScroll() { return MakeControl<Scroll>(); }

}  // namespace qx
