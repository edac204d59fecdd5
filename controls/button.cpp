/*
 * Turns mouse and keyboard input into the looks and events of a push button. The mouse handlers
 * move the control between its normal, over and pressed states through Show, and that state is
 * also the only record of a press under way. Clicks go out through Raise, under the events that
 * LoadAttributes declares. The dispatch table gives scripts the properties and chains to the one
 * that plug-ins share.
 */
#include "qx/controls/button.h"

#include "controls/face_control.h"
#include "controls/factory.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Property<&qxButton::get_text, &qxButton::put_text>(L"text", 0xE02),
    Property<&qxButton::get_icon, &qxButton::put_icon>(L"icon", 1),
    Property<&qxButton::get_iconx, &qxButton::put_iconx>(L"iconx", 2),
    Property<&qxButton::get_icony, &qxButton::put_icony>(L"icony", 3),
    Property<&qxButton::get_iconwidth, &qxButton::put_iconwidth>(L"iconwidth", 4),
    Property<&qxButton::get_iconheight, &qxButton::put_iconheight>(L"iconheight", 5),
    Property<&qxButton::get_fixleft, &qxButton::put_fixleft>(L"fixleft", 6),
    Property<&qxButton::get_fixright, &qxButton::put_fixright>(L"fixright", 7),
    BoolProperty<&qxButton::get_autosize, &qxButton::put_autosize>(L"autosize", 8),
    Method<&qxButton::ResizeByText>(L"ResizeByText", 9));
// clang-format on
constexpr qxDispatchMap kMap{&qxPluginDispatchMap, kMembers.data()};

class Button final : public FaceControl<qxButton> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  BOOL QX_CALL get_graydisable() override { return gray_disable_; }
  void QX_CALL put_graydisable(BOOL value) override { gray_disable_ = value; }

  int QX_CALL LoadAttributes() override {
    BindFace();
    BindFlag(L"graydisable", gray_disable_);
    DeclareEvent(qxEventBtnClick, L"BtnClick");
    DeclareEvent(qxEventBtnDbClick, L"BtnDbClick");
    return 0;
  }

  int QX_CALL OnMouseIn(POINT*) override { return Show(qxStateOver); }
  int QX_CALL OnMouseLeave(POINT*) override { return Show(qxStateNormal); }
  int QX_CALL OnMouseLDown(POINT*) override { return Show(qxStatePress); }

  int QX_CALL OnMouseLUp(POINT*) override {
    // A click handler may remove the button, so the pin holds it until this method returns.
    const PluginPin pin(this);
    // Read before Show overwrites the state. Leaving the button sets it to normal, so a press that
    // is dragged out, or out and back in, raises no click on release.
    const bool was_pressed = get_state() == qxStatePress;
    Show(qxStateOver);
    if (was_pressed) Raise(qxEventBtnClick);
    return 0;
  }

  int QX_CALL OnMouseDbClick(POINT*) override {
    if (!get_disable()) Raise(qxEventBtnDbClick);
    return 0;
  }

  int QX_CALL OnKeyDown(UINT key, UINT, UINT) override {
    // The click comes as the key goes down, and the button's state does not change.
    if (key == VK_SPACE && !get_disable()) Raise(qxEventBtnClick);
    return 0;
  }
};

}  // namespace

qxPlugin* MakeButton() { return MakeControl<Button>(); }

}  // namespace qx
