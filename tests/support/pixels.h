#pragma once

#include <windows.h>

namespace qxtest {

// A 24-bit DIB section in a device context, as the library draws into.
class Pixels {
 public:
  Pixels(int width, int height, COLORREF fill = 0);
  Pixels(Pixels&& other) noexcept;
  ~Pixels();

  COLORREF At(int x, int y) const;
  // The smallest rectangle around the pixels of that colour; all zero without any.
  RECT BoundsOf(COLORREF color) const;

  HDC dc;
  RECT area;
  BYTE* bits = nullptr;

 private:
  HBITMAP bitmap_;
};

}  // namespace qxtest
