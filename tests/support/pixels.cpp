#include "tests/support/pixels.h"

#include <stdexcept>
#include <utility>

namespace qxtest {

Pixels::Pixels(int width, int height, COLORREF fill)
    : dc(CreateCompatibleDC(nullptr)), area{0, 0, width, height} {
  const BITMAPINFO info{{sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0}, {}};
  bitmap_ = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
  SelectObject(dc, bitmap_);
  if (!fill) return;  // it starts black
  SetDCBrushColor(dc, fill);
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

Pixels::Pixels(Pixels&& other) noexcept
    : dc(std::exchange(other.dc, nullptr)),
      area(other.area),
      bits(other.bits),
      bitmap_(std::exchange(other.bitmap_, nullptr)) {}

Pixels::~Pixels() {
  DeleteDC(dc);
  DeleteObject(bitmap_);
}

COLORREF Pixels::At(int x, int y) const {
  if (!PtInRect(&area, {x, y})) throw std::out_of_range("no such pixel");
  GdiFlush();
  const BYTE* pixel = bits + (area.bottom - 1 - y) * ((area.right * 3 + 3) / 4 * 4) + x * 3;
  return RGB(pixel[2], pixel[1], pixel[0]);
}

RECT Pixels::BoundsOf(COLORREF color) const {
  RECT bounds{};
  for (int y = 0; y < area.bottom; ++y) {
    for (int x = 0; x < area.right; ++x) {
      const RECT pixel{x, y, x + 1, y + 1};
      if (At(x, y) == color) UnionRect(&bounds, &bounds, &pixel);
    }
  }
  return bounds;
}

}  // namespace qxtest
