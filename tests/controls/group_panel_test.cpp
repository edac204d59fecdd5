#include "tests/support/host.h"

namespace qxtest {
namespace {

constexpr char kPanel[] = R"(
  <grouppanel name='g' style='green' headstyle='states' headheight='24' width='100' height='80'>
    <static name='content' style='red' zorder='1' top='40' width='20' height='20'/>
  </grouppanel>)";

TEST(GroupPanel, AClickOnTheHeaderFoldsAndUnfoldsIt) {
  Host host({.controls = kPanel,
             .script = "function w_g_GroupPaneExpand(g, folded) { host.log(folded + ':' + g.height); }"});
  EXPECT_EQ(host.Paint().BoundsOf(StateColor(qxStateNormal)), (RECT{0, 0, 100, 24}));
  const struct {
    qxStateMask press, released, left;
    COLORREF content;
    const char *event, *log;
  } clicks[] = {{qxStatePress, qxStateCheckedOver, qxStateChecked, kWhite, "g.GroupPaneExpand(1,0)", "1:24"},
                {qxStateCheckedPress, qxStateOver, qxStateNormal, kRed, "g.GroupPaneExpand(0,0)", "0:80"}};
  for (const auto& click : clicks) {
    host.Move(10, 10);
    host.Press();
    EXPECT_EQ(host.Pixel(10, 10), StateColor(click.press));
    host.Release();
    EXPECT_EQ(host.Pixel(10, 10), StateColor(click.released));
    EXPECT_EQ(host.Pixel(10, 50), click.content);
    EXPECT_EQ(host.TakeEvents(), click.event);
    EXPECT_EQ(host.TakeLog(), click.log);
    host.Move(150, 50);
    EXPECT_EQ(host.Pixel(10, 10), StateColor(click.left));
  }
}

TEST(GroupPanel, NeedsBothPressAndReleaseOnTheHeader) {
  Host host({.controls = kPanel});
  host.Move(50, 24);
  host.Press();
  EXPECT_EQ(host.Pixel(10, 10), StateColor(qxStateNormal));
  host.Move(50, 23);
  host.Release();
  EXPECT_EQ(host.Pixel(10, 10), StateColor(qxStateOver));
  host.Press();
  host.Move(50, 24);
  host.Release();
  host.Get(L"g")->OnMouseLUp(nullptr);
  EXPECT_EQ(host.Pixel(10, 10), StateColor(qxStatePress));
  EXPECT_EQ(host.Pixel(50, 50), kGreen);
  EXPECT_EQ(host.TakeEvents(), "");
}

TEST(GroupPanel, RemembersItsHeightHoweverOftenItIsCollapsed) {
  Host host({.controls = kPanel});
  const std::pair<std::string, const char*> steps[] = {
      {"g.expand = true", "80,true"},
      {"g.pos_height = 60; g.Resize(0); g.expand = false", "24,false"},
      {"g.expand = false", "24,false"},
      {"g.headheight = 30; g.expand = false", "30,false"},
      {"g.expand = true", "60,true"}};
  for (const auto& [code, expected] : steps) {
    EXPECT_EQ(host.Eval("var g = $('g'); " + code + "; [g.height, g.expand]"), expected) << code;
  }
  EXPECT_EQ(host.TakeEvents(), "");
}

TEST(GroupPanel, MayBeRemovedWhileItFolds) {
  for (const qxEventId fatal : {qxEventId{qxEventRectChanged}, qxEventId{qxEventGroupPaneExpand}}) {
    Host host({.controls = kPanel});
    host.on_event = [&](qxPlugin*, const qxEventParam& event) {
      if (event.id == fatal) host.window()->RemovePlugin(L"g");
    };
    POINT point{10, 10};
    host.Get(L"g")->OnMouseLDown(&point);
    host.Get(L"g")->OnMouseLUp(&point);
    EXPECT_EQ(host.Pixel(10, 10), kWhite);
  }
}

}  // namespace
}  // namespace qxtest
