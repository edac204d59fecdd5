/*
 * Turns a position between 0 and a maximum into a pixel offset along a track and back, and draws
 * the filled part and the thumb from it. The offset is the working state: the getter rounds it to
 * a whole position, while setting, resizing and dragging write it. The fore part follows from the
 * offset, and the thumb from the end of the fore part. Only the mouse path raises SliderChanged.
 */
#include "qx/controls/slider.h"

#include <algorithm>
#include <utility>

#include "controls/factory.h"
#include "core/plugin/control.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Property<&qxSlider::get_maxpos, &qxSlider::put_maxpos>(L"maxpos", 1),
    Property<&qxSlider::get_pos, &qxSlider::put_pos>(L"pos", 2),
    Property<&qxSlider::get_thumbwidth, &qxSlider::put_thumbwidth>(L"thumbwidth", 3),
    Property<&qxSlider::get_thumbheight, &qxSlider::put_thumbheight>(L"thumbheight", 4),
    BoolProperty<&qxSlider::get_vert, &qxSlider::put_vert>(L"vert", 5),
    Property<&qxSlider::get_forestyle, &qxSlider::put_forestyle>(L"forestyle", 6),
    Method<&qxSlider::Resize>(L"Resize", 0xE33));
// clang-format on
constexpr qxDispatchMap kMap{&qxPluginDispatchMap, kMembers.data()};

