#include "qx/controls/group_panel.h"

#include <optional>

#include "controls/factory.h"
#include "controls/state_pair.h"
#include "core/plugin/control.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Property<&qxGroupPanel::get_headstate, &qxGroupPanel::put_headstate>(L"headstate", 1),
    Property<&qxGroupPanel::get_headheight, &qxGroupPanel::put_headheight>(L"headheight", 2),
    Property<&qxGroupPanel::get_headstyle, &qxGroupPanel::put_headstyle>(L"headstyle", 3),
    BoolProperty<&qxGroupPanel::get_expand, &qxGroupPanel::put_expand>(L"expand", 4));
// clang-format on
constexpr qxDispatchMap kMap{&qxPluginDispatchMap, kMembers.data()};

class GroupPanel final : public Control<qxGroupPanel> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  qxStateMask QX_CALL get_headstate() override { return head_state_; }
  void QX_CALL put_headstate(qxStateMask value) override { head_state_ = value; }
  int QX_CALL get_headheight() override { return head_height_; }
  void QX_CALL put_headheight(int value) override { head_height_ = value; }
  const wchar_t* QX_CALL get_headstyle() override { return head_style_.c_str(); }
  void QX_CALL put_headstyle(const wchar_t* value) override { head_style_ = value; }
  BOOL QX_CALL get_expand() override { return get_height() != head_height_; }

  void QX_CALL put_expand(BOOL value) override {
    if (!value && !IsCollapsed()) expanded_height_ = get_height();
    collapsed_height_ = value ? std::nullopt : std::optional(head_height_);
    head_state_ = kOver.For(!value);
    put_pos_height(collapsed_height_.value_or(expanded_height_));
    Resize(nullptr);
  }

  int QX_CALL LoadAttributes() override {
    Bind(L"headstyle", head_style_, qxPropStyleName);
    Bind(L"headheight", head_height_);
    DeclareEvent<qxVarBool>(qxEventGroupPaneExpand, L"GroupPaneExpand");
    return 0;
  }

  int QX_CALL OnCreate() override {
    expanded_height_ = get_height();
    return 0;
  }

  int QX_CALL OnMouseIn(POINT* point) override { return Contains(Head(), point) ? ShowHead(kOver) : 0; }
  int QX_CALL OnMouseLeave(POINT*) override { return ShowHead(kNormal); }
  int QX_CALL OnMouseLDown(POINT* point) override { return Contains(Head(), point) ? ShowHead(kPress) : 0; }

  int QX_CALL OnMouseLUp(POINT* point) override {
    if (!Contains(Head(), point)) return 0;
    if (!kPress.Has(head_state_)) return ShowHead(kOver);
    const PluginPin pin(this);
    const bool collapse = !IsChecked(head_state_);
    put_expand(!collapse);
    Raise(qxEventGroupPaneExpand, collapse);
    Redraw();
    return 0;
  }

 private:
  void Draw(const Canvas& canvas) override {
    canvas.DrawStyle(get_style(), rect(), qxStateAll, get_text());
    canvas.DrawStyle(head_style_.c_str(), Head(), head_state_, get_text());
  }

  RECT Head() {
    RECT head = rect();
    head.bottom = head.top + head_height_;
    return head;
  }

  int ShowHead(const StatePair& states) {
    head_state_ = states.Like(head_state_);
    Redraw();
    return 0;
  }

  // get_expand alone is misled by a headheight that has changed since the panel collapsed.
  bool IsCollapsed() { return !get_expand() || get_pos_height() == collapsed_height_; }

  Name head_style_;
  int head_height_ = 0;
  qxStateMask head_state_ = qxStateNormal;
  int expanded_height_ = 0;
  std::optional<int> collapsed_height_;
};

}  // namespace

qxPlugin* MakeGroupPanel() { return MakeControl<GroupPanel>(); }

}  // namespace qx
