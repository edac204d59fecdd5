// Rectangles and points. Their numbers come from skins and scripts and may be anything, so the
// library is compiled to wrap round on overflow; only division needs care.
#pragma once

#include <windows.h>

#include <algorithm>
#include <climits>
#include <optional>

namespace qx {

inline int Width(const RECT& rect) { return rect.right - rect.left; }
inline int Height(const RECT& rect) { return rect.bottom - rect.top; }
inline bool IsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }
inline POINT TopLeft(const RECT& rect) { return {rect.left, rect.top}; }

inline RECT RectAt(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }
inline RECT AtOrigin(const RECT& rect) { return {0, 0, Width(rect), Height(rect)}; }

inline RECT Offset(const RECT& rect, POINT by) {
  return {rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y};
}

// In coordinates whose origin is the frame's top-left corner.
inline RECT RelativeTo(const RECT& frame, const RECT& rect) {
  return Offset(rect, {-frame.left, -frame.top});
}
inline POINT RelativeTo(const RECT& frame, POINT point) {
  return {point.x - frame.left, point.y - frame.top};
}

// Moves each edge inwards by the same edge of `by`.
inline RECT Inset(const RECT& rect, const RECT& by) {
  return {rect.left + by.left, rect.top + by.top, rect.right - by.right, rect.bottom - by.bottom};
}

// Empty, perhaps inverted, if the two do not meet.
inline RECT Intersection(const RECT& a, const RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

inline bool Contains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}
// Mouse handlers may be given no point, which lies in nothing.
inline bool Contains(const RECT& rect, const POINT* point) { return point && Contains(rect, *point); }

inline bool Encloses(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The point of a mouse message.
inline POINT PointOf(LPARAM lparam) {
  return {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
}

// On the screen; empty if there is no such window.
inline RECT WindowRect(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect;
}

inline RECT ClientRect(HWND hwnd) {
  RECT rect{};
  GetClientRect(hwnd, &rect);
  return rect;
}

// On the screen; none while another desktop has the input.
inline std::optional<POINT> CursorPosition() {
  POINT point;
  return GetCursorPos(&point) ? std::optional(point) : std::nullopt;
}

// Towards zero, as a cast does, but defined for every value: too large saturates, and NaN gives 0.
inline int Truncate(double value) {
  if (value != value) return 0;
  return static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

// For writing an algorithm once for both directions:  rect.*axis.start
struct Axis {
  LONG RECT::*start;
  LONG RECT::*end;
  LONG POINT::*coordinate;

  int Size(const RECT& rect) const { return rect.*end - rect.*start; }
};
inline constexpr Axis kHorizontal{&RECT::left, &RECT::right, &POINT::x};
inline constexpr Axis kVertical{&RECT::top, &RECT::bottom, &POINT::y};

}  // namespace qx
