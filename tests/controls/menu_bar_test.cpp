/*
 * Exercises a menu bar with real Win32 popup menus, whose modal loop does not return until the
 * menu closes. Steps inside that loop therefore run from the host's message hook: Open presses a
 * title, acts each time the menu goes idle and finally ends it. MenuAt builds on Open to describe
 * the menu that a title drops. The bar reports each menu through MenuPopup before it opens, and
 * the tests compare those events, the painted titles and the lifetime of the menu handles.
 */
#include "tests/support/host.h"

namespace qxtest {
namespace {

// The style "states" has no text, so each title is 30 wide, and the first starts at 15.
SkinSource BarSkin(int width = 150) {
  return {.controls =
              "<menubar name='m' style='green' itemstyle='states' itemfixleft='10' itemfixright='20' "
              "itemstartx='5' left='10' top='10' height='20' width='" +
              std::to_string(width) + "'/>",
          .script = "function w_m_MenuPopup(bar, menu) { host.log(menu); }"};
}
constexpr int TitleX(int title) { return 15 + 30 * title; }

void AppendSubMenu(HMENU menu, HMENU sub_menu, const wchar_t* text) {
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub_menu), text);
}

// Gives the bar the titles AAAA, BBBB and CCCC, over the commands 100, 101 and 102.
HMENU GiveMenu(Host& host) {
  const HMENU menu = CreateMenu();
  for (int i = 0; i < 3; ++i) {
    const HMENU sub_menu = CreatePopupMenu();
    AppendMenuW(sub_menu, MF_STRING, 100 + i, L"go");
    AppendSubMenu(menu, sub_menu, std::wstring(4, L'A' + i).c_str());
  }
  host.Eval("$('m').hmenu = " + Number(menu));
  return menu;
}

// Presses at x, and takes the next step each time that a menu waits for input. After the last it closes.
void Open(Host& host, int x, std::vector<std::function<void()>> steps = {}) {
  size_t next = 0;
  // Windows sends WM_ENTERIDLE when the menu loop finds its queue empty. The posted WM_NULL wakes
  // the loop so that it goes idle again and the next step gets its turn. An empty step thus gives
  // the bar one more pass to react.
  host.on_message = [&](UINT message, WPARAM, LPARAM) {
    if (message != WM_ENTERIDLE) return std::nullopt;
    if (next < steps.size()) {
      steps[next++]();
    } else {
      EndMenu();
    }
    PostMessageW(host.hwnd(), WM_NULL, 0, 0);
    return std::nullopt;
  };
  host.Click(x, 15);
  // The hook refers to locals of this call, so it must not outlive it.
  host.on_message = {};
  EXPECT_EQ(next, steps.size());
}

// Writes items as text:id, with + for checked, ! for grayed and - for a separator, and puts a
// submenu in brackets, as in "go:102 - twin:102+ more(off:8!)". Flags are read only where there is
// no submenu, because GetMenuState otherwise returns the item count in the high byte, and a count
// of 8 would look like MF_SEPARATOR.
std::string Describe(HMENU menu) {
  std::string description;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[20] = {};
    GetMenuStringW(menu, i, text, std::size(text), MF_BYPOSITION);
    const UINT state = GetMenuState(menu, i, MF_BYPOSITION);
    description += (i ? " " : "") + Utf8(text);
    if (const HMENU sub_menu = GetSubMenu(menu, i)) {
      description += '(' + Describe(sub_menu) + ')';
    } else {
      description += state & MF_SEPARATOR ? "-" : ':' + std::to_string(GetMenuItemID(menu, i));
      description += state & MF_CHECKED ? "+" : (state & (MF_GRAYED | MF_SEPARATOR)) == MF_GRAYED ? "!" : "";
    }
  }
  return description;
}

// What a press at x drops down.
std::string MenuAt(Host& host, int x) {
  std::string description;
  // The description is made during the event because an overflow menu no longer exists once Open
  // returns.
  host.on_event = [&](qxPlugin*, const qxEventParam& event) {
    if (event.id == qxEventMenuPopup) description = Describe(reinterpret_cast<HMENU>(event.value1));
  };
  Open(host, x);
  host.on_event = {};
  return description;
}

