#include "tests/support/host.h"

namespace qxtest {
namespace {

// Three children of different sizes, in a layout from (50, 20) to (153, 90).
SkinSource ThreeChildren(const std::string& attributes) {
  return {.controls = "<layout name='l' style='green' left='50' top='20' width='103' height='70' " +
                      attributes +
                      "><button name='a' style='red' zorder='1' left='1' top='2' width='40' height='10'>"
                      "<button name='inner'/></button>"
                      "<button name='b' style='blue' zorder='1' left='1' top='2' width='50' height='20'/>"
                      "<button name='c' style='black' zorder='1' left='1' top='2' width='30' height='15'/>"
                      "</layout>"};
}

std::vector<RECT> Rects(Host& host) {
  std::vector<RECT> rects;
  for (qxPlugin* child = host.Get(L"l")->GetFirstChild(); child; child = child->GetNextSibling()) {
    rects.push_back(RectOf(child));
    OffsetRect(&rects.back(), -50, -20);
  }
  return rects;
}

TEST(Layout, ArrangesAsSoonAsItIsCreated) {
  const std::vector<RECT> untouched = {{1, 2, 41, 12}, {1, 2, 51, 22}, {1, 2, 31, 17}};
  const std::pair<int, std::vector<RECT>> cases[] = {
      {0, untouched},
      {1, {{5, 2, 45, 12}, {48, 2, 98, 22}, {101, 2, 131, 17}}},
      {2, {{-28, 2, 12, 12}, {15, 2, 65, 22}, {68, 2, 98, 17}}},
      {3, {{1, 4, 41, 14}, {1, 16, 51, 36}, {1, 38, 31, 53}}},
      {4, {{1, 17, 41, 27}, {1, 29, 51, 49}, {1, 51, 31, 66}}},
      {5, {{5, 2, 36, 12}, {39, 2, 70, 22}, {73, 2, 103, 17}}},
      {6, {{1, 4, 41, 25}, {1, 27, 51, 48}, {1, 50, 31, 70}}},
      {7, {{5, 4, 45, 14}, {48, 4, 98, 24}, {5, 26, 35, 41}}},
      {8, untouched},
  };
  for (const auto& [type, expected] : cases) {
    Host host(
        ThreeChildren("startx='5' starty='4' xspace='3' yspace='2' type='" + std::to_string(type) + "'"));
    EXPECT_EQ(Rects(host), expected) << "type " << type;
  }
}

TEST(Layout, RewritesLayoutValuesSoThatAResizeKeepsTheArrangement) {
  Host host({.controls = "<layout name='l' type='2' startx='4' horzanchor='2' height='50'>"
                         "<button name='a' horzanchor='1' width='15' vertanchor='2' bottom='7'/></layout>"});
  EXPECT_EQ(host.Eval("with ($('a')) [pos_left, pos_horzanchor, pos_vertanchor, pos_bottom]"), "-34,0,2,7");
  host.SetSize(300, 100);
  EXPECT_EQ(RectOf(host.Get(L"a")), (RECT{266, 0, 281, 43}));
}

TEST(Layout, ClosesUpAtOnceOverAHiddenChild) {
  Host host(ThreeChildren("type='1' xspace='3'"));
  host.Eval("$('b').visible = false");
  EXPECT_EQ(host.Eval("[$('b').pos_left, $('c').pos_left]"), "43,43");
  host.Eval("$('b').visible = true");
  EXPECT_EQ(host.Get(L"c")->get_pos_left(), 96);

  host.TakeEvents();
  host.Get(L"inner")->put_visible(FALSE);
  host.Get(L"l")->put_visible(FALSE);
  host.Get(L"b")->put_visible(FALSE);
  EXPECT_EQ(host.TakeEvents(Events::kAll), "inner.ShowControl(0,0) l.ShowControl(0,0) b.ShowControl(0,0)");
}

TEST(Layout, TakesAScriptsChangesAtTheNextPaintOrOnRequest) {
  Host host(ThreeChildren(""));
  EXPECT_EQ(host.Eval("with ($('l')) [type, startx, starty, xspace, yspace]"), "0,0,0,0,0");
  EXPECT_EQ(host.Eval("with ($('l')) { type = 3; starty = 6; yspace = 1; } $('b').pos_top"), "2");
  const Pixels pixels = host.Paint();
  EXPECT_EQ(pixels.BoundsOf(kBlue), (RECT{51, 37, 101, 57}));
  EXPECT_EQ(pixels.BoundsOf(kGreen), (RECT{50, 20, 153, 90}));
  EXPECT_EQ(host.Eval("with ($('l')) { type = 1; startx = 7; xspace = 2; AdjustChilds(); } $('b').pos_left"),
            "49");
}

TEST(Layout, WrapsAChildThatIsTooWideEvenAtTheStart) {
  Host host(ThreeChildren("type='7' startx='5' starty='4' yspace='2'"));
  host.Eval("$('a').pos_width = $('b').pos_width = 150; $('a').pos_vertanchor = 2; $('l').AdjustChilds()");
  EXPECT_EQ(Rects(host), (std::vector<RECT>{{5, 4, 155, 14}, {5, 16, 155, 36}, {5, 38, 35, 53}}));
  host.Get(L"a")->put_visible(FALSE);
  EXPECT_EQ(host.Get(L"b")->get_pos_top(), 6);
}

TEST(Layout, SharesNothingOutWithoutVisibleChildren) {
  Host host({.controls = "<layout name='l' type='5' width='9' height='9'>"
                         "<button name='a' visible='false' left='3' width='4'/></layout>"});
  EXPECT_EQ(host.Eval("$('l').AdjustChilds(); [$('a').pos_left, $('a').pos_width]"), "3,4");
}

// Ten children share the length of the layout, less the gaps between them.
TEST(Layout, SharesOutNoLessThanNothing) {
  const struct {
    const char* attributes;
    std::vector<int> sizes;
  } cases[] = {
      {"type='5' width='103' height='10'", {11, 11, 11, 10, 10, 10, 10, 10, 10, 10}},
      {"type='5' width='5' height='10' xspace='3'", std::vector(10, 0)},
      {"type='6' width='10' height='5' yspace='3'", std::vector(10, 0)},
  };
  for (const auto& [attributes, sizes] : cases) {
    std::string children;
    for (int i = 0; i < 10; ++i)
      children += "<button name='b" + std::to_string(i) + "' width='1' height='1'/>";
    Host host({.controls = "<layout name='l' " + std::string(attributes) + ">" + children + "</layout>"});
    const bool rows = host.Get<qxLayout>(L"l")->get_type() == qxLayoutEqualWidths;
    std::vector<int> shared;
    for (qxPlugin* child = host.Get(L"l")->GetFirstChild(); child; child = child->GetNextSibling())
      shared.push_back(rows ? child->get_pos_width() : child->get_pos_height());
    EXPECT_EQ(shared, sizes) << attributes;
  }
}

TEST(Layout, SurvivesHandlersThatChangeItWhileItArranges) {
  Host host(ThreeChildren("type='1'"));
  const auto when_b_moves = [&](std::function<void()> action) {
    host.on_event = [&host, action](qxPlugin* source, const qxEventParam& event) {
      if (event.id == qxEventRectChanged && source == host.Get(L"b")) action();
    };
    host.Get<qxLayout>(L"l")->AdjustChilds();
  };
  when_b_moves([&] { host.Get(L"a")->put_visible(FALSE); });
  EXPECT_EQ(host.Eval("[$('b').pos_left, $('c').pos_left]"), "0,50");
  EXPECT_TRUE(host.Pump());

  when_b_moves([&] { host.window()->RemovePlugin(L"b"); });
  EXPECT_EQ(host.Get(L"c")->get_pos_left(), 0);

  host.on_event = [&](qxPlugin*, const qxEventParam&) { host.window()->RemovePlugin(L"l"); };
  EXPECT_EQ(host.Pixel(60, 25), kWhite);
}

}  // namespace
}  // namespace qxtest
