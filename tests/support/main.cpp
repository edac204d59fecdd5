#include <gtest/gtest.h>

#include "tests/support/crash_report.h"

int main(int argc, char** argv) {
  qxtest::ReportCrashes();
  GTEST_FLAG_SET(color, "no");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