class Slider final : public Control<qxSlider> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  int QX_CALL get_pos() override {
    // Adding 0.5 before truncating rounds to the nearest position: with a maximum of 10, 47 pixels
    // of 200 give 2.35, so 2, while 50 pixels give 2.5, so 3.
    return length_ == 0 ? 0 : Truncate(double{offset_} / length_ * max_ + 0.5);
  }
  void QX_CALL put_pos(int value) override {
    // Values out of range are dropped, not clamped. A zero maximum is turned away because MoveTo
    // divides by it.
    if (value < 0 || value > max_ || max_ == 0) return;
    MoveTo(value);
    CalcForeRect();
  }
  int QX_CALL get_maxpos() override { return max_; }
  // The pixel offset stays, so a new maximum rescales the position: 5 of 10 reads as 10 once the
  // maximum is 20.
  void QX_CALL put_maxpos(int value) override { Reshape(max_, value); }
  int QX_CALL get_thumbwidth() override { return thumb_size_.x; }
  void QX_CALL put_thumbwidth(int value) override { Reshape(thumb_size_.x, value); }
  int QX_CALL get_thumbheight() override { return thumb_size_.y; }
  void QX_CALL put_thumbheight(int value) override { Reshape(thumb_size_.y, value); }
  BOOL QX_CALL get_vert() override { return vertical_; }
  void QX_CALL put_vert(BOOL value) override { Reshape(vertical_, value); }
  const wchar_t* QX_CALL get_forestyle() override { return fore_style_.c_str(); }
  void QX_CALL put_forestyle(const wchar_t* value) override { fore_style_ = value; }

  int QX_CALL LoadAttributes() override {
    Bind(L"maxpos", max_);
    Bind(L"pos", pos_);
    Bind(L"thumbwidth", thumb_size_.x);
    Bind(L"thumbheight", thumb_size_.y);
    Bind(L"thumbstyle", thumb_style_, qxPropStyleName);
    Bind(L"forestyle", fore_style_, qxPropStyleName);
    BindFlag(L"vert", vertical_);
    DeclareEvent<qxVarInt, qxVarInt>(qxEventSliderChanged, L"SliderChanged");
    return 0;
  }

  int QX_CALL OnCreate() override {
    length_ = along().Size(rect());
    // Unlike put_pos, this takes a position beyond the maximum as it is. The length must be known
    // first, since the offset is a share of it.
    if (max_ != 0) MoveTo(pos_);
    CalcForeRect();
    return 0;
  }

  void QX_CALL Resize(const RECT* parent) override {
    const PluginPin pin(this);
    Control::Resize(parent);
    // The value has to be read while length_ still matches offset_: 50 of 200 pixels with a
    // maximum of 100 is 25, and on a 400 pixel track put_pos then moves the offset to 100.
    const int value = length_ == 0 ? last_value_ : get_pos();
    length_ = along().Size(rect());
    put_pos(value);
    // put_pos may have turned the value down, and the rectangles must still fit the new size.
    CalcForeRect();
  }

  int QX_CALL OnMouseLDown(POINT* point) override {
    if (dragging_ || !Contains(rect(), point)) return 0;
    const PluginPin pin(this);
    // A press beside the thumb moves it there once but starts no drag.
    if (IsOnThumb(*point)) {
      thumb_state_ = qxStatePress;
      dragging_ = true;
      SetCapture();
    }
    TrackToPoint(*point);
    return 0;
  }

  int QX_CALL OnMouseMove(POINT* point) override {
    const PluginPin pin(this);
    if (dragging_ && point) {
      TrackToPoint(*point);
    } else if (Contains(rect(), point)) {
      const qxStateMask state = IsOnThumb(*point) ? qxStateOver : qxStateNormal;
      if (state != thumb_state_) ShowThumb(state);
    }
    return 0;
  }

  int QX_CALL OnMouseLUp(POINT*) override {
    if (!std::exchange(dragging_, false)) return 0;
    const PluginPin pin(this);
    ReleaseCapture();
    return ShowThumb(qxStateNormal);
  }

  int QX_CALL OnMouseLeave(POINT*) override { return ShowThumb(qxStateNormal); }

 private:
  const Axis& along() const { return vertical_ ? kVertical : kHorizontal; }
  const Axis& across() const { return vertical_ ? kHorizontal : kVertical; }
  bool IsOnThumb(POINT point) { return Contains(thumb_, RelativeTo(rect(), point)); }

  // A position from the element may lie beyond the range, and a thumb may be longer than the track.
  void Draw(const Canvas& canvas) override {
    Control::Draw(canvas);
    const RECT track = rect();
    const auto draw = [&](const Name& style, const RECT& part, qxStateMask state) {
      canvas.DrawStyleAlong(along(), track, style.c_str(), Offset(part, TopLeft(track)), state, get_text());
    };
    if (length_ != 0) draw(fore_style_, fore_, get_state());
    draw(thumb_style_, thumb_, thumb_state_);
  }

  int ShowThumb(qxStateMask state) {
    thumb_state_ = state;
    Redraw();
    return 0;
  }

  void Reshape(auto& field, int value) {
    field = value;
    CalcForeRect();
  }

  void MoveTo(int value) {
    last_value_ = value;
    offset_ = static_cast<float>(static_cast<double>(value) / max_ * length_);
  }

  void CalcForeRect() {
    fore_ = AtOrigin(rect());
    LONG& end = fore_.*along().end;
    end = length_ == 0 ? 0 : Truncate(end * double{offset_} / length_);
    CalcThumbRect();
  }

  // Centred on the end of the fore part, but kept inside the track.
  void CalcThumbRect() {
    if (thumb_size_.x == 0 || thumb_size_.y == 0) return;
    const auto place = [this](const Axis& axis, int start) {
      thumb_.*axis.start = start;
      thumb_.*axis.end = start + thumb_size_.*axis.coordinate;
    };
    const int length = thumb_size_.*along().coordinate;
    // On a 200 pixel track a 20 pixel thumb at 50 spans 40 to 60, and at 195 it is held back to
    // 180 to 200. The upper limit is applied last, so a thumb longer than the track starts before
    // 0; std::clamp does not allow limits that cross.
    place(along(),
          std::min(std::max<int>(fore_.*along().end - length / 2, 0), along().Size(rect()) - length));
    place(across(), across().Size(fore_) / 2 - thumb_size_.*across().coordinate / 2);
  }

  void TrackToPoint(POINT point) {
    const int distance = std::max<int>(RelativeTo(rect(), point).*along().coordinate, 0);
    fore_.*along().end = std::min(distance, along().Size(rect()));
    offset_ = std::min<float>(distance, length_);
    CalcThumbRect();
    // Going through the whole position makes the thumb snap: with a maximum of 10 on 200 pixels, a
    // pointer at 47 gives 2, and the offset becomes 40. With a maximum of 0 put_pos does nothing,
    // and the thumb stays where it was placed above.
    pos_ = get_pos();
    put_pos(pos_);
    Raise(qxEventSliderChanged, pos_, max_);
    Redraw();
  }

  Name fore_style_, thumb_style_;
  POINT thumb_size_{};
  int max_ = 0;
  int pos_ = 0;  // as the element gave it, or as the mouse left it
  BOOL vertical_ = FALSE;

  // The position is kept in pixels. A track without length cannot hold it, so the value is kept too.
  float length_ = 0, offset_ = 0;
  int last_value_ = 0;

  RECT fore_{}, thumb_{};  // from the control's corner
  qxStateMask thumb_state_ = qxStateNormal;
  bool dragging_ = false;
};

}  // namespace

qxPlugin* MakeSlider() { return MakeControl<Slider>(); }

}  // namespace qx
