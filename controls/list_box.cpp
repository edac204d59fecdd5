#include "qx/controls/list_box.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/factory.h"
#include "controls/scrolled_list.h"

namespace qx {
namespace {

constexpr int kNoItem = -1;

struct qxListItem {
  int height = 0;
  int icon_x = 0, icon_y = 0, icon_width = 0, icon_height = 0;
  HICON icon = nullptr;
  std::wstring text, style;
};

class ListBox final : public ScrolledList<qxListBox> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override;

  int QX_CALL GetItemHeight(int index) override { return Get(index, &qxListItem::height); }
  void QX_CALL SetItemHeight(int index, int value) override { Set(index, &qxListItem::height, value); }
  int QX_CALL GetItemIconX(int index) override { return Get(index, &qxListItem::icon_x); }
  void QX_CALL SetItemIconX(int index, int value) override { Set(index, &qxListItem::icon_x, value); }
  int QX_CALL GetItemIconY(int index) override { return Get(index, &qxListItem::icon_y); }
  void QX_CALL SetItemIconY(int index, int value) override { Set(index, &qxListItem::icon_y, value); }
  int QX_CALL GetItemIconWidth(int index) override { return Get(index, &qxListItem::icon_width); }
  void QX_CALL SetItemIconWidth(int index, int value) override { Set(index, &qxListItem::icon_width, value); }
  int QX_CALL GetItemIconHeight(int index) override { return Get(index, &qxListItem::icon_height); }
  void QX_CALL SetItemIconHeight(int index, int value) override {
    Set(index, &qxListItem::icon_height, value);
  }
  HICON QX_CALL GetItemIcon(int index) override { return Get(index, &qxListItem::icon); }
  void QX_CALL SetItemIcon(int index, HICON value) override { Set(index, &qxListItem::icon, value); }
  const wchar_t* QX_CALL GetItemText(int index) override { return GetText(index, &qxListItem::text); }
  void QX_CALL SetItemText(int index, const wchar_t* value) override {
    SetText(index, &qxListItem::text, value);
  }
  const wchar_t* QX_CALL GetItemStyle(int index) override { return GetText(index, &qxListItem::style); }
  void QX_CALL SetItemStyle(int index, const wchar_t* value) override {
    SetText(index, &qxListItem::style, value);
  }

  int QX_CALL InsertItem(int index, const wchar_t* text) override {
    if (index == kNoItem) index = count();
    if (index < 0 || index > count() || !Guarded([&] { return CreateItem(index, text); })) return kNoItem;
    Renumber([index](int old) { return old >= index ? old + 1 : old; });
    RecalcRange();
    return index;
  }

  int QX_CALL RemoveAt(int index) override {
    if (!GetItemAt(index)) return 0;
    first_ = std::max(first_, 1) - 1;
    items_.erase(items_.begin() + index);
    Renumber([index](int old) { return old == index ? kNoItem : old > index ? old - 1 : old; });
    RecalcRange();
    return 1;
  }

  int QX_CALL RemoveAll() override {
    Clear();
    ShowBar(false);
    return 0;
  }

  void QX_CALL SetCurSel(int index) override {
    const PluginPin pin(this);
    if (GetItemAt(index)) Select(index);
  }

  int QX_CALL VScroll(int action, int position) {
    if (action < qxScrollLineBack || action > qxScrollWheelForward) return 0;
    const PluginPin pin(this);
    first_ = position;
    RecalcRange();
    Redraw();
    return 0;
  }

  int QX_CALL LoadAttributes() override {
    Bind(L"itemheight", defaults_.height);
    Bind(L"itemstyle", item_style_, qxPropStyleName);
    Bind(L"itemiconx", defaults_.icon_x);
    Bind(L"itemicony", defaults_.icon_y);
    Bind(L"itemiconwidth", defaults_.icon_width);
    Bind(L"itemiconheight", defaults_.icon_height);
    Bind(L"bordersize", border_);
    BindBar();
    DeclareEvent<qxVarInt, qxVarInt>(qxEventLbSelChanged, L"LbSelChanged");
    DeclareEvent<qxVarInt, qxVarInt>(qxEventLbHover, L"LbHover");
    DeclareEvent<qxVarInt, qxVarInt>(qxEventLbRButtonDown, L"LbRButtonDown");
    DeclareEvent<qxVarInt, qxVarInt>(qxEventLbLButtonDbClick, L"LbLButtonDbClick");
    return 0;
  }

