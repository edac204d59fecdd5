#include "tests/support/host.h"

namespace qxtest {
namespace {

constexpr char kButton[] = "<button name='b' style='states' left='10' top='10' width='50' height='20'/>";

SkinSource WithIcon(const std::string& controls, COLORREF color = kRed) {
  return {.controls = controls,
          .resources = "<vkimage><image name='dot' value='dot.bmp'/></vkimage>",
          .files = {{"dot.bmp", BmpFile(2, 2, [=](int, int) { return color; })}}};
}

TEST(Button, ShowsItsStatesAndClicksOnlyAfterAPress) {
  Host host({.controls = kButton, .script = "function w_b_BtnClick(b) { host.log(b.name); }"});
  EXPECT_EQ(host.Pixel(20, 20), StateColor(qxStateNormal));
  host.Move(20, 20);
  EXPECT_EQ(host.Pixel(20, 20), StateColor(qxStateOver));
  host.Press();
  EXPECT_EQ(host.Pixel(20, 20), StateColor(qxStatePress));
  host.Release();
  EXPECT_EQ(host.TakeEvents(), "b.BtnClick(0,0)");
  EXPECT_EQ(host.TakeLog(), "b");

  host.Press();
  host.Move(100, 50);
  EXPECT_EQ(host.Pixel(20, 20), StateColor(qxStateFocus));
  host.Move(20, 20);
  host.Release();
  EXPECT_EQ(host.TakeEvents(), "");
}

TEST(Button, AnswersTheSpaceKeyAndDoubleClicksUnlessDisabled) {
  Host host({.controls = kButton});
  for (const char* expected : {"b.BtnClick(0,0) b.BtnDbClick(0,0) b.BtnClick(0,0)", ""}) {
    host.Click(20, 20);
    host.Mouse(WM_LBUTTONDBLCLK);
    host.Release();
    host.Key(VK_RETURN);
    host.Key(VK_SPACE);
    EXPECT_EQ(host.TakeEvents(), expected);
    host.Get(L"b")->put_disable(TRUE);
  }
}

TEST(Button, AutosizeFollowsTheText) {
  Host host({.controls = "<button name='b' style='label' autosize='true' fixleft='3' fixright='4' text='ab' "
                         "height='20'/>"});
  const int text_width = host.Get(L"b")->get_width() - 7;
  EXPECT_GT(text_width, 0);
  EXPECT_EQ(host.Eval("$('b').text = 'abab'; $('b').width"), std::to_string(2 * text_width + 7));
  EXPECT_EQ(host.Eval("$('b').text = ''; $('b').pos_width"), "7");
}

TEST(Button, PlacesItsIcon) {
  const std::pair<const char*, RECT> cases[] = {{"iconx='-1' icony='-1'", {15, 18, 25, 22}},
                                                {"iconx='-2' icony='3'", {8, 13, 18, 17}}};
  for (const auto& [place, expected] : cases) {
    Host host(
        WithIcon("<button name='b' icon='dot' iconwidth='10' iconheight='4' left='10' top='10' width='21' "
                 "height='20' " +
                 std::string(place) + "/>"));
    EXPECT_EQ(host.Paint().BoundsOf(kRed), expected);
  }
}

TEST(Button, LooksItsIconUpWhenItNeedsIt) {
  Host host(WithIcon("<button name='b' icon='dot' iconwidth='4' iconheight='4' width='20' height='20'/>"));
  ASSERT_TRUE(host.manager()->ChangeSkin(SkinFile(WithIcon("", kBlue)).path()));
  EXPECT_EQ(host.Pixel(0, 0), kBlue);
  EXPECT_STREQ(host.Get<qxButton>(L"b")->get_icon(), L"dot");

  qxGetResManager()->qxDeleteResObj(L"dot", qxResImage);
  EXPECT_EQ(host.Pixel(0, 0), kWhite);
  EXPECT_EQ(host.Get<qxButton>(L"b")->get_icon(), nullptr);
}

TEST(Button, TurnsGrayWhileDisabled) {
  Host host(
      WithIcon("<button name='b' style='green' graydisable='true' icon='dot' iconwidth='4' iconheight='4' "
               "width='20' height='20'/>"));
  host.Get(L"b")->put_disable(TRUE);
  EXPECT_EQ(host.Pixel(0, 0), RGB(76, 76, 76));
  EXPECT_EQ(host.Pixel(10, 10), RGB(149, 149, 149));
  host.Get(L"b")->put_disable(FALSE);
  EXPECT_EQ(host.Pixel(0, 0), kRed);
  EXPECT_EQ(host.Pixel(10, 10), kGreen);
}

TEST(Button, MayBeRemovedByItsOwnEvents) {
  Host host({.controls = kButton + std::string("<button name='c' style='label' autosize='true'/>"),
             .script = "function w_b_BtnClick() { W().RemovePlugin('b'); }"});
  host.Click(20, 20);
  EXPECT_EQ(host.TakeEvents(), "b.BtnClick(0,0)");
  EXPECT_EQ(host.Pixel(20, 20), kWhite);

  host.on_event = [&](qxPlugin*, const qxEventParam&) { host.window()->RemovePlugin(L"c"); };
  host.Get(L"c")->put_text(L"resized");
  EXPECT_EQ(host.Get(L"c"), nullptr);
}

}  // namespace
}  // namespace qxtest
