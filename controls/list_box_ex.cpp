#include "qx/controls/list_box_ex.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "controls/factory.h"
#include "controls/layout_values.h"
#include "controls/scrolled_list.h"
#include "controls/shown_children.h"
#include "core/resource_lookup.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Property<&qxListBoxEx::get_itemstyle, &qxListBoxEx::put_itemstyle>(L"itemstyle", 1),
    Method<&qxListBoxEx::GetVertScrollBar>(L"GetVertScrollBar", 2),
    Method<&qxListBoxEx::GetHotItem>(L"GetHotItem", 3),
    Method<&qxListBoxEx::GetSelItem>(L"GetSelItem", 4),
    Method<&qxListBoxEx::GetPressItem>(L"GetPressItem", 5),
    Method<&qxListBoxEx::RefreshPane>(L"RefreshPane", 6));
// clang-format on
constexpr qxDispatchMap kMap{&qxPluginDispatchMap, kMembers.data()};

bool LiesWithin(const RECT& item, const RECT& list) {
  return item.top >= list.top && item.bottom <= list.bottom;
}

bool IsCut(const RECT& item, const RECT& list) {
  const auto crosses = [&](int edge) { return item.top < edge && edge < item.bottom; };
  return crosses(list.top) || crosses(list.bottom);
}

LPARAM AsValue(qxPlugin* plugin) { return reinterpret_cast<LPARAM>(plugin); }

