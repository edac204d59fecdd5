#include "tests/support/both_axes.h"

namespace qxtest {
namespace {

// 100 long and 10 thick at (10, 10), with a thumb of 10 by 6.
class Slider : public BothAxes {
 protected:
  SkinSource Skin(const std::string& more = "maxpos='10' pos='5'") const {
    return {
        .controls =
            "<slider name='s' style='red' forestyle='green' thumbstyle='states' left='10' top='10' " +
            std::string(vertical() ? "vert='true' width='10' height='100' thumbwidth='6' thumbheight='10' "
                                   : "width='100' height='10' thumbwidth='10' thumbheight='6' ") +
            more + "/>",
        .window = "width='200' height='200' style='white'"};
  }
};

TEST_P(Slider, APressSnapsToTheNearestValue) {
  Host host(Skin());
  EXPECT_EQ(host.Paint().BoundsOf(StateColor(qxStateNormal)), Turned({55, 12, 65, 18}));
  MoveAlong(host, 44, 15);
  host.Press();
  MoveAlong(host, 90, 15);
  host.Release();
  EXPECT_EQ(host.TakeEvents(), "s.SliderChanged(3,10)");
  EXPECT_EQ(host.Paint().BoundsOf(kGreen), Turned({10, 10, 40, 20}));
}

TEST_P(Slider, TheThumbIsDraggedWithinTheTrack) {
  Host host(Skin());
  MoveAlong(host, 60, 15);
  EXPECT_EQ(host.Paint().BoundsOf(StateColor(qxStateOver)), Turned({55, 12, 65, 18}));
  host.Press();
  MoveAlong(host, 190, 190);
  EXPECT_EQ(host.Paint().BoundsOf(StateColor(qxStatePress)), Turned({100, 12, 110, 18}));
  MoveAlong(host, -50, 15);
  host.Release();
  EXPECT_EQ(host.TakeEvents(), "s.SliderChanged(5,10) s.SliderChanged(10,10) s.SliderChanged(0,10)");
  EXPECT_EQ(host.Paint().BoundsOf(StateColor(qxStateNormal)), Turned({10, 12, 20, 18}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_P(Slider, KeepsItsValueThroughBadPutsAndZeroLength) {
  Host host(Skin());
  const std::string resize = std::string("function Length(n) { s.pos_") + (vertical() ? "height" : "width") +
                             " = n; s.Resize(0); return s.pos; } ";
  EXPECT_EQ(
      host.Eval(resize + "s = $('s'); s.pos = 7; s.pos = 11; s.pos = -1; [s.pos, Length(33), Length(0)]"),
      "7,7,0");
  EXPECT_EQ(host.Paint().BoundsOf(kGreen), RECT{});
  EXPECT_EQ(host.Eval(resize + "Length(100)"), "7");
  EXPECT_EQ(host.Eval("s.maxpos = 20; s.pos"), "14");
}

TEST_P(Slider, MovesFreelyWithoutARange) {
  Host host(Skin(""));
  MoveAlong(host, 44, 15);
  host.Press();
  EXPECT_EQ(host.TakeEvents(), "s.SliderChanged(0,0)");
  EXPECT_EQ(host.Paint().BoundsOf(kGreen), Turned({10, 10, 44, 20}));
}

// A value from the element may lie outside the range, and a thumb may be thicker than the track.
TEST_P(Slider, DrawsNothingOutsideItself) {
  const struct {
    const char* pos;
    bool thick;
    RECT fore, thumb;
  } cases[] = {
      {"-5", false, {}, {10, 12, 20, 18}},
      {"5", false, {10, 10, 60, 20}, {55, 12, 65, 18}},
      {"15", false, {10, 10, 110, 20}, {100, 12, 110, 18}},
      {"5", true, {10, 10, 55, 20}, {55, 10, 65, 20}},
  };
  for (const auto& [pos, thick, fore, thumb] : cases) {
    Host host(Skin(std::string("maxpos='10' pos='") + pos + "'"));
    if (thick) host.Eval(vertical() ? "$('s').thumbwidth = 16" : "$('s').thumbheight = 16");
    const Pixels shown = host.Paint();
    EXPECT_EQ(shown.BoundsOf(kGreen), Turned(fore)) << pos;
    EXPECT_EQ(shown.BoundsOf(StateColor(qxStateNormal)), Turned(thumb)) << pos;
  }
}

TEST_P(Slider, MayBeEndedByItsOwnEvent) {
  for (const Ending how : kEndings) {
    Host host(Skin());
    qxPlugin* slider = host.Get(L"s");
    slider->OnMouseLDown(nullptr);
    slider->OnMouseMove(nullptr);
    host.on_event = [&](auto...) { host.End(how, L"s"); };
    POINT on_thumb = Turned(60, 15);
    slider->OnMouseLDown(&on_thumb);
    EXPECT_EQ(host.TakeEvents(), "s.SliderChanged(5,10)");
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(BothAxes, Slider, testing::Bool());

}  // namespace
}  // namespace qxtest
