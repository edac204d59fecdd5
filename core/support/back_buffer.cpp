#include "core/support/back_buffer.h"

#include <cstdint>

#include "core/support/geometry.h"

namespace qx {
namespace {

// Few 32-bit processes have a free range as large as this, and beyond it GDI's own sums overflow.
constexpr int64_t kMaxPixels = 1 << 27;

}  // namespace

bool qxBackBuffer::CanCover(const RECT& area) {
  return !IsEmpty(area) && Width(area) > 0 && Height(area) > 0 &&
         int64_t{Width(area)} * Height(area) < kMaxPixels;
}

void InitBitmapInfoHeader(BITMAPINFOHEADER& header, const RECT& rect) {
  header = {};
  header.biSize = sizeof header;
  header.biWidth = Width(rect);
  header.biHeight = Height(rect);
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
}

qxBackBuffer::qxBackBuffer(HDC compatible, const RECT& area) : area_(area) {
  if (!CanCover(area)) return;
  BITMAPINFO info{};
  InitBitmapInfoHeader(info.bmiHeader, area);
  bitmap_.reset(CreateDIBSection(compatible, &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
  dc_.reset(CreateCompatibleDC(compatible));
  if (bitmap_ && dc_) selection_.emplace(dc_.get(), bitmap_.get());
}

}  // namespace qx