TEST(MenuBar, HighlightsTheTitleUnderTheMouse) {
  Host host(BarSkin());
  EXPECT_EQ(host.Eval("var m = $('m'); [m.hmenu, m.itemstyle, m.itemfixleft, m.itemfixright, m.itemstartx]"),
            "0,states,10,20,5");
  GiveMenu(host);
  EXPECT_EQ(host.Paint().BoundsOf(StateColor(qxStateNormal)), (RECT{15, 10, 105, 30}));
  host.Move(TitleX(1), 15);
  EXPECT_EQ(ShownPixel(host.hwnd(), TitleX(1), 15), StateColor(qxStateOver));
  EXPECT_EQ(host.Paint().BoundsOf(StateColor(qxStateOver)), (RECT{45, 10, 75, 30}));
  // TitleX(3) is 105, inside the bar but just past its last title; 190 is outside the bar.
  for (const int away : {TitleX(3), 190}) {
    host.Move(TitleX(1), 15);
    host.Move(away, 15);
    EXPECT_EQ(ShownPixel(host.hwnd(), TitleX(1), 15), StateColor(qxStateNormal));
  }
}

TEST(MenuBar, RepaintsItselfOverWhiteUnlessHidden) {
  SkinSource skin = BarSkin();
  skin.window = "width='200' height='100' style='blue'";
  Host host(skin);
  host.Eval("$('m').style = ''; W().Redraw(); $('m').visible = false; $('m').Redraw()");
  EXPECT_EQ(ShownPixel(host.hwnd(), 10, 10), kBlue);
  host.Eval("$('m').visible = true; $('m').Redraw()");
  EXPECT_EQ(ShownPixel(host.hwnd(), 10, 10), kWhite);
  EXPECT_EQ(ShownPixel(host.hwnd(), 9, 10), kBlue);
}

TEST(MenuBar, SlidesBetweenMenusAndLeavesTheCommandToTheHost) {
  Host host(BarSkin());
  const HMENU menu = GiveMenu(host);
  const auto expect_pressed = [&](int title) {
    EXPECT_EQ(host.Paint().BoundsOf(StateColor(qxStatePress)),
              (RECT{TitleX(title), 10, TitleX(title + 1), 30}));
  };
  // Losing the mouse to the popup must not release the pressed title. The cursor then moves to the
  // third title, and the empty step after this one lets the bar change menus.
  const auto slide = [&] {
    host.Mouse(WM_MOUSELEAVE);
    expect_pressed(0);
    host.PlaceCursor(TitleX(2), 15);
  };
  const auto choose = [&] {
    expect_pressed(2);
    // The popup should hang from its title, at the bar's lower edge of y = 30; the tolerance of 4
    // leaves room for the menu's own border. Down selects the first item and Return chooses it.
    RECT item{};
    GetMenuItemRect(nullptr, GetSubMenu(menu, 2), 0, &item);
    MapWindowPoints(nullptr, host.hwnd(), reinterpret_cast<POINT*>(&item), 2);
    EXPECT_NEAR(item.left, TitleX(2), 4);
    EXPECT_NEAR(item.top, 30, 4);
    for (const UINT key : {VK_DOWN, VK_RETURN}) PostMessageW(host.hwnd(), WM_KEYDOWN, key, 1);
  };
  Open(host, TitleX(0), {slide, [] {}, choose});
  EXPECT_EQ(host.TakeLog(), Number(GetSubMenu(menu, 0)) + ' ' + Number(GetSubMenu(menu, 2)));
  EXPECT_EQ(host.Pixel(TitleX(2), 15), StateColor(qxStateNormal));
  // Starts zeroed, so a command that never arrives fails the comparison below.
  MSG command{};
  PeekMessageW(&command, host.hwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE);
  EXPECT_EQ(command.wParam, 102u);
}

