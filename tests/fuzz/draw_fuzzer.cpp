// Draws with any rectangles, bands and clip box, and stops if the result is not that of the slow reference.
#include <cstdlib>

#include "resources/imaging/byte_reader.h"
#include "tests/imaging/draw_case.h"

namespace qx::test {
namespace {

using imaging::ByteReader;

// One byte gives a small number, and two escapes lead to larger ones.
int ReadNumber(ByteReader& input) {
  const int first = input.U8();
  return first == 255 ? input.I32() : first == 254 ? input.U16() : first - 8;
}

PixelRect ReadRect(ByteReader& input) {
  return {ReadNumber(input), ReadNumber(input), ReadNumber(input), ReadNumber(input)};
}

// Some are wider than the runs that drawing works in, and then flat so as to stay quick.
std::pair<int, int> ReadSize(ByteReader& input) {
  const int width = input.U8() + 1;
  const int height = input.U8() + 1;
  return height > 248 ? std::pair(width * 21, height % 2 + 1) : std::pair(width % 64 + 1, height % 24 + 1);
}

void DrawOnce(ByteReader input) {
  Random random(input.U8());
  const int kind = input.U8() % kPictureKinds;
  const auto [width, height] = ReadSize(input);
  const auto [buffer_width, buffer_height] = ReadSize(input);
  const auto mode = static_cast<Mode>(input.U8() % static_cast<int>(Mode::kCount));
  const DrawCall call{mode, ReadRect(input), ReadRect(input), ReadRect(input)};
  Surface shape{nullptr, buffer_width, buffer_height};
  if (input.U8() % 2) shape.clip = ReadRect(input);
  const Picture picture = RandomPicture(random, kind, width, height);
  if (CompareWithReference(picture, shape, call) == Outcome::kDiffers) std::abort();
}

}  // namespace
}  // namespace qx::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qx::test::DrawOnce(qx::imaging::ByteReader({data, size}));
  return 0;
}
