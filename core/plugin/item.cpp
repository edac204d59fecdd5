// The item's identity, state, links and layout.
#include "core/plugin/item.h"

#include <atomic>
#include <optional>
#include <utility>

#include "core/automation/invoke.h"
#include "core/plugin/tree.h"
#include "core/support/guarded.h"
#include "core/support/thread_slot.h"
#include "qx/controls/hwnd_obj.h"
#include "qx/window.h"

namespace qx {

HRESULT qxItemBase::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (!IsDispatchIid(iid)) return E_NOINTERFACE;
  *object = &plugin_;
  AddReference();
  return S_OK;
}

HRESULT qxItemBase::GetTypeInfoCount(UINT* count) {
  if (count) *count = 0;
  return S_OK;
}

HRESULT qxItemBase::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return S_OK;
}

HRESULT qxItemBase::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  return FindMemberIds(plugin_.GetDispatchMap(), names, count, ids);
}

HRESULT qxItemBase::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                           EXCEPINFO*, UINT*) {
  return InvokeMember(*this, &plugin_, plugin_.GetDispatchMap(), id, flags, params, result);
}

bool qxItemBase::IsA(qxObjectClass wanted) const {
  return wanted == qxClassPlugin || (wanted == qxClassWindow && PluginCast<qxWindow>(&plugin_));
}

void qxItemBase::Disown() {
  owns_plugin_ = false;
  End();
}

void qxItemBase::OnEnded() noexcept {
  if (!owns_plugin_) return;
  UnlinkFromSiblings(plugin_);
  parent_ = {};
  focus_ = FALSE;
  // A window still needs its children here, to end them.
  plugin_.SetItemBase(nullptr);
  first_child_ = last_child_ = {};
}

BOOL qxItemBase::get_visible() {
  qxPlugin* parent = parent_;
  return visible_ && !ended() && (!parent || parent->get_visible());
}

void qxItemBase::put_visible(BOOL visible) {
  if (ended()) return;
  const Pin pin(this);
  visible_ = visible;
  Guarded([&] { ShowChildHwnds(visible); });
  FireEvent(&plugin_, qxEventShowControl, visible, 0);
}

void qxItemBase::ShowChildHwnds(bool show) {
  ForEachLive(BreadthFirst(plugin_), [show](qxPlugin& plugin) {
    qxHwndObj* host = PluginCast<qxHwndObj>(&plugin, L"hwndobj");
    if (!host) host = PluginCast<qxHwndObj>(&plugin, L"edit");
    if (host && host->GetAttach() && (!show || host->get_visible())) {
      ShowWindow(host->GetAttach(), show ? SW_SHOWNORMAL : SW_HIDE);
    }
  });
}

void qxItemBase::SetFocusFlag(BOOL focus) {
  if (!focus || (!disable_ && !ended())) focus_ = focus;
}

qxStateMask qxItemBase::get_state() {
  const bool checked = state_ & qxStateCheckedGroup;
  if (disable_) return checked ? qxStateCheckedDisable : qxStateDisable;
  if (focus_ && state_ == qxStateNormal) return qxStateFocus;
  if (focus_ && state_ == qxStateChecked) return qxStateCheckedFocus;
  return state_;
}

void qxItemBase::put_state(qxStateMask state) {
  const bool derived = state == qxStateFocus || state == qxStateDisable || state == qxStateCheckedFocus ||
                       state == qxStateCheckedDisable;
  if (!derived) state_ = state;
}

void qxItemBase::GetRect(RECT* rect) {
  if (rect) *rect = rect_;
}

void qxItemBase::SetRect(const RECT* rect) {
  if (!rect) return;
  rect_ = *rect;
  ++resizes_;
  computed_from_ = layout_;
}

void qxItemBase::GetPosition(int* left, int* top, int* right, int* bottom, int* horzanchor, int* vertanchor,
                             int* width, int* height) {
  const auto copy = [](const LayoutSpan& span, int* start, int* end, int* anchor, int* size) {
    if (start) *start = span.start;
    if (end) *end = span.end;
    if (anchor) *anchor = span.anchor;
    if (size) *size = span.size;
  };
  copy(layout_.horizontal, left, right, horzanchor, width);
  copy(layout_.vertical, top, bottom, vertanchor, height);
}

