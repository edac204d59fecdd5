#include "resources/picture_gdi.h"

#include <cstdlib>
#include <span>
#include <vector>

#include "core/support/back_buffer.h"
#include "resources/imaging/decode.h"

namespace qx {
namespace {

// Empty unless a picture can have that size.
RECT BoundsOf(HBITMAP bitmap) {
  BITMAP info{};
  const bool usable = GetObjectType(bitmap) == OBJ_BITMAP && GetObjectW(bitmap, sizeof info, &info) &&
                      Picture::IsValidSize(info.bmWidth, info.bmHeight);
  return usable ? RECT{0, 0, info.bmWidth, info.bmHeight} : RECT{};
}

bool ReadRows(HBITMAP bitmap, const RECT& bounds, int bits_per_pixel, void* rows) {
  BITMAPINFO info{};
  InitBitmapInfoHeader(info.bmiHeader, bounds);
  info.bmiHeader.biBitCount = bits_per_pixel;
  return GetDIBits(ClientDc(nullptr).get(), bitmap, 0, bounds.bottom, rows, &info, DIB_RGB_COLORS) > 0;
}

// Bottom row first. Empty if they cannot be had.
std::vector<uint32_t> ReadPixels(HBITMAP bitmap, const RECT& bounds) {
  std::vector<uint32_t> pixels(bounds.right * bounds.bottom);
  if (pixels.empty() || !ReadRows(bitmap, bounds, 32, pixels.data())) return {};
  return pixels;
}

}  // namespace

Picture PictureFromBitmap(HBITMAP bitmap) {
  const RECT bounds = BoundsOf(bitmap);
  Picture picture(bounds.right, bounds.bottom, Picture::kTrueColour);
  if (picture.empty() || !ReadRows(bitmap, bounds, Picture::kTrueColour, picture.Row(0))) return {};
  return picture;
}

Picture PictureFromIcon(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return {};
  const UniqueBitmap colour_bitmap(info.hbmColor), mask_bitmap(info.hbmMask);
  const RECT bounds = BoundsOf(info.hbmMask);
  const std::vector<uint32_t> mask = ReadPixels(info.hbmMask, bounds);
  if (mask.empty()) return {};
  if (colour_bitmap)
    return PictureFromBgra(bounds.right, bounds.bottom, ReadPixels(info.hbmColor, bounds), mask);

  // A monochrome icon has one bitmap, with the mask above the colours.
  const int height = bounds.bottom / 2;
  const size_t count = bounds.right * height;
  return PictureFromBgra(bounds.right, height, std::span(mask).first(count), std::span(mask).last(count));
}

Surface SurfaceOf(HDC dc, BYTE* bits) {
  BITMAP buffer{};
  RECT clip{};
  if (!GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof buffer, &buffer) ||
      buffer.bmBitsPixel != Picture::kTrueColour || GetClipBox(dc, &clip) == ERROR) {
    return {};
  }
  return {bits, buffer.bmWidth, buffer.bmHeight, {clip.left, clip.top, clip.right, clip.bottom}};
}

Surface SurfaceOf(HDC dc, BYTE* bits, const RECT& area) {
  DIBSECTION buffer{};
  const bool known = dc && bits &&
                     GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof buffer, &buffer) == sizeof buffer &&
                     buffer.dsBm.bmBits == bits && buffer.dsBm.bmBitsPixel == Picture::kTrueColour;
  if (known) return {bits, buffer.dsBm.bmWidth, std::abs(buffer.dsBm.bmHeight)};
  return {bits, area.right - area.left, area.bottom - area.top};
}

}  // namespace qx
