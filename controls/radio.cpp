#include "qx/controls/radio.h"

#include "controls/face_control.h"
#include "controls/factory.h"
#include "controls/toggle.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Property<&qxRadio::get_text, &qxRadio::put_text>(L"text", 0xE02),
    Property<&qxRadio::get_icon, &qxRadio::put_icon>(L"icon", 1),
    Property<&qxRadio::get_iconx, &qxRadio::put_iconx>(L"iconx", 2),
    Property<&qxRadio::get_icony, &qxRadio::put_icony>(L"icony", 3),
    Property<&qxRadio::get_iconwidth, &qxRadio::put_iconwidth>(L"iconwidth", 4),
    Property<&qxRadio::get_iconheight, &qxRadio::put_iconheight>(L"iconheight", 5),
    Property<&qxRadio::get_fixleft, &qxRadio::put_fixleft>(L"fixleft", 6),
    Property<&qxRadio::get_fixright, &qxRadio::put_fixright>(L"fixright", 7),
    BoolProperty<&qxRadio::get_autosize, &qxRadio::put_autosize>(L"autosize", 8),
    Property<&qxRadio::get_groupid, &qxRadio::put_groupid>(L"groupid", 9),
    BoolProperty<&qxRadio::get_checked, &qxRadio::put_checked>(L"checked", 0xA),
    Method<&qxRadio::ResizeByText>(L"ResizeByText", 0xB));
// clang-format on
constexpr qxDispatchMap kMap{&qxPluginDispatchMap, kMembers.data()};

class Radio final : public Toggle<FaceControl<qxRadio>> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  int QX_CALL get_groupid() override { return group_id_; }
  void QX_CALL put_groupid(int value) override { group_id_ = value; }
  BOOL QX_CALL get_checked() override { return IsChecked(get_state()); }

  // Nothing here raises an event, so the siblings need no snapshot.
  void QX_CALL put_checked(BOOL value) override {
    qxPlugin* parent = GetParent();
    if (!parent) return;
    for (qxPlugin* child = parent->GetFirstChild(); child; child = child->GetNextSibling()) {
      Radio* radio = PluginCast<Radio>(child, L"radio");
      if (radio && radio->group_id_ == group_id_) radio->put_state(qxStateNormal);
    }
    put_state(kNormal.For(value));
  }

  int QX_CALL LoadAttributes() override {
    BindFace();
    BindFlag(L"graydisable", gray_disable_);
    Bind(L"groupid", group_id_);
    DeclareEvent<qxVarBool>(qxEventRadioClick, L"RadioClick");
    return 0;
  }

 private:
  void OnToggled(bool checked) override {
    put_checked(checked);
    Raise(qxEventRadioClick, checked);
  }

  int group_id_ = 0;
};

}  // namespace

qxPlugin* MakeRadio() { return MakeControl<Radio>(); }

}  // namespace qx
