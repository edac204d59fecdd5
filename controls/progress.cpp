#include "qx/controls/progress.h"

#include <algorithm>
#include <cmath>

#include "controls/factory.h"
#include "core/plugin/control.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Property<&qxProgress::get_position, &qxProgress::put_position>(L"position", 1),
    Property<&qxProgress::get_progressstyle, &qxProgress::put_progressstyle>(L"progressstyle", 2),
    Property<&qxProgress::get_leftborder, &qxProgress::put_leftborder>(L"leftborder", 3),
    Property<&qxProgress::get_topborder, &qxProgress::put_topborder>(L"topborder", 4),
    Property<&qxProgress::get_rightborder, &qxProgress::put_rightborder>(L"rightborder", 5),
    Property<&qxProgress::get_bottomborder, &qxProgress::put_bottomborder>(L"bottomborder", 6));
// clang-format on
constexpr qxDispatchMap kMap{&qxPluginDispatchMap, kMembers.data()};

constexpr double kFull = 100;

class Progress final : public Control<qxProgress> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  const wchar_t* QX_CALL get_progressstyle() override { return bar_style_.c_str(); }
  void QX_CALL put_progressstyle(const wchar_t* value) override { bar_style_ = value; }
  int QX_CALL get_leftborder() override { return borders_.left; }
  void QX_CALL put_leftborder(int value) override { borders_.left = value; }
  int QX_CALL get_rightborder() override { return borders_.right; }
  void QX_CALL put_rightborder(int value) override { borders_.right = value; }
  int QX_CALL get_topborder() override { return borders_.top; }
  void QX_CALL put_topborder(int value) override { borders_.top = value; }
  int QX_CALL get_bottomborder() override { return borders_.bottom; }
  void QX_CALL put_bottomborder(int value) override { borders_.bottom = value; }
  float QX_CALL get_position() override { return position_; }
  void QX_CALL put_position(float value) override { position_ = value; }

  int QX_CALL LoadAttributes() override {
    Bind(L"progresspos", position_);
    Bind(L"leftborder", borders_.left);
    Bind(L"rightborder", borders_.right);
    Bind(L"topborder", borders_.top);
    Bind(L"bottomborder", borders_.bottom);
    Bind(L"progressstyle", bar_style_, qxPropStyleName);
    return 0;
  }

  int QX_CALL OnMouseIn(POINT*) override { return Show(qxStateOver); }
  int QX_CALL OnMouseLeave(POINT*) override { return Show(qxStateNormal); }

 private:
  void Draw(const Canvas& canvas) override {
    Control::Draw(canvas);
    canvas.DrawStyle(bar_style_.c_str(), CalcBarRect(rect(), position_), qxStateAll, get_text());
  }

  RECT CalcBarRect(const RECT& control, double position) const {
    const double percent = std::isnan(position) ? 0 : std::clamp(position, 0.0, kFull);
    RECT bar = Inset(control, borders_);
    bar.right = Truncate(bar.left + Width(bar) * (percent / kFull));
    return bar;
  }

  float position_ = 50;
  RECT borders_{1, 1, 1, 1};
  Name bar_style_;
};

}  // namespace

qxPlugin* MakeProgress() { return MakeControl<Progress>(); }

}  // namespace qx
