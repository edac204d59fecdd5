#include "resources/imaging/draw.h"

#include <algorithm>
#include <array>

#include "resources/imaging/row_painter.h"

namespace qx {
namespace {

using imaging::RowPainter;

// 64 bits wide, so that no sum of a caller's numbers can overflow.
struct Range {
  int64_t begin;
  int64_t end;

  int64_t size() const { return end - begin; }
  bool empty() const { return end <= begin; }
  bool Contains(int64_t position) const { return position >= begin && position < end; }
  // Also true of a range of no size that starts inside.
  bool StartsIn(int64_t size) const { return begin >= 0 && begin < size && end >= begin && end <= size; }
  // Also true of a range of no size at the far end.
  bool EndsIn(int64_t size) const { return size > 0 && begin >= 0 && end >= begin && end <= size; }
  Range Within(Range limit) const { return {std::max(begin, limit.begin), std::min(end, limit.end)}; }
  Range AtMost(int64_t length) const { return {begin, std::min(end, begin + length)}; }
  std::array<Range, 3> Split(int first, int last) const {
    return {{{begin, begin + first}, {begin + first, end - last}, {end - last, end}}};
  }
};

struct Box {
  Range x;
  Range y;

  bool empty() const { return x.empty() || y.empty(); }
  Box Within(const Box& limit) const { return {x.Within(limit.x), y.Within(limit.y)}; }
};

using Axis = Range Box::*;

Box ToBox(PixelRect rect) { return {{rect.left, rect.right}, {rect.top, rect.bottom}}; }

// A destination with the source that goes into it.
struct Cell {
  Box to;
  Box from;
};

Cell ToCell(PixelRect destination, PixelRect source) { return {ToBox(destination), ToBox(source)}; }

std::array<Cell, 3> Split(const Cell& cell, Axis axis, int first, int last) {
  const auto to = (cell.to.*axis).Split(first, last);
  const auto from = (cell.from.*axis).Split(first, last);
  std::array<Cell, 3> bands{cell, cell, cell};
  for (size_t i = 0; i < bands.size(); ++i) {
    bands[i].to.*axis = to[i];
    bands[i].from.*axis = from[i];
  }
  return bands;
}

// A box that is known to lie within a picture or a buffer, and so fits plain ints.
struct Area {
  explicit Area(const Box& box)
      : left(static_cast<int>(box.x.begin)),
        top(static_cast<int>(box.y.begin)),
        width(static_cast<int>(box.x.size())),
        height(static_cast<int>(box.y.size())) {}

  int left, top, width, height;
};

// Which picture position each position of a stretched axis shows. The mix of precisions is deliberate: it
// decides on which pixel each step falls.
class Scale {
 public:
  Scale(int origin, int source_size, int target_size, int picture_size)
      : origin_(origin),
        factor_(static_cast<float>(source_size) / static_cast<float>(target_size)),
        last_(picture_size - 1) {}

  // Rounding can carry the last positions past the picture's edge. So can a source of no height at the
  // picture's top, whose line would be the one above it.
  int operator()(int position) const {
    return std::min(static_cast<int>(static_cast<float>(origin_ + position * factor_)), last_);
  }

 private:
  double origin_;
  double factor_;
  int last_;
};

class Drawing {
 public:
  Drawing(const Picture& picture, const Surface& surface)
      : picture_(picture),
        surface_(surface),
        stride_(DibStride(surface.width, Picture::kTrueColour)),
        buffer_{{0, surface.width}, {0, surface.height}},
        clip_(ToBox(surface.clip).Within(buffer_)),
        painter_(picture) {}

  bool Normal(const Cell& cell) {
    const Box visible = cell.to.Within(buffer_);
    const bool fits = cell.to.x.size() <= surface_.width && cell.to.y.size() <= surface_.height;
    if (!CanRead(cell.from) || visible.empty() || !fits) return false;
    Copy(visible, cell.from);
    return true;
  }

  bool Blend(const Cell& cell) {
    if (!Accepts(cell)) return false;
    Copy(cell.to.Within(clip_), cell.from);
    return true;
  }

  bool Tile(const Cell& cell) {
    if (!Accepts(cell)) return false;
    Repeat(Area(cell.to.Within(clip_)), Area(cell.from));
    return true;
  }

  bool Stretch(const Cell& cell) {
    if (!CanSample(cell.from) || !Starts(cell.to)) return false;
    Resample(Area(cell.to.Within(clip_)), Area(cell.from));
    return true;
  }

  bool ThreePart(const Cell& cell, Axis axis, int first, int last) {
    if (!Accepts(cell)) return false;
    const auto bands = Split(cell, axis, first, last);
    Blend(bands[0]);
    Stretch(bands[1]);
    Blend(bands[2]);
    return true;
  }

  // The order shows where bands overlap.
  bool NineGrid(const Cell& cell, int left, int top, int right, int bottom) {
    if (!Accepts(cell)) return false;
    const auto rows = Split(cell, &Box::y, top, bottom);
    ThreePart(rows[0], &Box::x, left, right);
    ThreePart(rows[2], &Box::x, left, right);
    const auto middle = Split(rows[1], &Box::x, left, right);
    Stretch(middle[0]);
    Stretch(middle[2]);
    Stretch(middle[1]);
    return true;
  }