  void QX_CALL Resize(const RECT* parent) override {
    const PluginPin pin(this);
    Control::Resize(parent);
    RecalcRange();
  }

  LRESULT QX_CALL FilterMessage(qxPlugin* source, HWND hwnd, UINT message, WPARAM action, LPARAM position,
                                BOOL*) override {
    if (message == qxEventVScroll && source && source == bar() && hwnd == get_hwnd())
      VScroll(action, position);
    return 0;
  }

  int QX_CALL OnMouseMove(POINT* point) override {
    int under_mouse = kNoItem;
    ForEachPlaced(ItemArea(), [&](int index, const RECT& place) {
      if (under_mouse == kNoItem && Contains(place, point)) under_mouse = index;
    });
    return SetHot(under_mouse);
  }

  int QX_CALL OnMouseLDown(POINT*) override {
    const PluginPin pin(this);
    if (hot_ == kNoItem) {
      selected_ = kNoItem;
    } else {
      Select(hot_);
    }
    Redraw();
    return 0;
  }

  int QX_CALL OnMouseLeave(POINT*) override { return SetHot(kNoItem); }
  int QX_CALL OnMouseHover(POINT*) override { return RaiseForHot(qxEventLbHover); }
  int QX_CALL OnMouseRDown(POINT*) override { return RaiseForHot(qxEventLbRButtonDown); }
  int QX_CALL OnMouseDbClick(POINT*) override { return RaiseForHot(qxEventLbLButtonDbClick); }
  int QX_CALL OnMouseWheel(int keys, int delta, POINT* point) override {
    return shown_bar() ? bar()->OnMouseWheel(keys, delta, point) : 0;
  }

 private:
  // An item that is about to be selected, while the handlers of that news may move or remove it. They may
  // also select another, so there can be several.
  struct Choice {
    int index;
    Choice* outer;
  };

  int count() const { return items_.size(); }
  qxListItem* GetItemAt(int index) const {
    return index >= 0 && index < count() ? items_[index].get() : nullptr;
  }
  RECT ItemArea() { return Inset(rect(), {border_, border_, border_, border_}); }

  template <class T>
  T Get(int index, T qxListItem::*field) const {
    return GetItemAt(index) ? GetItemAt(index)->*field : T();
  }
  template <class T>
  void Set(int index, T qxListItem::*field, T value) {
    if (qxListItem* item = GetItemAt(index)) item->*field = value;
  }
  const wchar_t* GetText(int index, std::wstring qxListItem::*field) const {
    return GetItemAt(index) ? (GetItemAt(index)->*field).c_str() : nullptr;
  }
  void SetText(int index, std::wstring qxListItem::*field, const wchar_t* text) {
    if (qxListItem* item = GetItemAt(index)) Assign(item->*field, text);
  }

  bool CreateItem(int index, const wchar_t* text) {
    auto item = std::make_unique<qxListItem>(defaults_);
    item->text = View(text);
    item->style = item_style_.c_str();
    items_.insert(items_.begin() + index, std::move(item));
    return true;
  }

  // Keeps the indexes that stand for items with their items.
  void Renumber(auto new_index) {
    hot_ = new_index(hot_);
    selected_ = new_index(selected_);
    for (Choice* choice = choice_; choice; choice = choice->outer) choice->index = new_index(choice->index);
  }

  void Clear() {
    items_.clear();
    Renumber([](int) { return kNoItem; });
    first_ = last_ = 0;
  }
  void OnEnded() noexcept override { Clear(); }

  // The page counts only whole items, at least one, so that the bar's end shows the last item whole.
  void RecalcRange() {
    const int room = Height(ItemArea());
    int64_t filled = 0;
    for (last_ = std::max(first_, 0); last_ < count(); ++last_) {
      filled += items_[last_]->height;
      if (filled < room) continue;
      const int whole = last_ - first_ + (filled == room);
      SetBarRange(count(), std::max(whole, 1));
      return ShowBar(true);
    }
    last_ = count();
    if (first_ == 0) ShowBar(false);
  }

