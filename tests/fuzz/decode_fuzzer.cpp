// Decodes any bytes, then puts whatever picture came out through drawing and recolouring.
#include <zlib.h>

#include <cstdlib>
#include <vector>

#include "resources/imaging/decode.h"
#include "resources/imaging/recolour.h"
#include "tests/imaging/draw_case.h"

namespace qx::test {
namespace {

// Without this hardly a mutation would get past a PNG's checksums.
void MendPngChecksums(std::span<uint8_t> file) {
  constexpr size_t kSignatureSize = 8;
  constexpr size_t kChunkOverhead = 12;
  if (file.size() < kSignatureSize || file[1] != 'P') return;
  for (file = file.subspan(kSignatureSize); file.size() >= kChunkOverhead;) {
    uint32_t size = 0;
    for (const uint8_t byte : file.first(4)) size = size << 8 | byte;
    // Compared this way round, a huge size cannot wrap and slip past the test.
    if (size > file.size() - kChunkOverhead) return;
    // The checksum covers the chunk's type and data but not its length. For 13 bytes of data it is
    // taken over bytes 4 to 20 and stored, high byte first, in 21 to 24; the next chunk starts at
    // 25.
    const uLong checksum = crc32(0, &file[4], size + 4);
    for (size_t i = 0; i < 4; ++i) file[size + 8 + i] = static_cast<uint8_t>(checksum >> (24 - 8 * i));
    file = file.subspan(size + kChunkOverhead);
  }
}

void Use(const Picture& picture) {
  constexpr int kWorthRecolouring = 64 * 64;
  const DrawCall call{Mode::kStretch, {0, 0, 19, 5}, {0, 0, picture.width(), picture.height()}};
  if (CompareWithReference(picture, {nullptr, 19, 5}, call) == Outcome::kDiffers) std::abort();
  // Recolouring stops at 4096 pixels, so that large pictures do not slow the run.
  if (picture.width() * picture.height() > kWorthRecolouring) return;
  Picture grey = GreyCopy(picture);
  ApplyHslOffset(grey, GetHslTable(picture), 100, -20, 20);
}

}  // namespace
}  // namespace qx::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file(data, data + size);
  qx::test::MendPngChecksums(file);
  // A file that fails to decode gives an empty picture, which Use must take as well.
  qx::test::Use(qx::DecodePicture(file, qx::kDetectFormat));
  qx::test::Use(qx::PictureFromDib(file));
  return 0;
}
