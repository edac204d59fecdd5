/*
 * Runs each scroll bar test both upright and lying down, with positions written for the horizontal
 * case and swapped by Turned. Events read as action and position: 1 and 2 are the arrows, 4 and 5
 * a page back and forward, 0 and 3 the press and drag of the thumb, 6 and 7 the wheel. With a
 * range of 100 on a track of 100, one pixel is one position.
 */
#include "tests/support/both_axes.h"

namespace qxtest {
namespace {

// 120 long at the origin, with arrows of 10 and so a track of 100.
class Scroll : public BothAxes {
 protected:
  SkinSource Skin(const std::string& range = "maxpos='100' page='20' pos='40' step='3'") const {
    return {
        .controls =
            "<scrollbar name='s' style='red' upstyle='states' downstyle='blue' thumbstyle='green' "
            "arrowheight='10' " +
            std::string(vertical() ? "width='10' height='120' " : "vert='false' width='120' height='10' ") +
            range + "/>",
        .window = "width='200' height='200' style='white'"};
  }

  // "action,position ..." for the events of this axis.
  std::string Actions(Host& host) const {
    // Only the prefix of the expected axis is removed, so an event of the other axis stays visible
    // and fails the comparison.
    std::string text = host.TakeEvents();
    const std::string start = vertical() ? "s.VScroll(" : "s.HScroll(";
    for (size_t at; (at = text.find(start)) != text.npos;) text.erase(at, start.size());
    std::erase(text, ')');
    return text;
  }

  void ClickAt(Host& host, int place) const {
    const POINT point = Turned(place, 5);
    host.Click(point.x, point.y);
  }
};

TEST_P(Scroll, EachPartTakesItsStep) {
  Host host(Skin());
  EXPECT_EQ(host.Paint().BoundsOf(kGreen), Turned({50, 0, 70, 10}));
  EXPECT_EQ(host.Paint().BoundsOf(kBlue), Turned({110, 0, 120, 10}));
  // The arrows go 40 to 37 and back, the page clicks to 60 and back, and 55 lies on the thumb at
  // 50 to 70. Two notches then add 2 * 3, 100 is less than a notch of 120 and moves nothing, and
  // 100 notches stop at 0.
  for (const int place : {5, 115, 105, 12, 55}) ClickAt(host, place);
  host.Wheel(-240);
  host.Wheel(100);
  host.Wheel(12'000);
  EXPECT_EQ(Actions(host), "1,37 2,40 5,60 4,40 0,40 7,46 6,46 6,0");
}

TEST_P(Scroll, AHeldButtonRepeatsUpToTheMouse) {
  // Read before the host exists, so that it predicts the id of the bar's timer.
  const UINT_PTR timer = qxGetUnionTimerId() + 1;
  Host host(Skin("maxpos='100' page='20'"));
  const auto tick = [&] { host.Send(WM_TIMER, timer); };
  MoveAlong(host, 55, 5);
  host.Press();
  tick();
  tick();
  MoveAlong(host, 5, 5);
  tick();
  // Two pages bring the thumb to 50 to 70, under the mouse at 55, and the position goes no
  // further. Moving onto the arrow does not turn the held page press into an arrow press.
  EXPECT_EQ(Actions(host), "5,20 5,40 5,40");

  EXPECT_EQ(host.Pixel(5, 5), StateColor(qxStateOver));
  host.Press();
  EXPECT_EQ(host.Pixel(5, 5), StateColor(qxStatePress));
  tick();
  host.Release();
  tick();
  EXPECT_EQ(Actions(host), "1,39 1,38");
}

TEST_P(Scroll, TheThumbIsDraggedWithinTheRange) {
  Host host(Skin());
  MoveAlong(host, 55, 5);
  host.Press();
  // The mouse is far off the bar sideways, yet the drag goes on. It stops at 100 - 20 = 80 and at
  // 0, and a move to the same place reports again.
  for (const int place : {65, 65, 199, -99}) MoveAlong(host, place, 150);
  host.Release();
  EXPECT_EQ(Actions(host), "0,40 3,50 3,50 3,80 3,0");
  EXPECT_EQ(host.Paint().BoundsOf(kGreen), Turned({10, 0, 30, 10}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_P(Scroll, DegenerateRangesMoveNothing) {
  // Without a range there is no thumb and a press only reports 0. A page as large as the range
  // fills the track, so a drag reports 3 but stays at 0. With neither page nor step, clicks report
  // the unchanged position.
  const struct {
    const char* range;
    RECT thumb;
    const char* actions;
  } cases[] = {{"maxpos='0'", {}, "0,0 0,0"},
               {"maxpos='20' page='20'", {10, 0, 110, 10}, "2,0 0,0 3,0"},
               {"maxpos='20' page='50'", {10, 0, 110, 10}, "2,0 0,0 3,0"},
               {"maxpos='20' pos='4' step='0'", {}, "2,4 5,4"}};
  for (const auto& c : cases) {
    Host host(Skin(c.range));
    EXPECT_EQ(host.Paint().BoundsOf(kGreen), Turned(c.thumb)) << c.range;
    ClickAt(host, 115);
    MoveAlong(host, 60, 5);
    host.Press();
    MoveAlong(host, 90, 5);
    EXPECT_EQ(Actions(host), c.actions) << c.range;
  }
}

TEST_P(Scroll, PutsIgnoreNegativesAndRaiseNothing) {
  Host host(Skin());
  EXPECT_EQ(host.Eval("s = $('s'); s.pos = 80; s.page = s.maxpos = s.step = s.pos = -1; [s.pos, s.page, "
                      "s.maxpos, s.step]"),
            "80,20,100,3");
  EXPECT_EQ(host.Paint().BoundsOf(kGreen), Turned({90, 0, 110, 10}));
  EXPECT_EQ(host.TakeEvents(), "");
}

TEST_P(Scroll, MayBeEndedInTheMiddleOfADrag) {
  for (const Ending how : kEndings) {
    Host host(Skin());
    qxPlugin* bar = host.Get(L"s");
    MoveAlong(host, 55, 5);
    host.Press();
    // A null point in mid-drag must be ignored: it adds no event below.
    bar->OnMouseMove(nullptr);
    host.on_event = [&](auto...) { host.End(how, L"s"); };
    POINT point = Turned(65, 5);
    bar->OnMouseMove(&point);
    EXPECT_EQ(Actions(host), "0,40 3,50");
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

// From (40, 40) to (160, 50). A put may take the position beyond the range, and the element below it.
TEST_P(Scroll, DrawsItsThumbOnlyWithinItself) {
  // The track starts at 50, so -15 would put the thumb at 35 to 55 and 95 at 145 to 165; both are
  // cut at the bar's own edges, 40 and 160.
  const std::pair<const char*, RECT> cases[] = {
      {"pos='-15'", {40, 40, 55, 50}},
      {"pos='40'", {90, 40, 110, 50}},
      {"pos='95'", {145, 40, 160, 50}},
      {"pos='120'", {}},
  };
  for (const auto& [pos, thumb] : cases) {
    Host host(Skin(std::string("maxpos='100' page='20' left='40' top='40' ") + pos));
    EXPECT_EQ(host.Paint().BoundsOf(kGreen), Turned(thumb)) << pos;
  }
  Host host(Skin("maxpos='100' page='20' left='40' top='40'"));
  host.Eval("$('s').pos = 95");
  EXPECT_EQ(host.Paint().BoundsOf(kGreen), Turned({145, 40, 160, 50}));
}

INSTANTIATE_TEST_SUITE_P(BothAxes, Scroll, testing::Bool());

}  // namespace
}  // namespace qxtest
