/*
 * Checks a slider's painting, mouse handling, script values and removal from inside its own event.
 * Each test builds a host from one skin, drives it with pointer moves, presses or script, then
 * compares the reported events and the bounds of each painted colour. Coordinates are written for
 * a horizontal slider, and Turned swaps them for the vertical run.
 */
#include "tests/support/both_axes.h"

namespace qxtest {
namespace {

// 100 long at (10, 10), and unless given otherwise 10 thick, with a thumb 10 long and 6 across.
class Slider : public BothAxes {
 protected:
  // An argument for `more` replaces the default range instead of adding to it, so Skin("") leaves
  // out both maxpos and pos.
  SkinSource Skin(const std::string& more = "maxpos='10' pos='5'", int thickness = 10,
                  POINT thumb = {10, 6}) const {
    // Only sizes need turning: left and top are both 10, so the origin is the same on either axis.
    const POINT size = Turned(100, thickness);
    const POINT thumb_size = Turned(thumb.x, thumb.y);
    return {
        .controls = "<slider name='s' style='red' forestyle='green' thumbstyle='states' left='10' top='10' " +
                    std::string(vertical() ? "vert='true' " : "") + "width='" + std::to_string(size.x) +
                    "' height='" + std::to_string(size.y) + "' thumbwidth='" + std::to_string(thumb_size.x) +
                    "' thumbheight='" + std::to_string(thumb_size.y) + "' " + more + "/>",
        .window = "width='200' height='200' style='white'"};
  }
};

TEST_P(Slider, APressSnapsToTheNearestValue) {
  Host host(Skin());
  // The thumb has 100 - 10 = 90 pixels of travel, so value 5 of 10 puts it at 10 + 45 = 55.
  // Across, it is centred: 10 + (10 - 6) / 2 = 12.
  EXPECT_EQ(host.Paint().BoundsOf(StateColor(qxStateNormal)), Turned({55, 12, 65, 18}));
  MoveAlong(host, 44, 15);
  host.Press();
  // The press landed off the thumb, so it sets the value but starts no drag: this move adds no
  // event.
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
  // Far outside on both axes: the drag goes on and the value stops at 10.
  MoveAlong(host, 190, 190);
  EXPECT_EQ(host.Paint().BoundsOf(StateColor(qxStatePress)), Turned({100, 12, 110, 18}));
  MoveAlong(host, -50, 15);
  host.Release();
  // Pressing the thumb reports even though the value is still 5.
  EXPECT_EQ(host.TakeEvents(), "s.SliderChanged(5,10) s.SliderChanged(10,10) s.SliderChanged(0,10)");
  EXPECT_EQ(host.Paint().BoundsOf(StateColor(qxStateNormal)), Turned({10, 12, 20, 18}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_P(Slider, KeepsItsValueThroughBadPutsAndZeroLength) {
  Host host(Skin());
  const std::string resize = std::string("function Length(n) { s.pos_") + (vertical() ? "height" : "width") +
                             " = n; s.Resize(0); return s.pos; } ";
  // Puts outside 0 to 10 leave 7 in place. At zero length the value reads 0, yet 7 returns with
  // the length.
  EXPECT_EQ(
      host.Eval(resize + "s = $('s'); s.pos = 7; s.pos = 11; s.pos = -1; [s.pos, Length(33), Length(0)]"),
      "7,7,0");
  EXPECT_EQ(host.Paint().BoundsOf(kGreen), RECT{});
  EXPECT_EQ(host.Eval(resize + "Length(100)"), "7");
  // The position keeps its proportion when the range changes: 7 of 10 becomes 14 of 20.
  EXPECT_EQ(host.Eval("s.maxpos = 20; s.pos"), "14");
}

TEST_P(Slider, MovesFreelyWithoutARange) {
  Host host(Skin(""));
  MoveAlong(host, 44, 15);
  host.Press();
  EXPECT_EQ(host.TakeEvents(), "s.SliderChanged(0,0)");
  EXPECT_EQ(host.Paint().BoundsOf(kGreen), Turned({10, 10, 44, 20}));
}

// A value from the element may lie outside the range, and a thumb may be longer than the track; neither
// shows past its ends. Across the track the thumb is drawn whole.
TEST_P(Slider, DrawsNothingPastTheEndsOfItsTrack) {
  const struct {
    const char* pos;
    POINT thumb_size;
    RECT fore, thumb;
  } cases[] = {
      {"-5", {10, 6}, {}, {10, 12, 20, 18}},
      {"5", {10, 6}, {10, 10, 60, 20}, {55, 12, 65, 18}},
      {"15", {10, 6}, {10, 10, 110, 20}, {100, 12, 110, 18}},
      {"15", {10, 16}, {10, 10, 100, 20}, {100, 7, 110, 23}},
      {"5", {120, 16}, {}, {10, 7, 110, 23}},
  };
  for (const auto& [pos, thumb_size, fore, thumb] : cases) {
    Host host(Skin(std::string("maxpos='10' pos='") + pos + "'", 10, thumb_size));
    const Pixels shown = host.Paint();
    EXPECT_EQ(shown.BoundsOf(kGreen), Turned(fore)) << pos << " " << thumb_size.x;
    EXPECT_EQ(shown.BoundsOf(StateColor(qxStateNormal)), Turned(thumb)) << pos << " " << thumb_size.x;
  }
}

// A knob that overhangs a slim track, at every place within the range; and one too thick for any buffer.
TEST_P(Slider, DrawsAThickThumbWholeAcrossItsTrack) {
  for (const int pos : {0, 5, 10}) {
    Host host(Skin("maxpos='10' pos='" + std::to_string(pos) + "'", 6, {10, 18}));
    const Pixels shown = host.Paint();
    const RECT thumb = Turned({10 + 9 * pos, 4, 20 + 9 * pos, 22});
    EXPECT_EQ(shown.BoundsOf(StateColor(qxStateNormal)), thumb) << pos;
    // Bounds alone would not reveal a hole inside the thumb, so each pixel is checked.
    for (int y = thumb.top; y < thumb.bottom; ++y) {
      for (int x = thumb.left; x < thumb.right; ++x) {
        ASSERT_EQ(shown.At(x, y), StateColor(qxStateNormal)) << pos << ": " << x << "," << y;
      }
    }
  }
  Host host(Skin("maxpos='10' pos='5'", 6, {10, 2'000'000'000}));
  // Across the track only the window's 200 pixels limit what is drawn.
  EXPECT_EQ(host.Paint().BoundsOf(StateColor(qxStateNormal)), Turned({55, 0, 65, 200}));
}

TEST_P(Slider, MayBeEndedByItsOwnEvent) {
  for (const Ending how : kEndings) {
    Host host(Skin());
    qxPlugin* slider = host.Get(L"s");
    // A null point must be accepted and report nothing, as the single event expected below shows.
    slider->OnMouseLDown(nullptr);
    slider->OnMouseMove(nullptr);
    host.on_event = [&](auto...) { host.End(how, L"s"); };
    POINT on_thumb = Turned(60, 15);
    // The handler ends the slider during this call, so the pointer is not used afterwards.
    slider->OnMouseLDown(&on_thumb);
    EXPECT_EQ(host.TakeEvents(), "s.SliderChanged(5,10)");
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(BothAxes, Slider, testing::Bool());

}  // namespace
}  // namespace qxtest