class ListBoxEx final : public ScrolledList<qxListBoxEx> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  const wchar_t* QX_CALL get_itemstyle() override { return item_style_.c_str(); }
  void QX_CALL put_itemstyle(const wchar_t* value) override { item_style_ = value; }
  qxPlugin* QX_CALL GetHotItem() override { return hot_; }
  qxPlugin* QX_CALL GetSelItem() override { return selected_; }
  qxPlugin* QX_CALL GetPressItem() override { return pressed_; }
  void QX_CALL SetHotItem(qxPlugin* item) override { Appoint(hot_, item); }
  void QX_CALL SetSelItem(qxPlugin* item) override { Appoint(selected_, item); }
  void QX_CALL SetPressItem(qxPlugin* item) override { Appoint(pressed_, item); }

  int QX_CALL LoadAttributes() override {
    Bind(L"itemstyle", item_style_, qxPropStyleName);
    BindBar();
    DeclareEvent<qxVarObject, qxVarObject>(qxEventLbExSelChanged, L"LbExSelChanged");
    DeclareEvent<qxVarObject>(qxEventLbExDbClick, L"LbExDbClick");
    DeclareEvent<qxVarObject>(qxEventLbExHover, L"LbExHover");
    DeclareEvent<qxVarObject>(qxEventLbExRButtonDown, L"LbExRButtonDown");
    return 0;
  }

  int QX_CALL OnCreate() override {
    const PluginPin pin(this);
    AddMessageFilter();
    ScrolledList::OnCreate();
    RefreshPane();
    return 0;
  }

  void QX_CALL RefreshPane() override {
    if (awaits_bar()) return;
    const PluginPin pin(this);
    Guarded([this] {
      const RECT frame = rect();
      const Stack stack = StackItems(frame);
      if (!bar()) return;
      SetUpBar(stack, Height(frame));
      FitItemWidths(frame);
      Resize(nullptr);
    });
  }

  // Scrolling is done by resizing the children in a rectangle that has been moved up.
  void QX_CALL Resize(const RECT* parent_rect) override {
    const PluginPin pin(this);
    if (qxPlugin* parent = GetParent()) {
      RECT frame = rect();
      CalcLayoutRect({SpanOf(*this, kHorizontal), SpanOf(*this, kVertical)},
                     parent_rect ? *parent_rect : RectOf(*parent), frame);
      // Set first, so that those who hear of the change can see it.
      SetRect(&frame);
      Raise(qxEventRectChanged);
    }
    const RECT scrolled = Offset(rect(), {0, -ScrolledHeight()});
    Guarded([&] {
      ForEachLive(ChildrenOf(*this),
                  [&](qxPlugin& child) { child.Resize(&child == bar() ? nullptr : &scrolled); });
    });
  }

  // The items are the hot plug-ins of the window, not the list, so it watches the raw messages.
  LRESULT QX_CALL FilterMessage(qxPlugin* source, HWND, UINT message, WPARAM wparam, LPARAM lparam,
                                BOOL* proceed) override {
    if (proceed) *proceed = TRUE;
    if (source != this) return 0;
    const PluginPin pin(this);
    POINT point = PointOf(lparam);
    const bool inside = Contains(rect(), point);
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN)
      pressed_inside_ = inside;
    switch (message) {
      case WM_MOUSEMOVE: inside ? MoveInside(point) : MoveOutside(); break;
      case WM_LBUTTONDOWN: PressHot(); break;
      case WM_LBUTTONUP: SelectPressed(); break;
      case WM_LBUTTONDBLCLK: RaiseForHot(inside, qxEventLbExDbClick); break;
      case WM_RBUTTONDOWN: RaiseForHot(inside, qxEventLbExRButtonDown); break;
      case WM_MOUSEHOVER: RaiseForHot(inside, qxEventLbExHover); break;
      case WM_MOUSEWHEEL:
        if (pressed_inside_ && shown_bar())
          bar()->OnMouseWheel(static_cast<short>(LOWORD(wparam)), GET_WHEEL_DELTA_WPARAM(wparam), &point);
        break;
    }
    return 0;
  }

 private:
  // The items as they lie when the list is scrolled to the top.
  struct Stack {
    int count = 0;
    int in_view = 0;
    int64_t height = 0;
  };

  // For walks that call out. Hidden children are still in it.
  Snapshot Candidates() {
    Snapshot children = ChildrenOf(*this);
    std::erase(children, bar());
    return children;
  }

  // For walks that do not: the first item at or after that child.
  qxPlugin* ItemFrom(qxPlugin* child) {
    while (child && (child == bar() || !child->get_visible())) child = child->GetNextSibling();
    return child;
  }
  qxPlugin* FirstItem() { return ItemFrom(GetFirstChild()); }
  qxPlugin* NextItem(qxPlugin* item) { return ItemFrom(item->GetNextSibling()); }

  void Appoint(Link<qxPlugin>& role, qxPlugin* item) {
    if (!item || (item->GetParent() == this && item->get_visible())) role = LinkTo(item);
  }

  Stack StackItems(const RECT& frame) {
    Stack stack;
    ForEachShown(Candidates(), [&](qxPlugin& item, qxPlugin* previous) {
      item.put_pos_top(previous ? RectOf(*previous).bottom - frame.top : 0);
      item.put_pos_vertanchor(qxAnchorPixels);
      item.Resize(&frame);
      const RECT place = RectOf(item);
      ++stack.count;
      stack.in_view += LiesWithin(place, frame) || IsCut(place, frame);
      stack.height += Height(place);
    });
    return stack;
  }

  // One more than there are items lets the last of equal items be scrolled wholly into view. A last item
  // that is taller than those at the top needs a wider range.
  void SetUpBar(const Stack& stack, int room) {
    const bool overflows = stack.height > room;
    ShowBar(overflows);
    if (!overflows || !bar()) return;
    const int highest =
        std::max(stack.count + 1 - stack.in_view, ItemsToPass(stack.height - room, stack.count));
    if (bar()->get_pos() > highest) bar()->put_pos(highest);
    SetBarRange(highest + stack.in_view, stack.in_view);
  }

  // How many items must be scrolled past for the stack to end inside the list. Never the last as well:
  // one that is taller than the list shows its top.
  int ItemsToPass(int64_t excess, int count) {
    int passed = 0;
    for (qxPlugin* item = FirstItem(); item && excess > 0 && passed < count - 1; item = NextItem(item)) {
      excess -= Height(RectOf(*item));
      ++passed;
    }
    return passed;
  }

  void FitItemWidths(const RECT& frame) {
    const int bar_width = BarWidth();
    const int inset = shown_bar() ? frame.right - RectOf(*bar()).left : 0;
    ForEachShown(Candidates(), [&](qxPlugin& item, qxPlugin*) {
      LayoutSpan span = SpanOf(item, kHorizontal);
      const int64_t margin = span.start == qxCenter ? 0 : std::abs(int64_t{span.start});
      const int64_t width = int64_t{Width(frame)} - bar_width - margin;
      if (span.anchor == qxAnchorPixels) span.size = width;
      if (span.anchor == qxAnchorPercent && Width(frame) != 0) span.size = width * 100 / Width(frame);
      if (span.anchor == qxAnchorFarEdge) span.end = inset;
      SetSpan(item, kHorizontal, span);
      item.Resize(&frame);
    });
  }

  int ScrolledHeight() {
    int height = 0;
    int above = shown_bar() ? bar()->get_pos() : 0;
    for (qxPlugin* item = FirstItem(); item && above > 0; item = NextItem(item), --above)
      height += Height(RectOf(*item));
    return height;
  }

  void MoveOutside() {
    if (!hot_) return;
    hot_ = {};
    Redraw();
  }

  // Of items that overlap there, one that is not hot yet is preferred.
  void MoveInside(POINT point) {
    qxPlugin* found = nullptr;
    for (qxPlugin* item = FirstItem(); item && (!found || found == hot_); item = NextItem(item)) {
      if (Contains(RectOf(*item), point)) found = item;
    }
    if (found == hot_) return;
    hot_ = LinkTo(found);
    pressed_ = {};
    Redraw();
  }

  void PressHot() {
    pressed_ = hot_;
    if (pressed_) Redraw();
  }

  void SelectPressed() {
    const Link<qxPlugin> chosen = pressed_;
    if (!chosen) return;
    const PluginPin old_pin(selected_), new_pin(chosen);
    Raise(qxEventLbExSelChanged, AsValue(selected_), AsValue(chosen));
    if (chosen) selected_ = chosen;
    Redraw();
  }

  void RaiseForHot(bool inside, qxEventId event) {
    const PluginPin pin(hot_);
    if (inside && hot_) Raise(event, AsValue(hot_));
  }

  void Draw(const Canvas& canvas) override {
    RefreshPane();
    if (ended()) return;
    canvas.DrawStyle(get_style(), rect(), qxStateAll, get_text());
    if (!LookUp<qxStyleGroup>(item_style_.c_str())) return;
    for (qxPlugin* item = FirstItem(); item; item = NextItem(item))
      DrawItemBack(canvas, *item, qxStateNormal);
    if (selected_) DrawItemBack(canvas, *selected_, qxStateFocus);
    if (hot_) DrawItemBack(canvas, *hot_, pressed_ ? qxStatePress : qxStateOver);
  }

  void DrawItemBack(const Canvas& canvas, qxPlugin& item, qxStateMask state) {
    const RECT place = RectOf(item), frame = rect();
    const auto draw = [&](const Canvas& target) {
      target.DrawStyle(item_style_.c_str(), place, state, nullptr);
    };
    if (IsCut(place, frame)) {
      canvas.DrawClipped(place, frame, draw);
    } else if (LiesWithin(place, frame)) {
      draw(canvas);
    }
  }

  Name item_style_;
  Link<qxPlugin> hot_, pressed_, selected_;
  bool pressed_inside_ = false;  // the wheel is ours only after a press in the list
};

}  // namespace

qxPlugin* MakeListBoxEx() { return MakeControl<ListBoxEx>(); }

}  // namespace qx
