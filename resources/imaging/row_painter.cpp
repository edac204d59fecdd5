#include "resources/imaging/row_painter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "resources/imaging/blend_row.h"

namespace qx::imaging {
namespace {

// A pixel travels as one word, which has the bytes of a Bgra.
static_assert(std::endian::native == std::endian::little);
constexpr int kAlphaShift = 24;
constexpr uint32_t kOpaque = 0xFFu << kAlphaShift;
constexpr uint32_t kColourBits = 0xFFFFFF;

// One load, which takes in the byte before the pixel: thanks to the picture's header there always is one.
uint32_t ColourAt(const uint8_t* row, size_t x) {
  uint32_t bytes;
  std::memcpy(&bytes, row + 3 * x - 1, sizeof bytes);
  return bytes >> 8;
}

// The formats that a pixel can be fetched from.
struct TrueColour {
  static uint32_t Fetch(const uint8_t* row, unsigned x, const uint32_t*, uint32_t) {
    return ColourAt(row, x) | kOpaque;
  }
};

struct KeyedColour {
  static uint32_t Fetch(const uint8_t* row, unsigned x, const uint32_t*, uint32_t key) {
    const uint32_t colour = ColourAt(row, x);
    return colour == key ? colour : colour | kOpaque;
  }
};

template <unsigned kBits>
struct Indexed {
  static uint32_t Fetch(const uint8_t* row, unsigned x, const uint32_t* palette, uint32_t) {
    return palette[IndexAt(row, x, kBits)];
  }
};

void CopyRow(uint8_t* target, const uint8_t* colours, const uint8_t*, int count) {
  std::memcpy(target, colours, static_cast<size_t>(count) * 3);
}

// Fills `buffer` with copies of `pattern`, which may be its own beginning.
const uint8_t* Replicate(const uint8_t* pattern, int pattern_size, uint8_t* buffer, int size) {
  if (pattern != buffer) std::copy_n(pattern, pattern_size, buffer);
  for (int done = pattern_size; done < size; done *= 2) {
    std::copy_n(buffer, std::min(done, size - done), buffer + done);
  }
  return buffer;
}

}  // namespace

RowPainter::RowPainter(const Picture& picture)
    : picture_(picture), paint_(picture.is_opaque() ? CopyRow : BlendRow) {
  ResolvePalette();
  switch (picture.bits_per_pixel()) {
    case 1: UseFormat<Indexed<1>>(); break;
    case 4: UseFormat<Indexed<4>>(); break;
    case 8: UseFormat<Indexed<8>>(); break;
    default: picture.has_key() ? UseFormat<KeyedColour>() : UseFormat<TrueColour>();
  }
}

void RowPainter::RepeatTo(int count) {
  if (count == count_) return;
  colours_ = Replicate(colours_, count_ * 3, colour_buffer_, count * 3);
  if (alphas_) alphas_ = Replicate(alphas_, count_, alpha_buffer_, count);
  count_ = count;
}

template <class Format>
void RowPainter::UseFormat() {
  picture_.has_alpha_plane() ? UseLoaders<Format, true>() : UseLoaders<Format, false>();
}

template <class Format, bool kHasPlane>
void RowPainter::UseLoaders() {
  load_repeats_ = &RowPainter::Spread<Format, kHasPlane>;
  if constexpr (std::is_same_v<Format, TrueColour>) {
    load_neighbours_ = &RowPainter::Borrow;
  } else {
    load_neighbours_ = &RowPainter::Gather<Format, kHasPlane>;
  }
}

template <class Format, bool kHasPlane>
void RowPainter::Gather(int row, int first, int count) {
  constexpr bool kHasAlpha = kHasPlane || !std::is_same_v<Format, TrueColour>;
  const uint8_t* const pixels = picture_.Row(row);
  const uint8_t* const plane = picture_.AlphaRow(row);
  const auto key = std::bit_cast<uint32_t>(picture_.transparent_colour());
#pragma GCC unroll 4
  for (int i = 0; i < count; ++i) {
    const auto x = static_cast<unsigned>(first + i);
    const uint32_t pixel = Format::Fetch(pixels, x, palette_, key);
    std::memcpy(colour_buffer_ + 3 * i, &pixel, sizeof pixel);
    uint32_t alpha = pixel >> kAlphaShift;
    if constexpr (kHasPlane) alpha = plane[x] * (alpha + 1) >> 8;
    if constexpr (kHasAlpha) alpha_buffer_[i] = static_cast<uint8_t>(alpha);
  }
  colours_ = colour_buffer_;
  alphas_ = kHasAlpha ? alpha_buffer_ : nullptr;
  count_ = count;
}

// A stretch that widens fetches each pixel once for all its places, and stores four at a time. Repeats of a
// few pixels all take as many stores as the longest, since a loop whose length varies from one to the next is
// mispredicted each time. The buffer's end leaves room for what goes too far.
template <class Format, bool kHasPlane>
void RowPainter::Spread(int row, const Repeat* repeats, int repeat_count, int longest) {
  constexpr int kMostSteadyStores = 4;
  const int steady_stores = longest <= 4 * kMostSteadyStores ? (longest + 3) / 4 : 0;
  constexpr bool kHasAlpha = kHasPlane || !std::is_same_v<Format, TrueColour>;
  const uint8_t* const pixels = picture_.Row(row);
  const uint8_t* const plane = picture_.AlphaRow(row);
  const auto key = std::bit_cast<uint32_t>(picture_.transparent_colour());
  uint8_t* colours = colour_buffer_;
  uint8_t* alphas = alpha_buffer_;
  for (const Repeat* repeat = repeats; repeat != repeats + repeat_count; ++repeat) {
    const unsigned x = repeat->column;
    const uint32_t pixel = Format::Fetch(pixels, x, palette_, key);
    uint32_t alpha = pixel >> kAlphaShift;
    if constexpr (kHasPlane) alpha = plane[x] * (alpha + 1) >> 8;
    // Four pixels in two words made in registers. What goes too far, the next repeats overwrite.
    const uint64_t colour = pixel & kColourBits;
    const uint64_t low = colour | colour << 24 | colour << 48;
    const uint64_t high = colour >> 16 | colour << 8 | colour << 32 | colour << 56;
    const int places = repeat->count;
    const int stores = steady_stores ? steady_stores : (places + 3) / 4;
    for (int n = 0; n < stores; ++n) {
      std::memcpy(colours + 12 * n, &low, sizeof low);
      std::memcpy(colours + 12 * n + sizeof low, &high, sizeof high);
    }
    colours += 3 * places;
    if constexpr (kHasAlpha) alphas = std::fill_n(alphas, places, static_cast<uint8_t>(alpha));
  }
  colours_ = colour_buffer_;
  alphas_ = kHasAlpha ? alpha_buffer_ : nullptr;
  count_ = static_cast<int>(colours - colour_buffer_) / 3;
}

// The picture already holds the run in the form that painting needs.
void RowPainter::Borrow(int row, int first, int count) {
  const uint8_t* const plane = picture_.AlphaRow(row);
  colours_ = picture_.Row(row) + 3 * first;
  alphas_ = plane ? plane + first : nullptr;
  count_ = count;
}

// Folds the key and the alpha-palette flag into the entries' alpha.
void RowPainter::ResolvePalette() {
  const std::span<const Bgra> entries = picture_.palette();
  const uint32_t forced_alpha = picture_.has_alpha_palette() ? 0 : kOpaque;
  std::ranges::transform(entries, palette_,
                         [=](Bgra entry) { return std::bit_cast<uint32_t>(entry) | forced_alpha; });
  const auto key = static_cast<size_t>(picture_.transparent_index());
  if (key < entries.size()) palette_[key] = 0;
}

}  // namespace qx::imaging
