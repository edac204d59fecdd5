/*
 * Sets a progress bar's position and borders from skin and script, and measures the painted fill
 * to check rounding, limits and mouse states.
 */
#include "tests/support/host.h"

namespace qxtest {
namespace {

std::string Bar(const std::string& attributes = "") {
  return "<progress name='p' style='states' progressstyle='red' left='10' top='10' width='100' height='20' " +
         attributes + "/>";
}

TEST(Progress, FillsItsShareOfTheRoomInsideTheBorders) {
  Host host({.controls = Bar()});
  // Borders of 1 leave 98 of the 100 pixels. With no position given the bar stands at half, so 49
  // pixels reach from 11 to 60.
  EXPECT_EQ(host.Paint().BoundsOf(kRed), (RECT{11, 11, 60, 29}));

  // Fractions are cut off: 33.3% of 98 is 32.6 and gives 32. Values above 100 fill the room, and
  // negative ones and NaN draw nothing.
  const std::pair<std::string, int> widths[] = {{"33.3", 32}, {"100", 98}, {"150", 98}, {"Infinity", 98},
                                                {"0", 0},     {"-5", 0},   {"NaN", 0}};
  for (const auto& [position, width] : widths) {
    host.Get<qxProgress>(L"p")->put_position(std::stof(position));
    EXPECT_EQ(host.Paint().BoundsOf(kRed), (width ? RECT{11, 11, 11 + width, 29} : RECT{})) << position;
  }
}

TEST(Progress, TakesItsValuesFromTheSkinAndTheScript) {
  Host host(
      {.controls = Bar("progresspos='12.5' leftborder='8' rightborder='12' topborder='2' bottomborder='3'")});
  // The borders leave 100 - 8 - 12 = 80, of which 12.5% is 10, so the fill runs from 18 to 28.
  EXPECT_EQ(host.Paint().BoundsOf(kRed), (RECT{18, 12, 28, 27}));
  EXPECT_EQ(host.Eval("$('p').position"), "12.5");

  host.Eval(
      "with ($('p')) { position = 100; progressstyle = 'blue'; leftborder = 4; topborder = 5; "
      "rightborder = 6; bottomborder = 7; }");
  EXPECT_EQ(host.Paint().BoundsOf(kBlue), (RECT{14, 15, 104, 23}));
}

TEST(Progress, OnlyItsGroundFollowsTheMouse) {
  Host host({.controls = Bar()});
  host.Get<qxProgress>(L"p")->put_progressstyle(L"states");
  host.Click(100, 20);
  EXPECT_EQ(host.Pixel(100, 20), StateColor(qxStateOver));
  EXPECT_EQ(host.Pixel(20, 20), StateColor(qxStateCheckedDisable)) << "the last of all the styles";
  host.Click(150, 50);
  EXPECT_EQ(host.Pixel(100, 20), StateColor(qxStateNormal));
  EXPECT_EQ(host.TakeEvents(), "");
}

}  // namespace
}  // namespace qxtest