void qxItemBase::SetPosition(int left, int top, int right, int bottom, int horzanchor, int vertanchor,
                             int width, int height) {
  layout_ = {{left, right, horzanchor, width}, {top, bottom, vertanchor, height}};
}

void qxItemBase::Resize(const RECT* parent_rect) {
  const Pin pin(this);
  // An override that has placed some of the children already has opened the pass for both.
  std::optional<ResizePass> pass;
  if (!std::exchange(pass_awaits_item_, false)) pass.emplace(this, false);
  ++resizes_;
  if (qxPlugin* parent = parent_) {
    RECT frame{};
    if (parent_rect) {
      frame = *parent_rect;
    } else {
      parent->GetRect(&frame);
    }
    CalcLayoutRect(layout_, frame, rect_);
    computed_from_ = layout_;
    FireEvent(&plugin_, qxEventRectChanged, 0, 0);
  }
  Guarded([&] { ForEachLive(ChildrenOf(plugin_), [](qxPlugin& child) { PlaceChild(child, nullptr); }); });
}

namespace {
// Threads resize windows of their own side by side.
std::atomic<unsigned> g_last_pass;

// How deeply placements are nested on this thread, and whether one has been refused for that since
// the outermost began. Another thread's say nothing of this one's stack.
const ThreadSlot<int> t_placing;
const ThreadSlot<bool> t_refusing;
// How many panes have been placed again inside the placing again of another, since the outermost placement
// began, because a handler changed them as it heard of their placement. One that does so each time would
// double the work at each split nested in a pane, for each is placed by its splitter and by its parent;
// panes side by side, each changed once, are each placed again freely.
const ThreadSlot<int> t_placed_again;
const ThreadSlot<int> t_placing_again;

class Placing : Scoped {
 public:
  Placing() { t_placing.set(t_placing.get() + 1); }
  ~Placing() {
    t_placing.set(t_placing.get() - 1);
    if (t_placing.get() > 0) return;
    t_refusing.set(false);
    t_placed_again.set(0);
  }
};

class PlacingAgain : Scoped {
 public:
  explicit PlacingAgain(bool again) : again_(again) {
    if (again_) t_placing_again.set(t_placing_again.get() + 1);
  }
  ~PlacingAgain() {
    if (again_) t_placing_again.set(t_placing_again.get() - 1);
  }

 private:
  const bool again_;
};

// Whether a pane that its own Resize left changed may be placed again.
bool MayPlaceAgain() {
  if (t_placing_again.get() == 0) return true;
  const int placed = t_placed_again.get();
  t_placed_again.set(placed + 1);
  return placed < kMaxPlacing;
}

// The bound alone limits depth, not breadth: a handler that resizes the window whenever a pane near the
// bound is placed would have each level place the chain anew, more than once. So once a placement has
// been refused, every other is until the outermost has returned, as with events.
bool MayPlace() {
  if (t_placing.get() >= kMaxPlacing) t_refusing.set(true);
  return !t_refusing.get();
}
}  // namespace

qxItemBase::ResizePass::ResizePass(qxItemBase* item, bool resize_follows) : item_(item), pin_(item) {
  if (!item_) return;
  before_ = std::exchange(item_->pass_, 0);
  before_awaits_item_ = std::exchange(item_->pass_awaits_item_, resize_follows);
  while (!item_->pass_) item_->pass_ = ++g_last_pass;
}

qxItemBase::ResizePass::~ResizePass() {
  if (!item_) return;
  item_->pass_ = before_;
  item_->pass_awaits_item_ = before_awaits_item_;
}

// A handler may have changed values anywhere below since they were placed, and placing the top of the
// subtree again is what would carry the change down. The tree's bound limits the recursion.
bool qxItemBase::HoldPlaces(qxPlugin& root) {
  for (qxPlugin* child = root.GetFirstChild(); child; child = child->GetNextSibling()) {
    const qxItemBase* item = ItemOf(child);
    if ((item && !item->HasItsRect()) || !HoldPlaces(*child)) return false;
  }
  return true;
}

bool qxItemBase::IsPlaced(unsigned pass, const RECT& frame) const {
  return placed_.pass == pass && placed_.resizes == resizes_ && EqualRect(&placed_.frame, &frame) &&
         HasItsRect() && HoldPlaces(plugin_);
}

