#include <memory>

#include "tests/support/probe.h"

namespace qxtest {
namespace {

constexpr char kBar[] =
    "<scrollbar name='bar' zorder='1' arrowheight='10' left='-10' width='10' height='50'/>";

// 100 by 50 at (0, 10), with four items of 20, each anchored in another way.
std::string List(const std::string& bar = kBar) {
  return "<listboxex name='l' style='red' itemstyle='states' vertscrollbar='bar' top='10' width='100' "
         "height='50'>"
         "<static name='a' zorder='1' left='5' height='20'/><static name='hidden' visible='false' "
         "height='20'/>"
         "<checkbox name='b' zorder='1' horzanchor='1' height='20'/><static name='c' zorder='1' "
         "horzanchor='2' height='20'/>"
         "<static name='d' zorder='1' left='center' height='20'/>" +
         bar + "</listboxex>";
}

TEST(ListBoxEx, StacksAndFitsItsVisibleChildren) {
  Host host({.controls = List()});
  EXPECT_EQ(RectOf(host.Get(L"a")), (RECT{5, 10, 90, 30}));
  EXPECT_EQ(RectOf(host.Get(L"b")), (RECT{0, 30, 90, 50}));
  EXPECT_EQ(RectOf(host.Get(L"c")), (RECT{0, 50, 90, 70}));
  EXPECT_EQ(RectOf(host.Get(L"d")), (RECT{5, 70, 95, 90}));
  EXPECT_EQ(host.Paint().BoundsOf(StateColor(qxStateNormal)), (RECT{0, 10, 90, 60}));
  EXPECT_EQ(host.Eval("bar = $('l').GetVertScrollBar(); [bar.visible, bar.maxpos, bar.page]"), "true,5,3");

  EXPECT_EQ(host.Eval("$('a').visible = $('d').visible = false; $('l').RefreshPane(); [bar.visible, "
                      "$('b').top, $('c').right]"),
            "false,10,100");
  EXPECT_EQ(host.Eval("$('l').width = 0; $('l').RefreshPane(); $('b').pos_width"), "100");

  RECT heard{};
  host.on_event = [&](qxPlugin* source, const qxEventParam& event) {
    if (source == host.Get(L"l") && event.id == qxEventRectChanged) heard = RectOf(source);
  };
  host.Eval("$('l').pos_top = 20; $('l').RefreshPane()");
  EXPECT_EQ(heard, (RECT{0, 20, 100, 70})) << "the list tells of its new place once it is there";
}

// Ten items of 10 and a last one, in a list 100 high from y = 10. At the end of the range the last item
// lies wholly in the list, or, taller than the list, shows its top.
TEST(ListBoxEx, ScrollsTheLastItemWhollyIntoView) {
  const struct {
    int last_height, maxpos, page, top, bottom;
  } cases[] = {{10, 12, 10, 90, 100}, {15, 12, 10, 90, 105}, {80, 18, 10, 30, 110}, {150, 20, 10, 10, 160}};
  for (const auto& [last_height, maxpos, page, top, bottom] : cases) {
    std::string items;
    for (int i = 0; i < 10; ++i)
      items += "<static name='i" + std::to_string(i) + "' zorder='1' height='10'/>";
    items += "<static name='last' zorder='1' height='" + std::to_string(last_height) + "'/>";
    Host host({.controls = "<listboxex name='l' vertscrollbar='bar' top='10' width='100' height='100'>" +
                           items +
                           "<scrollbar name='bar' zorder='1' arrowheight='10' left='-10' width='10' "
                           "height='100'/></listboxex>",
               .window = "width='200' height='200' style='white'"});
    qxScroll* bar = host.Get<qxScroll>(L"bar");
    EXPECT_EQ(std::pair(bar->get_maxpos(), bar->get_page()), std::pair(maxpos, page)) << last_height;
    host.Click(20, 20);
    host.Wheel(-120 * 20);
    host.Paint();
    const RECT last = RectOf(host.Get(L"last"));
    EXPECT_EQ(std::tuple(bar->get_pos(), last.top, last.bottom), std::tuple(maxpos - page, top, bottom))
        << last_height;
  }
}

TEST(ListBoxEx, FollowsTheMouseOverItsItems) {
  Host host({.controls = List(),
             .script = "function w_l_LbExSelChanged(l, from, to) { host.log([from == null, to.name, "
                       "l.GetSelItem() == from]); }"});
  const auto shown = [&](qxStateMask state) { return host.Paint().BoundsOf(StateColor(state)); };
  host.Move(20, 20);
  EXPECT_EQ(shown(qxStateOver), (RECT{5, 10, 90, 30}));
  host.Press();
  EXPECT_EQ(shown(qxStatePress), (RECT{5, 10, 90, 30}));
  host.Move(150, 20);
  host.Release();
  EXPECT_EQ(shown(qxStateFocus), (RECT{5, 10, 90, 30}));

  host.Click(20, 55);
  for (const UINT message : {WM_MOUSEHOVER, WM_RBUTTONDOWN, WM_LBUTTONDBLCLK}) host.Mouse(message);
  EXPECT_EQ(host.TakeEvents(),
            "l.LbExSelChanged(0,a) l.LbExSelChanged(a,c) l.LbExHover(c,0) l.LbExRButtonDown(c,0) "
            "l.LbExDbClick(c,0)");
  EXPECT_EQ(host.TakeLog(), "true,a,true false,c,true");
}

// A check box's event has the number of WM_LBUTTONDOWN, and its values would be a point outside the list.
TEST(ListBoxEx, TakesTheWheelAfterAPressInsideAndNoEventForInput) {
  Host host({.controls = List()});
  host.Wheel(-120);
  host.Click(20, 40);
  host.Wheel(-1200);
  EXPECT_EQ(host.TakeEvents(), "l.LbExSelChanged(0,b) b.CkClick(1,0) bar.VScroll(7,2)");
  EXPECT_EQ(host.Get(L"c")->get_top(), 10);
}

TEST(ListBoxEx, ForgetsWhatHasEnded) {
  Host host({.controls = List(),
             .script = "function w_l_LbExSelChanged(l, from, to) { if (from != null) { "
                       "W().RemovePlugin(to.name); W().RemovePlugin(from.name); } }"});
  auto* list = host.Get<qxListBoxEx>(L"l");
  list->SetSelItem(host.Get(L"hidden"));
  list->SetSelItem(host.window());
  EXPECT_EQ(list->GetSelItem(), nullptr);
  host.Click(20, 20);
  host.Click(20, 55);
  host.window()->RemovePlugin(L"bar");
  EXPECT_EQ(host.TakeEvents(), "l.LbExSelChanged(0,a) l.LbExSelChanged(a,c)");
  EXPECT_EQ(host.Eval("l = $('l'); l.GetSelItem() == null && l.GetHotItem() == null && l.GetPressItem() == "
                      "null && l.GetVertScrollBar() == null"),
            "true");
}

TEST(ListBoxEx, MayBeEndedWhileItArranges) {
  for (const Ending how : kEndings) {
    Host host({.controls = List()});
    host.on_event = [&](auto...) { host.End(how, L"l"); };
    host.Get<qxListBoxEx>(L"l")->RefreshPane();
    EXPECT_EQ(host.TakeEvents(Events::kAll), "a.RectChanged(0,0)");
  }
}

// The list sets its own rectangle, and the pane that holds it must take that as placed: placed again, the
// pane would be placed twice at each split nested in it.
TEST(ListBoxEx, IsPlacedOnceInASplittersPane) {
  Host host(
      {.controls = "<layout name='panel' horzanchor='2' height='60'><static name='a' width='50' "
                   "height='60'/><splitter name='s' left='50' width='4' height='60' firstpluginname='a' "
                   "secondpluginname='pane'/><layout name='pane' left='54' horzanchor='2' height='60'>" +
                   List() + "</layout></layout>",
       .window = "width='300' height='60'"});
  int reports = 0;
  host.on_event = [&](qxPlugin* source, const qxEventParam& event) {
    reports += source == host.Get(L"l") && event.id == qxEventRectChanged;
  };
  host.SetSize(400, 60);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(RectOf(host.Get(L"l")), (RECT{54, 10, 154, 60}));
}

// Lists each in the one before, around a probe: all of them change their look at the same move or click.
std::string NestedLists(int levels) {
  std::string controls;
  for (int level = 0; level < levels; ++level) {
    controls += "<listboxex name='l" + std::to_string(level) +
                "' itemstyle='states' left='1' right='1' horzanchor='2' height='" +
                std::to_string(90 - 2 * level) + "'>";
  }
  controls += "<probe name='p' style='blue' left='10' width='100' height='10'/>";
  for (int level = 0; level < levels; ++level) controls += "</listboxex>";
  return controls;
}

// The window is painted once for what all the lists ask of one message, and the screen shows that paint.
// A handler may end the list, the window or the library while the repaint is held.
TEST(ListBoxEx, DeepListsArePaintedOnceForEachMessage) {
  constexpr int kLevels = 16;
  const auto open = [] {
    return std::make_unique<Host>(
        SkinSource{.controls = NestedLists(kLevels), .window = "width='200' height='100' style='white'"},
        Probe::Register);
  };
  const std::unique_ptr<Host> host = open();
  int draws = 0;
  Probe::on_call = [&](Probe&, const std::string& call) { draws += call == "DrawObject"; };
  const struct {
    const char* what;
    std::function<void()> input;
    int paints;
  } cases[] = {{"in", [&] { host->Move(50, 5); }, 1},
               {"out", [&] { host->Move(195, 95); }, 1},
               {"press", [&] { host->Move(50, 5), draws = 0, host->Press(); }, 2},  // and the focus's
               {"release", [&] { host->Release(); }, 1}};
  for (const auto& [what, input, paints] : cases) {
    draws = 0;
    input();
    EXPECT_EQ(draws, paints) << what;
    EXPECT_EQ(ShownPixel(host->hwnd(), 50, 5), host->Pixel(50, 5)) << what;
  }
  EXPECT_EQ(host->Get<qxListBoxEx>(L"l15")->GetSelItem(), host->Get(L"p"));
  EXPECT_EQ(host->Get<qxListBoxEx>(L"l0")->GetSelItem(), host->Get(L"l1"));

  for (const Ending how : kEndings) {
    const std::unique_ptr<Host> ending = open();
    ending->Click(50, 5);
    ending->on_event = [&](qxPlugin*, const qxEventParam& event) {
      if (event.id == qxEventLbExSelChanged) ending->End(how, L"l8");
    };
    ending->Click(50, 5);
    EXPECT_TRUE(ending->Pump());
  }
}

// A host that opens a dialog from a list's event runs a message loop inside the message that raised it,
// and the window shows what changes meanwhile: the button that the mouse comes to, drawn as hot, or one that
// the dialog's own code hides.
TEST(ListBoxEx, AMessageLoopInsideItsEventShowsWhatChanges) {
  const struct {
    const char* what;
    std::function<void(Host&)> meanwhile;
  } kCases[] = {{"a move that the loop dispatches", [](Host& host) { host.Move(160, 10); }},
                {"a change that the dialog makes", [](Host& host) {
                   host.Get(L"k")->put_visible(FALSE);
                   host.window()->Redraw();
                 }}};
  for (const auto& [what, meanwhile] : kCases) {
    Host host({.controls = List() + "<button name='k' style='states' left='150' width='40' height='20'/>"});
    host.Pump();
    COLORREF shown = 0;
    host.on_event = [&](qxPlugin*, const qxEventParam& event) {
      if (event.id != qxEventLbExSelChanged) return;
      meanwhile(host);
      host.Pump();
      shown = ShownPixel(host.hwnd(), 160, 10);
    };
    host.Click(20, 20);
    EXPECT_EQ(shown, host.Pixel(160, 10)) << what;
    EXPECT_NE(shown, StateColor(qxStateNormal)) << what;
  }
}

// Before its OnCreate the list has not looked its bar up, and must not stack the bar with the items.
TEST(ListBoxEx, APaintBeforeItsOnCreateLeavesTheBarAlone) {
  Host host(
      {.controls = "<static name='early' zorder='-5'/><static name='late' zorder='5'/>" + List(),
       .script =
           "function w_early_OnCreate() { W().Redraw(); } function w_late_OnCreate() { W().Redraw(); }"});
  EXPECT_EQ(RectOf(host.Get(L"bar")), (RECT{90, 10, 100, 60}));
  EXPECT_EQ(RectOf(host.Get(L"b")), (RECT{0, 30, 90, 50}));
}

TEST(ListBoxEx, ABarInALayoutDoesNotRepaintForEver) {
  Host host(
      {.controls = List("") + "<layout type='1' left='100' width='50' height='50'>" + kBar + "</layout>"});
  host.window()->Redraw();
  EXPECT_TRUE(host.Pump());
  EXPECT_TRUE(host.Get(L"bar")->get_visible());
}

}  // namespace
}  // namespace qxtest
