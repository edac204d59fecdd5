/*
 * Draws by the plainest means, as the measure for the library. DrawSlowly widens the rectangles to
 * 64 bits and hands them to a Reference, whose methods first decide on refusal and then write
 * through Put, which takes its colour from PixelOf. Tiles, three-part draws and grids are put
 * together from Blend and Stretch.
 */
#include "tests/imaging/reference.h"

#include <algorithm>
#include <cmath>

namespace qx::test {
namespace {

struct Wide {
  int64_t l, t, r, b;

  int64_t w() const { return r - l; }
  int64_t h() const { return b - t; }
};

Wide Widen(PixelRect rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// Rectangles that do not meet give a negative width or height, which the loops take as empty.
Wide Intersect(Wide a, Wide b) {
  return {std::max(a.l, b.l), std::max(a.t, b.t), std::min(a.r, b.r), std::min(a.b, b.b)};
}

// The roundings to float are part of the result, so changing a cast can move a sample. A `from` of
// 0 makes every step stay at the origin.
int64_t Position(int64_t origin, int64_t step, int64_t from, int64_t to, int size) {
  const float factor = static_cast<float>(from) / static_cast<float>(to);
  const auto position = static_cast<float>(static_cast<double>(origin) + static_cast<double>(step) * factor);
  return std::min<int64_t>(static_cast<int64_t>(std::floor(position)), size - 1);
}

struct Reference {
  const Picture& picture;
  const Surface& surface;
  Wide buffer{0, 0, surface.width, surface.height};
  // Members are initialised in the order of declaration, so this must stay below the buffer.
  Wide clip = Intersect(buffer, Widen(surface.clip));

  void Put(int64_t x, int64_t y, int64_t from_x, int64_t from_y) const {
    const Bgra pixel = PixelOf(picture, static_cast<int>(from_x), static_cast<int>(from_y));
    // Rows are stored from the bottom up and padded to four bytes: a width of 5 gives 151 / 32 * 4
    // = 16. Nothing is checked here, so callers must clip first.
    uint8_t* target = surface.bits + (surface.height - 1 - y) * ((surface.width * 24 + 31) / 32 * 4) + 3 * x;
    const int a = pixel.alpha;
    for (const uint8_t channel : {pixel.blue, pixel.green, pixel.red}) {
      if (a != 0)
        *target = a == 255 ? channel : static_cast<uint8_t>((*target * (255 - a) + channel * a) >> 8);
      ++target;
    }
  }

  bool Valid(Wide d, Wide s) const {
    return d.w() > 0 && d.h() > 0 && s.w() > 0 && s.h() > 0 && s.l >= 0 && s.t >= 0 &&
           s.r <= picture.width() && s.b <= picture.height();
  }

  // Only the top left corner has to be inside the clip; what runs over on the right or below is
  // cut off later.
  bool Starts(Wide d) const {
    return d.w() > 0 && d.h() > 0 && d.l >= clip.l && d.l < clip.r && d.t >= clip.t && d.t < clip.b;
  }

  bool Starts(Wide d, Wide s) const { return Valid(d, s) && Starts(d); }

  // A stretch may sample a source of no width or height. It must start inside the picture, or for rows on
  // its bottom edge: the row table reads from the bottom up, and so reaches the last row from there.
  bool Samples(Wide d, Wide s) const {
    return Starts(d) && s.w() >= 0 && s.h() >= 0 && s.l >= 0 && s.t >= 0 && s.l < picture.width() &&
           s.t <= picture.height() && s.r <= picture.width() && s.b <= picture.height();
  }

  void Copy(Wide d, Wide s) const {
    for (int64_t j = 0; j < std::min(d.h(), s.h()); ++j) {
      for (int64_t i = 0; i < std::min(d.w(), s.w()); ++i) Put(d.l + i, d.t + j, s.l + i, s.t + j);
    }
  }

  // The clip plays no part in this mode, only the buffer does.
  bool Normal(Wide d, Wide s) const {
    if (!Valid(d, s) || d.l >= buffer.r || d.t >= buffer.b || d.r <= 0 || d.b <= 0) return false;
    if (d.w() > buffer.r || d.h() > buffer.b) return false;
    Copy(Intersect(d, buffer), s);
    return true;
  }

  bool Blend(Wide d, Wide s) const {
    if (!Starts(d, s)) return false;
    Copy(Intersect(d, clip), s);
    return true;
  }

  bool Stretch(Wide d, Wide s) const {
    if (!Samples(d, s)) return false;
    // Cutting comes before scaling, so the visible part shows the whole source: 4 columns onto 28
    // dots, of which 8 are visible, scale by 4 / 8.
    d = Intersect(d, clip);
    const int height = picture.height();
    for (int64_t i = 0; i < d.h(); ++i) {
      // Positions count from the bottom. Three rows onto four dots give 0, 0, 1, 2, which doubles
      // the bottom row. An empty source at row 1 of 3 starts at position 2 and so repeats row 0.
      const int64_t y = height - 1 - Position(height - s.b, i, s.h(), d.h(), height);
      for (int64_t j = 0; j < d.w(); ++j) {
        Put(d.l + j, d.b - 1 - i, Position(s.l, j, s.w(), d.w(), picture.width()), y);
      }
    }
    return true;
  }

  bool Tile(Wide d, Wide s) const {
    if (!Starts(d, s)) return false;
    // Stopping at the clip keeps a destination of INT_MAX dots short. The step is above 0, as
    // Starts has refused empty sources.
    for (int64_t x = d.l; x < std::min(d.r, clip.r); x += s.w()) {
      for (int64_t y = d.t; y < std::min(d.b, clip.b); y += s.h()) {
        Blend(Intersect({x, y, x + s.w(), y + s.h()}, d), s);
      }
    }
    return true;
  }

  // Only the whole is checked for the verdict; a part that is refused is just left out. With bands
  // of 1 and 2 on two dots, the middle is -1 wide and refused, and the right band covers the left
  // one.
  bool Horz(Wide d, Wide s, Wide n) const {
    if (!Starts(d, s)) return false;
    Blend({d.l, d.t, d.l + n.l, d.b}, {s.l, s.t, s.l + n.l, s.b});
    Stretch({d.l + n.l, d.t, d.r - n.r, d.b}, {s.l + n.l, s.t, s.r - n.r, s.b});
    Blend({d.r - n.r, d.t, d.r, d.b}, {s.r - n.r, s.t, s.r, s.b});
    return true;
  }

  bool Vert(Wide d, Wide s, Wide n) const {
    if (!Starts(d, s)) return false;
    Blend({d.l, d.t, d.r, d.t + n.t}, {s.l, s.t, s.r, s.t + n.t});
    Stretch({d.l, d.t + n.t, d.r, d.b - n.b}, {s.l, s.t + n.t, s.r, s.b - n.b});
    Blend({d.l, d.b - n.b, d.r, d.b}, {s.l, s.b - n.b, s.r, s.b});
    return true;
  }

  // Horz draws the corners unscaled and stretches the edges between them; a band of no height is
  // refused there and leaves no trace.
  bool Grid(Wide d, Wide s, Wide n) const {
    if (!Starts(d, s)) return false;
    Horz({d.l, d.t, d.r, d.t + n.t}, {s.l, s.t, s.r, s.t + n.t}, n);
    Horz({d.l, d.b - n.b, d.r, d.b}, {s.l, s.b - n.b, s.r, s.b}, n);
    Stretch({d.l, d.t + n.t, d.l + n.l, d.b - n.b}, {s.l, s.t + n.t, s.l + n.l, s.b - n.b});
    Stretch({d.r - n.r, d.t + n.t, d.r, d.b - n.b}, {s.r - n.r, s.t + n.t, s.r, s.b - n.b});
    Stretch({d.l + n.l, d.t + n.t, d.r - n.r, d.b - n.b}, {s.l + n.l, s.t + n.t, s.r - n.r, s.b - n.b});
    return true;
  }
};

}  // namespace

Bgra PixelOf(const Picture& picture, int x, int y) {
  const int stored_row = picture.height() - 1 - y;
  const uint8_t* const row = picture.Row(stored_row);
  int alpha = picture.has_alpha_plane() ? picture.AlphaRow(stored_row)[x] : 255;
  Bgra pixel;
  if (picture.has_palette()) {
    const int depth = picture.bits_per_pixel();
    // The leftmost pixel is in the highest bits: at depth 4, x = 3 is the low half of byte 1, and
    // at depth 1, x = 5 is bit 2 of byte 0.
    const int index = depth == 8   ? row[x]
                      : depth == 4 ? row[x / 2] >> (x % 2 ? 0 : 4) & 15
                                   : row[x / 8] >> (7 - x % 8) & 1;
    pixel = picture.palette()[index];
    // Adding 1 lets a palette alpha of 255 keep the plane's value, while 127 turns 200 into 200 *
    // 128 >> 8 = 100.
    if (picture.has_alpha_palette()) alpha = alpha * (pixel.alpha + 1) >> 8;
    if (index == picture.transparent_index()) alpha = 0;
  } else {
    pixel = {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
    if (picture.has_key() && pixel == picture.transparent_colour()) alpha = 0;
  }
  pixel.alpha = static_cast<uint8_t>(alpha);
  return pixel;
}

bool DrawSlowly(const Picture& picture, const Surface& surface, const DrawCall& call) {
  const Reference reference{picture, surface};
  const Wide d = Widen(call.destination);
  const Wide s = Widen(call.source);
  switch (call.mode) {
    case Mode::kNormal: return reference.Normal(d, s);
    case Mode::kBlend: return reference.Blend(d, s);
    // The extra check is for a caller's own stretch; the composed draws call Stretch directly and
    // may start on the bottom edge.
    case Mode::kStretch: return s.t < picture.height() && reference.Stretch(d, s);
    case Mode::kTile: return reference.Tile(d, s);
    case Mode::kHorzThreePart: return reference.Horz(d, s, Widen(call.bands));
    case Mode::kVertThreePart: return reference.Vert(d, s, Widen(call.bands));
    default: return reference.Grid(d, s, Widen(call.bands));
  }
}

}  // namespace qx::test
