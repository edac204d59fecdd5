/*
 * Drives a list box and its linked scroll bar with mouse, wheel and script input, then checks the
 * events raised and the colours painted. Items in the style "states" paint their state as a
 * colour, so Shown can turn a state into the rectangle around the items that have it. The list and
 * the bar each keep a position, which is why some tests set or check both.
 */
#include "tests/support/host.h"

namespace qxtest {
namespace {

// Its item area is 50 high from y = 2, so it shows two items and a half.
class ListBox : public testing::Test {
 protected:
  void Fill(int count) {
    for (int i = 0; i < count; ++i) list->InsertItem(-1, std::to_wstring(i).c_str());
  }
  RECT Shown(qxStateMask state) { return host.Paint().BoundsOf(StateColor(state)); }

  // A negative left counts from the right edge: 100 - 12 puts the bar at x 88 to 98. Items
  // therefore end at 88 beside the bar and at 98 without it.
  Host host{{.controls = "<listbox name='l' style='red' itemstyle='states' itemheight='20' bordersize='2' "
                         "vertscrollbar='bar' width='100' height='54'>"
                         "<scrollbar name='bar' zorder='1' arrowheight='10' left='-12' top='2' width='10' "
                         "height='50'/></listbox>"}};
  // Members are initialised in order of declaration, so host must stay above both pointers.
  qxListBox* const list = host.Get<qxListBox>(L"l");
  qxScroll* const bar = host.Get<qxScroll>(L"bar");
};

TEST_F(ListBox, KeepsItemsByIndex) {
  EXPECT_EQ(host.Eval("l = $('l'); [l.InsertItem(-1, 'b'), l.InsertItem(0, 'a'), l.InsertItem(2, null), "
                      "l.InsertItem(4, 'x'), l.InsertItem(-2, 'x')]"),
            "0,0,2,-1,-1");
  // The settings belong to the item, not to its index: once "a" is removed, "b" answers at 0 with
  // 7 and 8. Two items then remain, so RemoveAt(2) fails.
  EXPECT_EQ(host.Eval("l.SetItemIconHeight(1, 7); l.SetItemIconWidth(1, 8); l.SetItemStyle(1, 'blue'); "
                      "l.SetItemHeight(9, 1);"
                      "[l.RemoveAt(0), l.RemoveAt(2), l.GetItemText(0), l.GetItemIconHeight(0), "
                      "l.GetItemIconWidth(0), l.GetItemHeight(9)]"),
            "1,0,b,7,8,0");
  EXPECT_EQ(host.Paint().BoundsOf(kBlue), (RECT{2, 2, 98, 22}));
  EXPECT_EQ(list->GetItemText(-1), nullptr);

  list->SetItemIcon(0, LoadIconW(nullptr, IDI_ERROR));
  EXPECT_NE(host.Pixel(6, 5), kBlue);
}

TEST_F(ListBox, ReportsTheItemUnderTheMouse) {
  Fill(2);
  host.Click(10, 30);
  EXPECT_EQ(Shown(qxStateOver), (RECT{2, 22, 98, 42}));
  host.Move(10, 10);
  EXPECT_EQ(Shown(qxStateFocus), (RECT{2, 22, 98, 42}));
  for (const UINT message : {WM_LBUTTONDOWN, WM_MOUSEHOVER, WM_RBUTTONDOWN, WM_LBUTTONDBLCLK})
    host.Mouse(message);
  list->SetCurSel(2);
  list->SetCurSel(1);
  EXPECT_EQ(host.TakeEvents(),
            "l.LbSelChanged(-1,1) l.LbSelChanged(1,0) l.LbHover(0,0) l.LbRButtonDown(0,0) "
            "l.LbLButtonDbClick(0,0) l.LbSelChanged(0,1)");

  // y = 50 is inside the list but below the last item, which ends at 42. No event comes, yet
  // neither item looks selected afterwards.
  host.Click(10, 50);
  EXPECT_EQ(host.TakeEvents(), "");
  EXPECT_EQ(Shown(qxStateNormal), (RECT{2, 2, 98, 42}));
}

TEST_F(ListBox, ScrollsByWholeItemsWithItsBar) {
  Fill(2);
  EXPECT_FALSE(bar->get_visible());
  Fill(8);
  EXPECT_EQ(std::tuple(bar->get_visible(), bar->get_maxpos(), bar->get_page()), std::tuple(TRUE, 10, 2));
  EXPECT_EQ(Shown(qxStateNormal), (RECT{2, 2, 88, 52}));

  // The arrow moves the top row from item 0 to 1 and two wheel notches move it to 3, so the click
  // at y = 30 hits item 4. After RemoveAt(9) the top row is item 2.
  host.Click(92, 48);
  host.Click(10, 10);
  host.Wheel(-240);
  host.Click(10, 30);
  list->RemoveAt(9);
  host.Click(10, 10);
  EXPECT_EQ(host.TakeEvents(),
            "bar.VScroll(2,1) l.LbSelChanged(-1,1) bar.VScroll(7,3) l.LbSelChanged(1,4) l.LbSelChanged(4,2)");

  for (const char* first : {"-2147483648", "2147483647"}) {
    host.Eval("$('l').VScroll(3, " + std::string(first) + ")");
    EXPECT_EQ(host.Pixel(10, 10) == kRed, first[0] != '-');
  }
  list->RemoveAll();
  EXPECT_EQ(std::pair(bar->get_visible(), bar->get_pos()), std::pair(FALSE, 3));
}

// The first item is selected before, and the second is chosen.
TEST_F(ListBox, SelectsOnlyAnItemThatTheHandlerHasLeft) {
  // Each deed runs inside the event of the click that moves the selection from 0 to 1. The
  // selection follows the chosen item: RemoveAt(0) brings it to 0, and InsertItem pushes it to 2,
  // where the row is cut at y = 52. If the item is gone nothing is selected, even when new items
  // take its place.
  const struct {
    const char* deed;
    RECT shown;
    const char* next;  // the event of selecting the first item again
  } cases[] = {{"l.RemoveAt(0)", {2, 2, 98, 22}, "l.LbSelChanged(0,0)"},
               {"l.RemoveAt(1)", {}, "l.LbSelChanged(-1,0)"},
               {"l.RemoveAll(); l.InsertItem(0, ''); l.InsertItem(0, '')", {}, "l.LbSelChanged(-1,0)"},
               {"l.InsertItem(0, '')", {2, 42, 88, 52}, "l.LbSelChanged(2,0)"}};
  for (const auto& [deed, shown, next] : cases) {
    list->RemoveAll();
    Fill(2);
    host.Eval("w_l_LbSelChanged = null");
    list->SetCurSel(0);
    host.Eval("w_l_LbSelChanged = function(l) { " + std::string(deed) + " }");
    host.Click(10, 30);
    // Under the mouse the item would show the state over instead of focus.
    host.Move(150, 80);
    EXPECT_EQ(Shown(qxStateFocus), shown) << deed;
    host.Eval("w_l_LbSelChanged = null");
    host.TakeEvents();
    list->SetCurSel(0);
    EXPECT_EQ(host.TakeEvents(), next) << deed;
  }
}

// 2.5 items show, so the page is two; at the end the last item must show whole.
TEST_F(ListBox, ScrollsTheLastItemWhollyIntoView) {
  Fill(10);
  list->SetItemStyle(9, L"blue");
  EXPECT_EQ(std::tuple(bar->get_maxpos(), bar->get_page()), std::tuple(10, 2));
  for (const bool by_wheel : {false, true}) {
    // Putting pos raises no event, so the list has to be taken back separately.
    host.Eval("$('l').VScroll(1, 0); $('bar').pos = 0");
    if (by_wheel) {
      host.Click(10, 10);
      host.Wheel(-120 * 20);
    } else {
      for (int i = 0; i < 12; ++i) host.Click(92, 48);
    }
    // 10 items less a page of 2 gives 8, which the 12 clicks and the 20 notches would both
    // overshoot.
    EXPECT_EQ(bar->get_pos(), 8) << by_wheel;
    EXPECT_EQ(host.Paint().BoundsOf(kBlue), (RECT{2, 22, 88, 42})) << by_wheel;
  }

  list->RemoveAll();
  Fill(2);
  list->SetItemHeight(1, 30);
  list->Resize(nullptr);
  EXPECT_EQ(std::tuple(bar->get_visible(), bar->get_maxpos(), bar->get_page()), std::tuple(TRUE, 2, 2))
      << "items that fill the list exactly leave nothing to scroll";
}

TEST_F(ListBox, OutlivesItsBarAndMayBeRemovedByItsOwnEvent) {
  Fill(5);
  host.window()->RemovePlugin(L"bar");
  EXPECT_EQ(list->GetVertScrollBar(), nullptr);
  host.Click(10, 10);
  host.Wheel(-120);
  EXPECT_EQ(Shown(qxStateOver), (RECT{2, 2, 98, 22}));

  host.on_event = [&](auto...) { host.window()->RemovePlugin(L"l"); };
  list->SetCurSel(1);
  EXPECT_EQ(host.Pixel(10, 10), kWhite);
}

TEST(ListBoxBar, MustBeAScrollBar) {
  Host host({.controls = "<listbox name='l' vertscrollbar='b'><button name='b'/></listbox>"});
  // An empty list hides its scroll bar, so a button that stays visible was not taken for one.
  EXPECT_EQ(host.Get<qxListBox>(L"l")->GetVertScrollBar(), nullptr);
  EXPECT_TRUE(host.Get(L"b")->get_visible());
}

}  // namespace
}  // namespace qxtest
