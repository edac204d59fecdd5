// The checked build's allocator, as the tests see it through the DLL's extra export "qxCheckedHeap".
#pragma once

struct CheckedHeap {
  long live_blocks = 0;
  // If positive, counts down with each allocation, and the one that makes it zero fails.
  long fail_in = 0;
};