 private:
  bool CanRead(const Box& from) const { return !from.empty() && CanSample(from); }

  // A stretch also takes a source of no width or no height, and repeats the line of the picture at its
  // place. The three-part and nine-grid draws pass one when their outer bands take up the whole source, and
  // so fill their middle rather than leave a hole there. Rows are read from the bottom up, so one of no
  // height stands for the row above it, which the picture's bottom edge has too; a column of no width
  // stands for the one at its place, which the right edge lacks.
  bool CanSample(const Box& from) const {
    return surface_.bits && from.x.StartsIn(picture_.width()) && from.y.EndsIn(picture_.height());
  }

  bool Starts(const Box& to) const {
    return !to.empty() && clip_.x.Contains(to.x.begin) && clip_.y.Contains(to.y.begin);
  }

  bool Accepts(const Cell& cell) const { return CanRead(cell.from) && Starts(cell.to); }

  uint8_t* PixelAt(int x, int y) const {
    return surface_.bits + static_cast<size_t>(surface_.height - 1 - y) * stride_ +
           static_cast<size_t>(x) * 3;
  }

  void Copy(const Box& to, const Box& from) {
    Repeat(Area({to.x.AtMost(from.x.size()), to.y.AtMost(from.y.size())}), Area(from));
  }

  // Works in upright strips. Within one, a source row is loaded once for all the places where it shows.
  void Repeat(Area to, Area from) {
    const int last_row = picture_.height() - 1;
    const int whole_cells = RowPainter::kMaxRun / from.width * from.width;
    for (int x = 0, run = 0; x < to.width; x += run) {
      const int phase = x % from.width;
      const int longest = whole_cells ? whole_cells : std::min(from.width - phase, RowPainter::kMaxRun);
      run = std::min(longest, to.width - x);
      for (int row = std::min(from.height, to.height) - 1; row >= 0; --row) {
        painter_.Load(last_row - from.top - row, from.left + phase, std::min(from.width, run));
        painter_.RepeatTo(run);
        for (int64_t y = row; y < to.height; y += from.height) {
          painter_.Paint(PixelAt(to.left + x, to.top + static_cast<int>(y)));
        }
      }
    }
  }

  // Works in upright strips, so that the column table has a fixed size. Rows are counted from the bottom.
  void Resample(Area to, Area from) {
    const Scale column_at(from.left, from.width, to.width, picture_.width());
    const Scale row_at(picture_.height() - from.top - from.height, from.height, to.height, picture_.height());
    RowPainter::Repeat columns[RowPainter::kMaxRun];
    for (int x = 0, run = 0; x < to.width; x += run) {
      run = std::min(RowPainter::kMaxRun, to.width - x);
      int repeats = 0, longest = 0;
      for (int i = 0; i < run; ++i) {
        const auto column = static_cast<uint16_t>(column_at(x + i));
        if (repeats > 0 && columns[repeats - 1].column == column) {
          ++columns[repeats - 1].count;
        } else {
          columns[repeats++] = {column, 1};
        }
        longest = std::max<int>(longest, columns[repeats - 1].count);
      }
      for (int y = 0, loaded = -1; y < to.height; ++y) {
        const int row = row_at(y);
        if (row != loaded) painter_.Load(row, columns, repeats, longest);
        loaded = row;
        painter_.Paint(PixelAt(to.left + x, to.top + to.height - 1 - y));
      }
    }
  }

  const Picture& picture_;
  const Surface surface_;
  const size_t stride_;
  const Box buffer_;
  const Box clip_;
  RowPainter painter_;
};

}  // namespace

bool DrawToBits(const Picture& picture, const Surface& surface, PixelRect destination, PixelRect source) {
  return Drawing(picture, surface).Normal(ToCell(destination, source));
}

bool BlendToBits(const Picture& picture, const Surface& surface, PixelRect destination, PixelRect source) {
  return Drawing(picture, surface).Blend(ToCell(destination, source));
}

bool StretchToBits(const Picture& picture, const Surface& surface, PixelRect destination, PixelRect source) {
  // Only a band of the three-part draws may lie on the bottom edge: a caller's own source starts inside.
  if (source.top >= picture.height()) return false;
  return Drawing(picture, surface).Stretch(ToCell(destination, source));
}

bool TileToBits(const Picture& picture, const Surface& surface, PixelRect destination, PixelRect source) {
  return Drawing(picture, surface).Tile(ToCell(destination, source));
}

bool DrawHorzThreePart(const Picture& picture, const Surface& surface, PixelRect destination,
                       PixelRect source, int left, int right) {
  return Drawing(picture, surface).ThreePart(ToCell(destination, source), &Box::x, left, right);
}

bool DrawVertThreePart(const Picture& picture, const Surface& surface, PixelRect destination,
                       PixelRect source, int top, int bottom) {
  return Drawing(picture, surface).ThreePart(ToCell(destination, source), &Box::y, top, bottom);
}

bool DrawNineGrid(const Picture& picture, const Surface& surface, PixelRect destination, PixelRect source,
                  int left, int top, int right, int bottom) {
  return Drawing(picture, surface).NineGrid(ToCell(destination, source), left, top, right, bottom);
}

}  // namespace qx