void PlaceChild(qxPlugin& child, const RECT* parent_rect) {
  if (!MayPlace()) return;
  const Placing placing;
  const PluginPin pin(&child);  // its record is written after its handlers have run
  qxItemBase* item = ItemOf(&child);
  qxPlugin* parent = item ? item->parent_.get() : nullptr;
  const qxItemBase* parent_item = ItemOf(parent);
  const unsigned pass = parent_item ? parent_item->pass_ : 0;
  if (!pass) return child.Resize(parent_rect);
  // The frame is taken before the Resize, whose handlers may change it; the values are kept by the Resize
  // as it computes the rectangle from them, so that a splitter's own, which it writes first, count.
  const RECT frame = parent_rect ? *parent_rect : RectOf(*parent);
  if (item->IsPlaced(pass, frame)) return;
  const bool again = item->placed_.pass == pass && item->placed_.left_changed;
  if (again && !MayPlaceAgain()) return;
  const PlacingAgain placing_again(again);
  const unsigned resizes = item->resizes_;
  child.Resize(parent_rect);
  if (item->parent_.get() != parent) return;
  if (item->resizes_ == resizes + 1) {
    item->placed_ = {pass, resizes + 1, frame, !item->HoldsPlace()};
  } else if (item->placed_.pass != pass || item->placed_.resizes != item->resizes_) {
    // Resized again meanwhile, by a handler say, and not through a placement of this pass that still
    // holds: it is to be placed again, as one that a handler changed.
    item->placed_ = {pass, resizes + 1, frame, true};
  }
}

void qxItemBase::PlacedFrom(qxPlugin& source) {
  const qxItemBase* item = ItemOf(&source);
  if (!item) return;
  // Not where it stays: changed since it was placed, or to be placed again in the pass under way.
  const qxItemBase* parent = ItemOf(item->parent_);
  const bool placed_again =
      parent && parent->pass_ && item->placed_.pass == parent->pass_ && item->placed_.left_changed;
  if (placed_again || !item->HoldsPlace()) ++resizes_;
}

// No tree links a plug-in to itself or to an ancestor, and the first walk to reach such a link would
// go round for ever. A plug-in of ours is linked only where its parent link has placed it already: depth
// is counted through the parent links, so one hung below by a child link alone could go any depth. Where
// it is placed, SetParent has counted all of its levels, so a child link to it needs no count of its own.
void qxItemBase::Relink(TreeLink& link, qxPlugin* target, qxPlugin* target_parent) const {
  if (ended()) {
    link = {};
  } else if (!target || (target != &plugin_ && (ItemOf(target) ? target->GetParent() == target_parent
                                                               : CanPlace(*target, target_parent)))) {
    link = TreeLink(target);
  }
}

// A child that its parent's child links no longer reach still hangs from it, and still counts: were it
// not counted, a subtree could be hung with its lower part hidden, and then take its events past the
// limit, hung in turn below another. Plug-ins without an item keep no parent links of ours, and count as
// the child links reach them.
void qxItemBase::SetParent(qxPlugin* parent) {
  const TreeLink link(parent);  // null for a parent that has ended
  if (ended() || !link || parent_) return;
  const int room = RoomUnder(parent, &plugin_);
  if (levels_ > room || !FitsIn(plugin_, room)) return;
  // One whose parent has ended may still be chained to its former siblings.
  UnlinkFromSiblings(plugin_);
  qxPlugin* last = parent->GetLastChild();
  parent_ = link;
  previous_ = TreeLink(last);
  if (last) {
    last->SetNextSibling(&plugin_);
  } else {
    parent->SetFirstChild(&plugin_);
  }
  parent->SetLastChild(&plugin_);
  CountLevelsAbove();
}

void qxItemBase::CountLevelsAbove() const {
  int levels = levels_;
  for (qxItemBase* above = ItemOf(parent_); above && above->levels_ <= levels;
       above = ItemOf(above->parent_)) {
    above->levels_ = ++levels;
  }
}

int qxItemBase::GetChildCount() {
  int count = 0;
  for (qxPlugin* child = first_child_; child; child = child->GetNextSibling()) ++count;
  return count;
}

}  // namespace qx
