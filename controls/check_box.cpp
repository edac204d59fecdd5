/*
 * Keeps a check box's value inside its visual state, so that look and value cannot drift apart.
 * Reading the value asks the state, and writing it picks the matching normal state. The space key
 * flips the value here and reports it through OnToggled, the hook that the Toggle base declares.
 */
#include "qx/controls/check_box.h"

#include "controls/face_control.h"
#include "controls/factory.h"
#include "controls/toggle.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Property<&qxCheckBox::get_text, &qxCheckBox::put_text>(L"text", 0xE02),
    BoolProperty<&qxCheckBox::get_checked, &qxCheckBox::put_checked>(L"checked", 1),
    Property<&qxCheckBox::get_fixleft, &qxCheckBox::put_fixleft>(L"fixleft", 2),
    Property<&qxCheckBox::get_fixright, &qxCheckBox::put_fixright>(L"fixright", 3),
    BoolProperty<&qxCheckBox::get_autosize, &qxCheckBox::put_autosize>(L"autosize", 4),
    Property<&qxCheckBox::get_icon, &qxCheckBox::put_icon>(L"icon", 5),
    Property<&qxCheckBox::get_iconx, &qxCheckBox::put_iconx>(L"iconx", 6),
    Property<&qxCheckBox::get_icony, &qxCheckBox::put_icony>(L"icony", 7),
    Property<&qxCheckBox::get_iconwidth, &qxCheckBox::put_iconwidth>(L"iconwidth", 8),
    Property<&qxCheckBox::get_iconheight, &qxCheckBox::put_iconheight>(L"iconheight", 9),
    Method<&qxCheckBox::ResizeByText>(L"ResizeByText", 0xA));
// clang-format on
constexpr qxDispatchMap kMap{&qxPluginDispatchMap, kMembers.data()};

class CheckBox final : public Toggle<FaceControl<qxCheckBox>> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  BOOL QX_CALL get_checked() override { return IsChecked(get_state()); }
  // Calls put_state and not OnToggled, so this setter does not itself raise the click event. The
  // state becomes a normal one even if the mouse is over the box.
  void QX_CALL put_checked(BOOL value) override { put_state(kNormal.For(value)); }
  BOOL QX_CALL get_graydisable() override { return gray_disable_; }
  void QX_CALL put_graydisable(BOOL value) override { gray_disable_ = value; }

  int QX_CALL LoadAttributes() override {
    BindFace();
    BindFlag(L"graydisable", gray_disable_);
    // The declared parameter type has to match the one value that OnToggled passes to Raise.
    DeclareEvent<qxVarBool>(qxEventCkClick, L"CkClick");
    return 0;
  }

  int QX_CALL OnKeyDown(UINT key, UINT, UINT) override {
    if (key != VK_SPACE || get_disable()) return 0;
    const PluginPin pin(this);
    // Worked out before Show, because get_checked reads the very state that Show replaces. The
    // event then carries the new value, even if a handler changes the box meanwhile.
    const bool checked = !get_checked();
    Show(kNormal.For(checked));
    OnToggled(checked);
    return 0;
  }

 private:
  void OnToggled(bool checked) override { Raise(qxEventCkClick, checked); }
};

}  // namespace

qxPlugin* MakeCheckBox() { return MakeControl<CheckBox>(); }

}  // namespace qx
