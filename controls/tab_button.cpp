/*
 * Selects one tab among its parent's children and shows or hides the page linked to each. Select
 * first takes the selection from the tabs there, then announces its own and shows its page;
 * SetSelectedState changes the flag and the page together. The flag also picks the checked or
 * unchecked look for the mouse states. A selected tab may carry a close box, which only raises an
 * event and leaves the rest to the handler.
 */
#include "qx/controls/tab_button.h"

#include <utility>

#include "controls/face_control.h"
#include "controls/factory.h"
#include "controls/state_pair.h"
#include "core/plugin/tree.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    BoolProperty<&qxTabButton::get_autosize, &qxTabButton::put_autosize>(L"autosize", 1),
    Property<&qxTabButton::get_fixleft, &qxTabButton::put_fixleft>(L"fixleft", 2),
    Property<&qxTabButton::get_fixright, &qxTabButton::put_fixright>(L"fixright", 3),
    Property<&qxTabButton::get_icon, &qxTabButton::put_icon>(L"icon", 4),
    Property<&qxTabButton::get_iconx, &qxTabButton::put_iconx>(L"iconx", 5),
    Property<&qxTabButton::get_icony, &qxTabButton::put_icony>(L"icony", 6),
    Property<&qxTabButton::get_iconwidth, &qxTabButton::put_iconwidth>(L"iconwidth", 7),
    Property<&qxTabButton::get_iconheight, &qxTabButton::put_iconheight>(L"iconheight", 8),
    Property<&qxTabButton::get_tabpage, &qxTabButton::put_tabpage>(L"tabpage", 9),
    BoolProperty<&qxTabButton::get_selected, &qxTabButton::put_selected>(L"selected", 0xA),
    Property<&qxTabButton::get_text, &qxTabButton::put_text>(L"text", 0xE02),
    Method<&qxTabButton::ResizeByText>(L"ResizeByText", 0xB));
// clang-format on
constexpr qxDispatchMap kMap{&qxPluginDispatchMap, kMembers.data()};

