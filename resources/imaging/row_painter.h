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
  using Column = uint16_t;
  static_assert(Picture::kMaxSide <= UINT16_MAX);

  explicit RowPainter(const Picture& picture);
  RowPainter(const RowPainter&) = delete;
  RowPainter& operator=(const RowPainter&) = delete;

  // Loads `count` neighbouring pixels of a stored row.
  void Load(int row, int first, int count) { (this->*load_neighbours_)(row, first, count); }
  // Loads the pixels at `count` columns of a stored row.
  void Load(int row, const Column* columns, int count) { (this->*load_columns_)(row, columns, count); }
  // Repeats the loaded run until it is `count` pixels long.
  void RepeatTo(int count);

  void Paint(uint8_t* target) const { paint_(target, colours_, alphas_, count_); }

 private:
  template <class Format, bool kHasPlane>
  void UseLoaders();
  template <class Format>
  void UseFormat();
  template <class Format, bool kHasPlane, class Columns>
  void Gather(int row, Columns columns, int count);
  void Borrow(int row, int first, int count);
  void ResolvePalette();

  const Picture& picture_;
  void (RowPainter::*load_neighbours_)(int row, int first, int count);
  void (RowPainter::*load_columns_)(int row, const Column* columns, int count);
  void (*paint_)(uint8_t* target, const uint8_t* colours, const uint8_t* alphas, int count);

  // The loaded run, in the picture itself or in the buffers below.
  const uint8_t* colours_ = nullptr;
  const uint8_t* alphas_ = nullptr;
  int count_ = 0;

  // Left uninitialised, as clearing them would cost more than a small draw does.
  uint32_t palette_[256];
  // Colours are stored four bytes at a time.
  uint8_t colour_buffer_[kMaxRun * 3 + 1];
  uint8_t alpha_buffer_[kMaxRun];
};

}  // namespace qx::imaging
