#include "qx/controls/panel_node.h"

#include <algorithm>

#include "controls/factory.h"
#include "controls/toggle.h"
#include "core/plugin/control.h"
#include "core/plugin/tree.h"
#include "core/support/lock.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Method<&qxIMPanelNode::GetItemCount>(L"GetItemCount", 1),
    BoolMethod<&qxIMPanelNode::AppendItem>(L"AppendItem", 2),
    Method<&qxIMPanelNode::GetItem>(L"GetItem", 3),
    BoolMethod<&qxIMPanelNode::RemoveItem>(L"RemoveItem", 4),
    MethodOfBool<&qxIMPanelNode::Expand>(L"Expand", 5),
    BoolMethod<&qxIMPanelNode::IsExpand>(L"IsExpand", 6));
// clang-format on
constexpr qxDispatchMap kMap{&qxPluginDispatchMap, kMembers.data()};

// The two have the same parent.
void MoveAfter(qxPlugin& anchor, qxPlugin& plugin) {
  if (&plugin == &anchor) return;
  UnlinkFromSiblings(plugin);
  qxPlugin* next = anchor.GetNextSibling();
  plugin.SetPreSibling(&anchor);
  plugin.SetNextSibling(next);
  anchor.SetNextSibling(&plugin);
  if (next) {
    next->SetPreSibling(&plugin);
  } else {
    anchor.GetParent()->SetLastChild(&plugin);
  }
}

class PanelNode final : public Toggle<Control<qxIMPanelNode>> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  int QX_CALL GetItemCount() override { return LiveItems().size(); }

  BOOL QX_CALL AppendItem(qxPlugin* item) override {
    if (!item || item == this) return FALSE;
    const qxAutoLock lock;
    if (!GetParent() || item->GetParent() != GetParent()) return FALSE;
    // Only the last item matters here, and sweeping them all would make filling a node quadratic.
    while (!items_.empty() && !items_.back()) items_.pop_back();
    qxPlugin* last = items_.empty() ? this : items_.back().get();
    return Guarded([&] {
      items_.push_back(LinkTo(item));
      MoveAfter(*last, *item);
      return true;
    });
  }

  qxPlugin* QX_CALL GetItem(int index) override {
    return index >= 0 && index < GetItemCount() ? items_[index].get() : nullptr;
  }

  BOOL QX_CALL RemoveItem(const wchar_t* name) override {
    if (!name) return FALSE;
    const auto named = [name](qxPlugin* item) { return View(item->get_name()) == name; };
    const auto found = std::ranges::find_if(LiveItems(), named);
    if (found == items_.end()) return FALSE;
    items_.erase(found);
    return TRUE;
  }

  void QX_CALL Expand(BOOL show) override {
    const PluginPin pin(this);
    Guarded([&] { ForEachLive(Snapshot(items_), [show](qxPlugin& item) { item.put_visible(show); }); });
    expanded_ = show;
    Raise(qxEventImpExpand, show);
  }

  BOOL QX_CALL IsExpand() override { return expanded_; }

  int QX_CALL LoadAttributes() override {
    DeclareEvent<qxVarBool>(qxEventImpExpand, L"ImpExpand");
    return 0;
  }

 private:
  void OnEnded() noexcept override { items_.clear(); }
  void OnToggled(bool checked) override { Expand(checked); }

  Snapshot& LiveItems() {
    std::erase(items_, nullptr);
    return items_;
  }

  Snapshot items_;
  BOOL expanded_ = FALSE;
};

}  // namespace

qxPlugin* MakePanelNode() { return MakeControl<PanelNode>(); }

}  // namespace qx