TEST(MenuBar, GathersWhatDoesNotFit) {
  SIZE word{}, arrows{};
  Host host(BarSkin());
  GiveMenu(host);
  auto* label = static_cast<qxStyleGroup*>(qxGetResManager()->qxGetResObj(L"label", qxResStyleGroup));
  // Right edges of the titles, measured from the bar's left: each is its text plus the 1 + 3 of
  // fixed space set below. ends[i] is also where title i begins, so 10 + ends[last_title] presses
  // the first pixel of that title.
  int ends[4] = {5};
  for (int i = 0; i < 3; ++i) {
    label->MeasureText(qxStateNormal, std::wstring(4, L'A' + i).c_str(), &word);
    ends[i + 1] = ends[i] + word.cx + 4;
  }
  label->MeasureText(qxStateNormal, L">>", &arrows);
  host.Eval("var m = $('m'); m.itemstyle = 'label'; m.itemfixleft = 1; m.itemfixright = 3");

  // At ends[3] all titles fit, and one pixel less puts CCCC under a ">>" title. That title needs
  // arrows.cx + 4 itself, so when even this is a pixel short, it moves one place left and takes
  // BBBB too. At width 6 it gathers everything.
  const struct {
    int width, last_title;
    const char* menu;
  } cases[] = {{ends[3], 2, "go:102"},
               {ends[3] - 1, 2, "CCCC(go:102)"},
               {ends[2] + arrows.cx + 4, 2, "CCCC(go:102)"},
               {ends[2] + arrows.cx + 3, 1, "BBBB(go:101) CCCC(go:102)"},
               {6, 0, "AAAA(go:100) BBBB(go:101) CCCC(go:102)"}};
  for (const auto& [width, last_title, menu] : cases) {
    host.Eval("$('m').pos_width = " + std::to_string(width) + "; $('m').Resize(0)");
    EXPECT_EQ(MenuAt(host, 10 + ends[last_title]), menu) << width;
  }
}

