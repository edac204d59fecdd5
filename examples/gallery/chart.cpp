/*
 * Draws a bar chart in a native child window and scrolls through its values. CreateChart makes the
 * data and hangs it on the window's user data, where the window procedure, ScrollChart and
 * AddToChart find it again. ScrollChart and AddToChart only change the data and invalidate the
 * window; the bars are drawn at the next WM_PAINT.
 */
#include "examples/gallery/chart.h"

#include <qx/exports.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace gallery {
namespace {

constexpr wchar_t kClass[] = L"GalleryChart";
constexpr int kMaxValue = 100;
constexpr int kGap = 6;
constexpr int kTop = 30;  // room for the caption

struct Chart {
  std::vector<int> values;
  int first = 0;
  int shown = 1;
};

// Null until CreateChart has stored the data, and again from WM_NCDESTROY on, so callers test it.
Chart* ChartOf(HWND hwnd) { return reinterpret_cast<Chart*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

// The library's styles draw into a 24-bit buffer, so the chart paints into one and copies it out.
void Paint(HWND hwnd, const Chart& chart) {
  PAINTSTRUCT paint;
  const HDC screen = BeginPaint(hwnd, &paint);
  RECT area;
  GetClientRect(hwnd, &area);
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  format.bmiHeader.biWidth = area.right;
  format.bmiHeader.biHeight = area.bottom;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 24;
  BYTE* bits = nullptr;
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP buffer =
      CreateDIBSection(screen, &format, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
  if (buffer && area.right > 0 && area.bottom > 0) {
    const HGDIOBJ old = SelectObject(dc, buffer);
    qxDrawByStyle(L"chart", dc, &area, bits, &area, qxStateNormal, L"Edits per day");
    // With a client width of 212 and 20 bars shown, a slot is (212 - 12) / 20 = 10 pixels and its
    // bar 10 - 6 = 4.
    const int slot = std::max(1, int(area.right - 2 * kGap) / chart.shown);
    const int height = area.bottom - kTop - kGap;
    for (int i = 0; i < chart.shown && chart.first + i < int(chart.values.size()); ++i) {
      const int value = chart.values[chart.first + i];
      const int left = kGap + i * slot + kGap / 2;
      RECT bar{left, area.bottom - kGap - height * value / kMaxValue, left + slot - kGap, area.bottom - kGap};
      qxDrawByStyle(value >= 80 ? L"chartpeak" : L"chartbar", dc, &area, bits, &bar, qxStateNormal, nullptr);
    }
    GdiFlush();
    BitBlt(screen, 0, 0, area.right, area.bottom, dc, 0, 0, SRCCOPY);
    // A bitmap can't be deleted while it is selected into a device context.
    SelectObject(dc, old);
  }
  if (buffer) DeleteObject(buffer);
  DeleteDC(dc);
  EndPaint(hwnd, &paint);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Chart* chart = ChartOf(hwnd);
  switch (message) {
    // Paint covers the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
      if (!chart) break;
      Paint(hwnd, *chart);
      return 0;
    case WM_SIZE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_NCDESTROY:
      // The window owns its data, and this is the last message that can free it.
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      delete chart;
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

HWND CreateChart(HWND parent, int count, int shown) {
  WNDCLASSW type{};
  type.lpfnWndProc = WindowProc;
  type.hInstance = GetModuleHandleW(nullptr);
  type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  type.lpszClassName = kClass;
  RegisterClassW(&type);
  auto chart = std::make_unique<Chart>();
  chart->shown = std::max(1, shown);
  // The sines add up to less than 45 either way, so values stay between 0 and 90.
  for (int i = 0; i < count; ++i)  // a made-up week-by-week rhythm
    chart->values.push_back(45 + int(30 * std::sin(i * 0.45) + 15 * std::sin(i * 1.7)));
  const HWND hwnd = CreateWindowW(kClass, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 10, 10, parent, nullptr,
                                  type.hInstance, nullptr);
  // Ownership passes only to a window that exists; otherwise the unique_ptr frees the data.
  if (hwnd) SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(chart.release()));
  return hwnd;
}

void ScrollChart(HWND chart, int first) {
  if (Chart* data = ChartOf(chart)) {
    // With 60 values and 20 shown, the first bar ranges from 0 to 40.
    data->first = std::clamp(first, 0, std::max(0, int(data->values.size()) - data->shown));
    InvalidateRect(chart, nullptr, FALSE);
  }
}

void AddToChart(HWND chart, int value) {
  if (Chart* data = ChartOf(chart)) {
    data->values.push_back(std::clamp(value, 0, kMaxValue));
    // The size is past the last valid start, so the clamp in ScrollChart turns it into the final
    // page.
    ScrollChart(chart, int(data->values.size()));
  }
}

}  // namespace gallery
