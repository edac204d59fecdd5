#pragma once

#include <cstdint>

#include "resources/imaging/picture.h"

namespace qx::imaging {

// Loads a run of pixels from a picture of any kind, then paints it onto 24-bit rows as often as needed. The
// loops that suit the picture are chosen once, when it is made. It checks no bounds, and is meant to live on
// the stack, of which it takes some 9 KB.
class RowPainter {
 public:
  static constexpr int kMaxRun = 2048;
  // A column of a stored row, and how many neighbouring places show it.
  struct Repeat {
    uint16_t column;
    uint16_t count;
  };
  static_assert(Picture::kMaxSide <= UINT16_MAX && kMaxRun <= UINT16_MAX);

  explicit RowPainter(const Picture& picture);
  RowPainter(const RowPainter&) = delete;
  RowPainter& operator=(const RowPainter&) = delete;

  // Loads `count` neighbouring pixels of a stored row.
  void Load(int row, int first, int count) { (this->*load_neighbours_)(row, first, count); }
  // Loads the pixels that `count` repeats of a stored row give, at most kMaxRun in all. `longest` is the
  // largest of their counts.
  void Load(int row, const Repeat* repeats, int count, int longest) {
    (this->*load_repeats_)(row, repeats, count, longest);
  }
  // Repeats the loaded run until it is `count` pixels long.
  void RepeatTo(int count);

  void Paint(uint8_t* target) const { paint_(target, colours_, alphas_, count_); }

 private:
  template <class Format, bool kHasPlane>
  void UseLoaders();
  template <class Format>
  void UseFormat();
  template <class Format, bool kHasPlane>
  void Gather(int row, int first, int count);
  template <class Format, bool kHasPlane>
  void Spread(int row, const Repeat* repeats, int repeat_count, int longest);
  void Borrow(int row, int first, int count);
  void ResolvePalette();

  const Picture& picture_;
  void (RowPainter::*load_neighbours_)(int row, int first, int count);
  void (RowPainter::*load_repeats_)(int row, const Repeat* repeats, int count, int longest);
  void (*paint_)(uint8_t* target, const uint8_t* colours, const uint8_t* alphas, int count);

  // The loaded run, in the picture itself or in the buffers below.
  const uint8_t* colours_ = nullptr;
  const uint8_t* alphas_ = nullptr;
  int count_ = 0;

  // Left uninitialised, as clearing them would cost more than a small draw does.
  uint32_t palette_[256];
  // Colours are stored four bytes at a time, or sixteen, and a spread may go a few pixels too far.
  uint8_t colour_buffer_[kMaxRun * 3 + 64];
  uint8_t alpha_buffer_[kMaxRun];
};

}  // namespace qx::imaging