class TabButton final : public FaceControl<qxTabButton> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  qxPlugin* QX_CALL get_tabpage() override { return page_; }
  void QX_CALL put_tabpage(qxPlugin* value) override { page_ = LinkTo(value); }
  BOOL QX_CALL get_hasclose() override { return has_close_; }
  void QX_CALL put_hasclose(BOOL value) override { has_close_ = value; }
  BOOL QX_CALL get_selected() override { return selected_; }

  void QX_CALL put_selected(BOOL value) override {
    const PluginPin pin(this);
    if (!value) {
      // The event goes out before the flag and the page change, so a handler still reads the old
      // selection. It is raised even if the tab was not selected.
      Raise(qxEventTbbSelected, FALSE);
      SetSelectedState(FALSE);
      Show(qxStateNormal);
    } else if (Select()) {
      Redraw();
    }
  }

  int QX_CALL LoadAttributes() override {
    BindFace(qxPropText);
    Bind(L"tabpage", page_name_, qxPropText);
    BindFlag(L"selected", selected_);
    BindFlag(L"hasclose", has_close_);
    Bind(L"closestyle", close_style_, qxPropStyleName);
    Bind(L"closebtnx", close_offset_.x);
    Bind(L"closebtny", close_offset_.y);
    Bind(L"closebtnwidth", close_size_.cx);
    Bind(L"closebtnheight", close_size_.cy);
    DeclareEvent<qxVarBool>(qxEventTbbSelected, L"TbbSelected");
    DeclareEvent(qxEventTbbCloseClick, L"TbbCloseClick");
    return 0;
  }

  int QX_CALL OnCreate() override {
    const PluginPin pin(this);
    FaceControl::OnCreate();
    page_ = LinkTo(GetPluginByName(page_name_.c_str()));
    if (selected_) put_state(qxStateChecked);
    // selected_ came straight from the attribute, so SetSelectedState would see no change. This
    // call also hides the page of a tab that starts unselected, and raises no TbbSelected.
    UpdatePage();
    return 0;
  }

  int QX_CALL OnMouseIn(POINT*) override {
    if (has_close_ && selected_) close_state_ = qxStateOver;
    return Show(kOver.For(selected_));
  }

  int QX_CALL OnMouseLeave(POINT*) override {
    // selected_ is not asked for here, as the tab may have lost its selection since the mouse came
    // in.
    if (has_close_) close_state_ = qxStateNormal;
    return Show(kNormal.For(selected_));
  }

  int QX_CALL OnMouseLDown(POINT* point) override {
    // The box is empty on an unselected tab, so a press there counts as the tab's own.
    if (!Contains(CloseBox(), point)) return Show(kPress.For(selected_));
    close_state_ = qxStatePress;
    Redraw();
    return 0;
  }

  int QX_CALL OnMouseLUp(POINT* point) override {
    const PluginPin pin(this);
    if (Contains(CloseBox(), point)) {
      // A handler may remove this tab, so the box gets its normal look before the event.
      close_state_ = qxStateNormal;
      Redraw();
      Raise(qxEventTbbCloseClick);
    } else {
      // Selection waits for the release, and a click on a tab already selected does not announce
      // it again.
      if (!selected_) Select();
      Redraw();
    }
    return 0;
  }

 private:
  void Draw(const Canvas& canvas) override {
    FaceControl::Draw(canvas);
    const RECT box = CloseBox();
    if (!IsEmpty(box)) canvas.DrawStyle(close_style_.c_str(), box, close_state_, nullptr);
  }

  // Empty while the tab shows none.
  RECT CloseBox() {
    // Draw and the mouse handlers share this box, so it reacts just where it is drawn.
    if (!has_close_ || !selected_ || close_size_.cx <= 0 || close_size_.cy <= 0) return {};
    return CalcOffsetRect({close_offset_.x, close_offset_.y, 0, 0}, close_size_, rect());
  }

  // False without a strip to be selected in.
  bool Select() {
    qxPlugin* parent = GetParent();
    if (!parent) return false;
    // This tab is among the children too, so selecting a selected one raises FALSE and then TRUE,
    // and hides its page before showing it again.
    Guarded([&] { ForEachLive(ChildrenOf(*parent), [this](qxPlugin& child) { Deselect(child); }); });
    Raise(qxEventTbbSelected, TRUE);
    // Nothing would ever hide the page of a tab that a handler has removed.
    if (!ended()) SetSelectedState(TRUE);
    put_state(qxStateCheckedOver);
    return true;
  }

  void Deselect(qxPlugin& sibling) {
    TabButton* tab = PluginCast<TabButton>(&sibling, L"tabbutton");
    // Once we have ended we can raise nothing, and no tab should lose its selection unannounced.
    if (!tab || ended()) return;
    tab->put_state(qxStateNormal);
    // Each tab reached gets its normal look, but only one that held the selection announces the
    // loss, while its page is still shown.
    if (tab->selected_) FireEvent(tab, qxEventTbbSelected, FALSE, 0);
    tab->SetSelectedState(FALSE);
  }

  void SetSelectedState(BOOL selected) {
    if (std::exchange(selected_, selected) != selected) UpdatePage();
  }

  void UpdatePage() {
    const PluginPin pin(page_);
    if (page_) page_->put_visible(selected_);
  }

  Name page_name_;
  Link<qxPlugin> page_;
  BOOL selected_ = FALSE;
  BOOL has_close_ = FALSE;
  Name close_style_;
  POINT close_offset_{};
  SIZE close_size_{};
  // Kept apart from the tab's own state, so that the box can look pressed while the tab does not.
  qxStateMask close_state_ = qxStateNormal;
};

}  // namespace

qxPlugin* MakeTabButton() { return MakeControl<TabButton>(); }

}  // namespace qx
