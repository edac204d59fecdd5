#include "qx/controls/menu_bar.h"

#include <optional>
#include <utility>
#include <vector>

#include "controls/factory.h"
#include "controls/overflow_menu.h"
#include "core/plugin/control.h"
#include "core/resource_lookup.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Property<&qxMenuBar::get_hmenu, &qxMenuBar::put_hmenu>(L"hmenu", 1),
    Property<&qxMenuBar::get_itemstyle, &qxMenuBar::put_itemstyle>(L"itemstyle", 2),
    Property<&qxMenuBar::get_itemfixleft, &qxMenuBar::put_itemfixleft>(L"itemfixleft", 3),
    Property<&qxMenuBar::get_itemfixright, &qxMenuBar::put_itemfixright>(L"itemfixright", 4),
    Property<&qxMenuBar::get_itemstartx, &qxMenuBar::put_itemstartx>(L"itemstartx", 5),
    Method<&qxMenuBar::Redraw>(L"Redraw", 0xE32),
    Method<&qxMenuBar::Resize>(L"Resize", 0xE33),
    Method<&qxMenuBar::RefreshMenuBar>(L"RefreshMenuBar", 6));
// clang-format on
constexpr qxDispatchMap kMap{&qxPluginDispatchMap, kMembers.data()};

constexpr wchar_t kOverflowText[] = L">>";
constexpr int kNoTitle = -1;

// A title's place in the list is its item's position in the menu.
struct qxMenuTitle {
  Name text;
  bool overflow = false;  // it stands for its item and all later ones
};