  // Visits the items in view, which must not change meanwhile.
  void ForEachPlaced(const RECT& area, auto visit) {
    RECT place = area;
    for (int index = std::max(first_, 0); index <= last_ && index < count(); ++index) {
      place.bottom = place.top + items_[index]->height;
      visit(index, place);
      place.top = place.bottom;
    }
  }

  void Draw(const Canvas& canvas) override {
    Control::Draw(canvas);
    RECT area = ItemArea();
    area.right -= BarWidth();
    canvas.DrawClipped(rect(), ItemArea(), [&](const Canvas& inside) {
      ForEachPlaced(area, [&](int index, const RECT& place) { DrawItem(inside, index, place); });
    });
  }

  void DrawItem(const Canvas& canvas, int index, const RECT& place) const {
    const qxListItem& item = *items_[index];
    const qxStateMask state = index == hot_ ? qxStateOver : index == selected_ ? qxStateFocus : qxStateNormal;
    canvas.DrawStyle(item.style.c_str(), place, state, item.text.c_str());
    if (!item.icon) return;
    const RECT box = canvas.ToBuffer(place);
    DrawIconEx(canvas.dc, box.left + item.icon_x, box.top + item.icon_y, item.icon, item.icon_width,
               item.icon_height, 0, nullptr, DI_NORMAL);
  }

  int SetHot(int index) {
    if (std::exchange(hot_, index) != index) Redraw();
    return 0;
  }

  int RaiseForHot(qxEventId event) {
    if (hot_ != kNoItem) Raise(event, hot_);
    return 0;
  }

  void Select(int index) {
    Choice choice{index, choice_};
    choice_ = &choice;
    Raise(qxEventLbSelChanged, selected_, index);
    choice_ = choice.outer;
    // A handler that removed the item leaves none selected, as a press beside the items does.
    selected_ = choice.index;
  }

  qxListItem defaults_;
  Name item_style_;
  int border_ = 0;

  // Each on the heap, so that a text that we gave out stays where it is.
  std::vector<std::unique_ptr<qxListItem>> items_;
  int hot_ = kNoItem, selected_ = kNoItem;
  Choice* choice_ = nullptr;
  int first_ = 0, last_ = 0;  // in view; either may lie outside the items
};

// clang-format off
constexpr auto kMembers = DispatchTable(
    Method<&qxListBox::Resize>(L"Resize", 0xE33),
    Method<&ListBox::VScroll>(L"VScroll", 1),
    Method<&qxListBox::InsertItem>(L"InsertItem", 2),
    Method<&qxListBox::RemoveAt>(L"RemoveAt", 3),
    Method<&qxListBox::RemoveAll>(L"RemoveAll", 4),
    Method<&qxListBox::GetItemHeight>(L"GetItemHeight", 5),
    Method<&qxListBox::SetItemHeight>(L"SetItemHeight", 6),
    Method<&qxListBox::GetItemIconX>(L"GetItemIconX", 7),
    Method<&qxListBox::SetItemIconX>(L"SetItemIconX", 8),
    Method<&qxListBox::GetItemIconY>(L"GetItemIconY", 9),
    Method<&qxListBox::SetItemIconY>(L"SetItemIconY", 10),
    Method<&qxListBox::GetItemIconWidth>(L"GetItemIconWidth", 11),
    Method<&qxListBox::SetItemIconWidth>(L"SetItemIconWidth", 12),
    Method<&qxListBox::GetItemIconHeight>(L"GetItemIconHeight", 20),
    Method<&qxListBox::SetItemIconHeight>(L"SetItemIconHeight", 21),
    Method<&qxListBox::GetItemIcon>(L"GetItemIcon", 13),
    Method<&qxListBox::SetItemIcon>(L"SetItemIcon", 14),
    Method<&qxListBox::GetItemText>(L"GetItemText", 15),
    Method<&qxListBox::SetItemText>(L"SetItemText", 16),
    Method<&qxListBox::GetItemStyle>(L"GetItemStyle", 17),
    Method<&qxListBox::SetItemStyle>(L"SetItemStyle", 18),
    Method<&qxListBox::GetVertScrollBar>(L"GetVertScrollBar", 19));
// clang-format on
constexpr qxDispatchMap kMap{&qxPluginDispatchMap, kMembers.data()};

const qxDispatchMap* ListBox::GetDispatchMap() { return &kMap; }

}  // namespace

qxPlugin* MakeListBox() { return MakeControl<ListBox>(); }

}  // namespace qx
