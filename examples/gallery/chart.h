// A native child window of the host's, shown by the skin's "hwndobj" control: a bar chart that draws
// itself with the style groups of whichever skin is current.
#pragma once

#include <windows.h>

namespace gallery {

// A child window of `parent` with `count` bars of made-up data, of which `shown` fit at a time.
HWND CreateChart(HWND parent, int count, int shown);
// The first bar in view.
void ScrollChart(HWND chart, int first);
// Appends a bar, and shows the last ones.
void AddToChart(HWND chart, int value);

}  // namespace gallery