TEST(MenuBar, TheOverflowMenuIsATemporaryCopy) {
  // Three titles need 5 + 90 = 95, one more than the bar has. Two titles and the ">>" title need
  // 95 as well, so only AAAA stays and the overflow begins at TitleX(1).
  Host host(BarSkin(94));
  const HMENU menu = GiveMenu(host), last = GetSubMenu(menu, 2), nested = CreatePopupMenu();
  AppendMenuW(last, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(last, MF_CHECKED, 102, L"twin");
  AppendMenuW(nested, MF_GRAYED, 8, L"off");
  AppendSubMenu(last, nested, L"more");
  AppendMenuW(menu, MF_STRING, 9, L"plain");
  EXPECT_EQ(MenuAt(host, TitleX(1)), "BBBB(go:101) CCCC(go:102 - twin:102+ more(off:8!)) plain()");
  // DestroyMenu also destroys submenus, so nested survives only if the overflow menu held a copy
  // of it.
  EXPECT_FALSE(IsMenu(reinterpret_cast<HMENU>(std::stoi(host.TakeLog()))));
  EXPECT_TRUE(IsMenu(nested));

  host.Eval("$('m').pos_width = 150; $('m').Resize(0)");
  EXPECT_EQ(MenuAt(host, TitleX(3)), "");
}

TEST(MenuBar, OwnsItsMenuUntilItEnds) {
  // Putting the same handle again keeps the menu, and putting another value destroys the old one.
  // Removing the bar does not destroy its menu, so DestroyMenu still succeeds on the second.
  Host host(BarSkin());
  const HMENU first = GiveMenu(host);
  host.Eval("$('m').hmenu = $('m').hmenu");
  EXPECT_EQ(MenuAt(host, TitleX(0)), "go:100");
  host.Eval("$('m').hmenu = 0");
  EXPECT_FALSE(IsMenu(first));
  EXPECT_EQ(host.Pixel(TitleX(0), 15), kGreen);

  const HMENU second = GiveMenu(host);
  host.window()->RemovePlugin(L"m");
  EXPECT_TRUE(DestroyMenu(second));
}

TEST(MenuBar, MayBeRebuiltWhileAMenuIsOpen) {
  SkinSource skin = BarSkin();
  skin.script = "function w_m_MenuPopup(bar) { bar.RefreshMenuBar(); }";
  Host host(skin);
  const HMENU menu = GiveMenu(host);
  host.PlaceCursor(TitleX(1), 15);
  // The bar is rebuilt by its own event, and the window is resized while the menu waits. A single
  // MenuPopup shows that neither opened the menu again.
  Open(host, TitleX(1), {[&] { host.SetSize(190, 90); }, [] {}});
  EXPECT_EQ(host.TakeEvents(), "m.MenuPopup(" + Number(GetSubMenu(menu, 1)) + ",0)");

  Open(host, TitleX(1), {[&] { host.Eval("$('m').hmenu = 0"); }});
  EXPECT_FALSE(IsMenu(menu));
  EXPECT_EQ(host.Pixel(TitleX(1), 15), kGreen);
}

TEST(MenuBar, MayEndBeforeOrInsideTheMenuLoop) {
  for (const Ending ending : kEndings) {
    // The three messages come before the menu loop, as the popup is about to show, and while it
    // waits for input. With a width of 94 the press opens the temporary overflow menu.
    for (const UINT trigger : {WM_PLUGINEVENT, UINT{WM_INITMENUPOPUP}, UINT{WM_ENTERIDLE}}) {
      Host host(BarSkin(94));
      const HMENU menu = GiveMenu(host);
      bool ended = false, waited = false;
      host.on_message = [&](UINT message, WPARAM, LPARAM lparam) {
        if (message == WM_PLUGINEVENT && reinterpret_cast<qxEventParam*>(lparam)->id != qxEventMenuPopup)
          return std::nullopt;
        // A menu that still waits after the end is closed here, so the test fails instead of
        // hanging. This must come before the next line, or the idle message that causes the end
        // would itself count as waiting.
        if (ended && message == WM_ENTERIDLE) waited = EndMenu();
        // The flag is set before End runs, so messages sent during End cannot start it a second
        // time.
        if (message == trigger && !std::exchange(ended, true)) host.End(ending, L"m");
        return std::nullopt;
      };
      host.Click(TitleX(1), 15);
      EXPECT_TRUE(ended);
      EXPECT_FALSE(waited) << "the menu stayed open after message " << trigger;
      EXPECT_TRUE(DestroyMenu(menu));
    }
  }
}

// A pressed title that is narrower moves the boundary with the next title under a cursor that rests near
// the end of the first: that must not count as a slide, or the two menus would take turns for ever.
TEST(MenuBar, ARestingCursorOpensOneMenuThoughThePressedTitleIsNarrower) {
  SkinSource skin = BarSkin(600);
  skin.window = "width='700' height='200' style='white'";
  skin.resources =
      "<vkfont><font name='big' height='24' fontface='Tahoma'/><font name='small' height='10' "
      "fontface='Tahoma'/></vkfont>";
  skin.styles =
      "<group name='shrinks'><text state='normal' font='big'/><text state='over' font='big'/><text "
      "state='press' font='small'/></group>";
  Host host(skin);
  const HMENU menu = GiveMenu(host);
  host.Eval("$('m').itemstyle = 'shrinks'; $('m').RefreshMenuBar()");
  auto* shrinks = static_cast<qxStyleGroup*>(qxGetResManager()->qxGetResObj(L"shrinks", qxResStyleGroup));
  SIZE normal{}, pressed{};
  shrinks->MeasureText(qxStateNormal, L"AAAA", &normal);
  shrinks->MeasureText(qxStatePress, L"AAAA", &pressed);
  ASSERT_GT(normal.cx, pressed.cx + 4);
  // The first title starts at 15 and is 30 wider than its text.
  const int resting = 45 + (normal.cx + pressed.cx) / 2, third = 15 + 2 * (normal.cx + 30) + 10;
  const std::string first_menu = Number(GetSubMenu(menu, 0));

  const auto click_elsewhere = [&] {
    host.PlaceCursor(650, 180);
    INPUT clicks[2] = {};
    for (INPUT& click : clicks) click.type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, clicks, sizeof(INPUT));
  };
  const struct {
    std::vector<std::function<void()>> steps;
    std::string menus;
  } cases[] = {
      {{[] { EndMenu(); }}, first_menu},
      {{[&] { PostMessageW(host.hwnd(), WM_KEYDOWN, VK_ESCAPE, 1); }}, first_menu},
      {{click_elsewhere}, first_menu},
      {{[&] { host.PlaceCursor(third, 15); }, [] {}, [] { EndMenu(); }},
       first_menu + ' ' + Number(GetSubMenu(menu, 2))},
  };
  for (const auto& [steps, menus] : cases) {
    host.PlaceCursor(resting, 15);
    host.Move(resting, 15);
    size_t idles = 0;
    host.on_message = [&](UINT message, WPARAM, LPARAM) {
      if (message != WM_ENTERIDLE) return std::nullopt;
      if (idles < steps.size()) steps[idles]();
      // Ends a bar that would go on for ever, so that the test does not.
      if (++idles == 50) host.window()->RemovePlugin(L"m");
      PostMessageW(host.hwnd(), WM_NULL, 0, 0);
      return std::nullopt;
    };
    host.Click(resting, 15);
    host.on_message = {};
    EXPECT_EQ(host.TakeLog(), menus);
    EXPECT_LT(idles, 10u);
    host.Pump();
  }
}

}  // namespace
}  // namespace qxtest
