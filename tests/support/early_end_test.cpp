// A program whose tests end it before it has finished, or leave its record short, each in one of the
// ways that a status alone does not show. CTest runs each of them alone, through the runner of every test
// program, and expects the runner to fail it: they are disabled so that nothing else runs them by chance.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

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

// Takes the first test's entry out of the record, which GoogleTest has written by the time the program
// exits, as a record cut short would lack it.
void DropATestFromTheRecord() {
  const std::string output = GTEST_FLAG_GET(output), kind = "xml:";
  if (output.compare(0, kind.size(), kind) != 0) return;
  const std::string path = output.substr(kind.size());
  std::string record;
  {
    std::ifstream in(path, std::ios::binary);
    record.assign(std::istreambuf_iterator<char>(in), {});
  }
  const size_t start = record.find("<testcase "), tag_end = record.find('>', start);
  if (tag_end == std::string::npos) return;
  const std::string closing = "</testcase>";
  const size_t end =
      record[tag_end - 1] == '/' ? tag_end + 1 : record.find(closing, tag_end) + closing.size();
  record.erase(start, end - start);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << record;
}

TEST(EarlyEnd, DISABLED_LeavesARecordShortOfItsCount) { std::atexit(DropATestFromTheRecord); }

}  // namespace
}  // namespace qxtest
