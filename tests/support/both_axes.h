#pragma once

#include "tests/support/host.h"

namespace qxtest {

// A test that is written for a horizontal control, and run for a vertical one too.
class BothAxes : public testing::TestWithParam<bool> {
 protected:
  static bool vertical() { return GetParam(); }

  static POINT Turned(int x, int y) { return vertical() ? POINT{y, x} : POINT{x, y}; }
  static RECT Turned(const RECT& r) { return vertical() ? RECT{r.top, r.left, r.bottom, r.right} : r; }
  static void MoveAlong(Host& host, int x, int y) { host.Move(Turned(x, y).x, Turned(x, y).y); }
};

}  // namespace qxtest
