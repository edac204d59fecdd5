#pragma once

#include <optional>

#include "core/support/handles.h"

namespace qx {

// Describes a 24-bit bottom-up DIB of the rectangle's size.
void InitBitmapInfoHeader(BITMAPINFOHEADER& header, const RECT& rect);

// A DIB section that stands for an area of a window, in a memory device context of its own.
class qxBackBuffer : Scoped {
 public:
  qxBackBuffer(HDC compatible, const RECT& area);

  // False for an area that is empty or inverted, or too large to allocate.
  static bool CanCover(const RECT& area);
  // False if the area cannot be covered, or the allocation failed.
  explicit operator bool() const { return selection_.has_value(); }

  HDC dc() const { return dc_.get(); }
  HBITMAP bitmap() const { return bitmap_.get(); }
  const RECT& area() const { return area_; }
  BYTE* bits() const { return static_cast<BYTE*>(bits_); }

 private:
  RECT area_;
  void* bits_ = nullptr;
  UniqueBitmap bitmap_;
  MemoryDc dc_;
  std::optional<Selection> selection_;
};

}  // namespace qx
