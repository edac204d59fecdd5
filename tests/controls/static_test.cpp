#include "tests/support/host.h"

namespace qxtest {
namespace {

TEST(Static, DrawsEveryStyleAndIgnoresTheMouse) {
  Host host({.controls = "<static name='s' style='layers' left='10' top='10' width='50' height='20'/>",
             .styles = "<group name='layers'>"
                       "<rect state='press' bborder='false' fillcolor='RGB(255,0,0)'/>"
                       "<rect state='checkeddisable' bborder='false' fillcolor='RGB(0,0,255)' left='20'/>"
                       "</group>"});
  host.Click(20, 20);
  EXPECT_EQ(host.TakeEvents(), "");
  EXPECT_EQ(host.Paint().BoundsOf(kRed), (RECT{10, 10, 30, 30}));
  EXPECT_EQ(host.Paint().BoundsOf(kBlue), (RECT{30, 10, 60, 30}));

  host.Eval("$('s').style = 'label'; $('s').text = 'HH'");
  EXPECT_NE(host.Paint().BoundsOf(kBlack), RECT{});
}

}  // namespace
}  // namespace qxtest
