// A program whose tests end it before it has finished, each in one of the ways that a status alone
// does not show. CTest runs each of them alone, through the runner of every test program, and expects
// the runner to fail it: they are disabled so that nothing else runs them by chance.
#include <gtest/gtest.h>

#include <windows.h>

namespace qxtest {
namespace {

// Far deeper than any stack: the compiler cannot know that it never stops.
volatile int g_depth_limit = 1 << 30;

int Deeper(int depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  return depth < g_depth_limit ? Deeper(depth + 1) + frame[0] : 0;
}

TEST(EarlyEnd, DISABLED_ExitsWithZero) { ExitProcess(0); }

TEST(EarlyEnd, DISABLED_RunsOutOfStack) { EXPECT_NE(Deeper(0), 0); }

}  // namespace
}  // namespace qxtest