class MenuBar final : public Control<qxMenuBar> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  const wchar_t* QX_CALL get_itemstyle() override { return item_style_.c_str(); }
  void QX_CALL put_itemstyle(const wchar_t* value) override { item_style_ = value; }
  int QX_CALL get_itemfixleft() override { return fix_left_; }
  void QX_CALL put_itemfixleft(int value) override { fix_left_ = value; }
  int QX_CALL get_itemfixright() override { return fix_right_; }
  void QX_CALL put_itemfixright(int value) override { fix_right_ = value; }
  int QX_CALL get_itemstartx() override { return start_x_; }
  void QX_CALL put_itemstartx(int value) override { start_x_ = value; }
  HMENU QX_CALL get_hmenu() override { return menu_; }

  void QX_CALL put_hmenu(HMENU value) override {
    const HMENU old = std::exchange(menu_, value);
    if (old && old != value) Discard(old);
    if (!menu_) SetTitles({});
    RefreshMenuBar();
  }

  void QX_CALL RefreshMenuBar() override {
    if (IsMenu(menu_)) Guarded([this] { SetTitles(FitTitles()); });
  }

  int QX_CALL LoadAttributes() override {
    Bind(L"itemstyle", item_style_, qxPropStyleName);
    Bind(L"itemfixleft", fix_left_);
    Bind(L"itemfixright", fix_right_);
    Bind(L"itemstartx", start_x_);
    DeclareEvent<qxVarInt>(qxEventMenuPopup, L"MenuPopup");
    return 0;
  }

  int QX_CALL OnCreate() override {
    AddMessageFilter();
    return 0;
  }

  void QX_CALL Resize(const RECT* parent) override {
    const PluginPin pin(this);
    qxMenuBar::Resize(parent);
    RefreshMenuBar();
  }

  void QX_CALL Redraw() override {
    const RECT area = Intersection(rect(), ClientRect(get_hwnd()));
    if (IsEmpty(area) || !get_visible()) return;
    const ClientDc target(get_hwnd());
    const qxBackBuffer buffer(target.get(), area);
    if (!buffer) return;
    PatBlt(buffer.dc(), 0, 0, Width(area), Height(area), WHITENESS);
    Canvas::Of(buffer).DrawPlugin(*this);
    BitBlt(target.get(), area.left, area.top, Width(area), Height(area), buffer.dc(), 0, 0, SRCCOPY);
  }

  int QX_CALL OnMouseMove(POINT* point) override {
    const int title = point ? HitTestItem(*point) : kNoTitle;
    if (title != hot_) MakeHot(title, qxStateOver);
    return 0;
  }

  int QX_CALL OnMouseLeave(POINT*) override {
    if (hot_ != kNoTitle && !menu_open_) MakeHot(kNoTitle, qxStateNormal);
    return 0;
  }

  int QX_CALL OnMouseLDown(POINT*) override {
    if (hot_ == kNoTitle || menu_open_ || ended()) return 0;
    const PluginPin pin(this);
    looked_at_ = CursorPosition();
    MakeHot(hot_, qxStatePress);
    do {
      const FlagScope open(menu_open_);
      reopen_ = false;
      DropDown(hot_);
    } while (reopen_ && hot_ != kNoTitle && !ended());
    return OnMouseLeave(nullptr);
  }

  LRESULT QX_CALL FilterMessage(qxPlugin* source, HWND hwnd, UINT message, WPARAM wparam, LPARAM,
                                BOOL* proceed) override {
    if (proceed) *proceed = TRUE;
    if (source == this && hwnd == get_hwnd() && message == WM_ENTERIDLE) OnEnterIdle(wparam);
    return 0;
  }

 private:
  void OnEnded() noexcept override {
    if (tracked_) EndMenu();
  }

  int count() const { return titles_.size(); }
  qxStateMask StateOf(int title) const { return title == hot_ ? hot_state_ : qxStateNormal; }

  void MakeHot(int title, qxStateMask state) {
    hot_ = title;
    hot_state_ = state;
    Redraw();
  }

  int TitleWidth(qxStateMask state, const wchar_t* text) const {
    SIZE size{};
    qxStyleGroup* group = LookUp<qxStyleGroup>(item_style_.c_str());
    if (group && !IsEmpty(text)) group->MeasureText(state, text, &size);
    return size.cx + fix_left_ + fix_right_;
  }

  std::vector<qxMenuTitle> FitTitles() {
    std::vector<qxMenuTitle> titles;
    const int room = Width(rect());
    int x = start_x_;
    for (int i = 0, items = GetMenuItemCount(menu_); i < items; ++i) {
      const Name text = MenuItemText(menu_, i);
      const int width = TitleWidth(qxStateNormal, text.c_str());
      if (x + width > room) {
        if (x + TitleWidth(qxStateNormal, kOverflowText) > room && !titles.empty()) titles.pop_back();
        titles.push_back({Name(kOverflowText), true});
        break;
      }
      titles.push_back({text});
      x += width;
    }
    return titles;
  }

  // The title of an open menu stays pressed. If it did not, the cursor resting on it would count as
  // having slid there, and a MenuPopup handler that refreshes the bar would reopen the menu for ever.
  void SetTitles(std::vector<qxMenuTitle> titles) {
    titles_ = std::move(titles);
    if (!menu_open_ || hot_ >= count()) hot_ = kNoTitle;
  }

  // Shows each title's rectangle to `visit` until that returns true, and gives that title.
  int FindTitle(auto visit) {
    RECT place = rect();
    place.right = place.left + start_x_;
    for (int title = 0; title < count(); ++title) {
      place.left = place.right;
      place.right += TitleWidth(StateOf(title), titles_[title].text.c_str());
      if (visit(title, place)) return title;
    }
    return kNoTitle;
  }

  int HitTestItem(POINT point) {
    return FindTitle([point](int, const RECT& place) { return Contains(place, point); });
  }

  RECT GetItemRect(int wanted) {
    RECT found{};
    FindTitle([&](int title, const RECT& place) {
      if (title == wanted) found = place;
      return title == wanted;
    });
    return found;
  }

  void Draw(const Canvas& canvas) override {
    Control::Draw(canvas);
    canvas.DrawClipped(rect(), rect(), [this](const Canvas& bar) {
      FindTitle([&](int title, const RECT& place) {
        bar.DrawStyle(item_style_.c_str(), place, StateOf(title), titles_[title].text.c_str());
        return false;
      });
    });
  }

  // Returns when the menu has closed.
  void DropDown(int title) {
    const HMENU source = menu_;
    const bool overflow = titles_[title].overflow;
    const UniqueMenu copies = overflow ? BuildOverflowMenu(source, title) : nullptr;
    const HMENU popup = overflow ? copies.get() : GetSubMenu(source, title);
    if (!popup) return;
    const RECT place = GetItemRect(title);
    POINT corner{place.left, place.bottom};
    ClientToScreen(get_hwnd(), &corner);

    Raise(qxEventMenuPopup, reinterpret_cast<WPARAM>(popup));
    if (ended() || menu_ != source) return;
    tracked_ = source;
    TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, corner.x, corner.y, 0, get_hwnd(),
                   nullptr);
    tracked_ = nullptr;
    if (menu_ != source) DestroyMenu(source);
  }

  // A menu is not pulled from under the system's loop: DropDown destroys it when that has returned.
  void Discard(HMENU menu) {
    if (menu == tracked_) {
      EndMenu();
    } else {
      DestroyMenu(menu);
    }
  }

  // The menu loop keeps the mouse to itself, so the cursor is looked at whenever the loop rests. Only a
  // cursor that has moved can slide onto another title: a title that a press makes narrower moves the
  // boundary under one that rests, which would otherwise open the two menus in turn for ever.
  void OnEnterIdle(WPARAM loop) {
    const std::optional<POINT> cursor = loop == MSGF_MENU && menu_open_ ? CursorPosition() : std::nullopt;
    if (!cursor || (looked_at_ && cursor->x == looked_at_->x && cursor->y == looked_at_->y)) return;
    looked_at_ = cursor;
    const int title = HitTestItem(RelativeTo(WindowRect(get_hwnd()), *cursor));
    if (title == kNoTitle || title == hot_) return;
    reopen_ = true;
    EndMenu();
    MakeHot(title, qxStatePress);
  }

  Name item_style_;
  int fix_left_ = 0, fix_right_ = 0, start_x_ = 0;
  HMENU menu_ = nullptr;
  std::vector<qxMenuTitle> titles_;
  int hot_ = kNoTitle;  // the only title whose state is not normal
  qxStateMask hot_state_ = qxStateNormal;
  bool menu_open_ = false;   // from MenuPopup until the menu has closed
  bool reopen_ = false;      // it is being closed in order to open the hot title's
  HMENU tracked_ = nullptr;  // while the system's loop runs: the menu that the drop-down came from

  std::optional<POINT> looked_at_;  // the cursor, on the screen, at the press or the last idle
};

}  // namespace

qxPlugin* MakeMenuBar() { return MakeControl<MenuBar>(); }

}  // namespace qx
