#include "resources/imaging/recolour.h"

#include <algorithm>
#include <cstring>

namespace qx {
namespace {

// Visits, for each pixel in stored order, the three bytes that give its colour: its own, or those of its
// palette entry.
template <class AnyPicture, class Visit>
void ForEachColour(AnyPicture& picture, Visit visit) {
  const auto width = static_cast<unsigned>(picture.width());
  const auto depth = static_cast<unsigned>(picture.bits_per_pixel());
  const auto palette = picture.palette();
  for (int y = 0; y < picture.height(); ++y) {
    auto* const row = picture.Row(y);
    if (palette.empty()) {
      for (unsigned x = 0; x < width; ++x) visit(row + 3 * x);
    } else {
      for (unsigned x = 0; x < width; ++x) {
        visit(reinterpret_cast<decltype(row)>(&palette[IndexAt(row, x, depth)]));
      }
    }
  }
}

void TurnColourKeyIntoAlpha(Picture& picture) {
  if (picture.has_palette() || !picture.has_key()) return;
  picture.AddAlphaPlane();
  const Bgra key = picture.transparent_colour();
  uint8_t* alpha = picture.AlphaRow(0);
  ForEachColour(picture, [&](const uint8_t* colour) {
    if (Bgra{colour[0], colour[1], colour[2]} == key) *alpha = 0;
    ++alpha;
  });
  picture.set_transparent_index(-1);
}

void MakeGrey(uint8_t* colour) { std::memset(colour, GreyValue(colour[2], colour[1], colour[0]), 3); }

uint16_t AddWrapping(uint16_t value, int offset) { return static_cast<uint8_t>(value + int64_t{offset}); }

uint16_t AddSaturating(uint16_t value, int offset) {
  return static_cast<uint16_t>(std::clamp<int64_t>(value + int64_t{offset}, 0, UINT8_MAX));
}

}  // namespace

Picture GreyCopy(Picture picture) {
  TurnColourKeyIntoAlpha(picture);
  if (picture.has_palette()) {
    for (Bgra& entry : picture.palette()) MakeGrey(reinterpret_cast<uint8_t*>(&entry));
  } else {
    ForEachColour(picture, [](uint8_t* colour) { MakeGrey(colour); });
  }
  return picture;
}

HslTable GetHslTable(const Picture& picture) {
  HslTable table{picture.width(), picture.height(), {}};
  table.pixels.reserve(static_cast<size_t>(table.width * table.height));
  ForEachColour(picture, [&](const uint8_t* colour) {
    table.pixels.push_back(RgbToHls({colour[0], colour[1], colour[2]}));
  });
  return table;
}

bool ApplyHslOffset(Picture& picture, const HslTable& table, int hue, int saturation, int lightness) {
  if (table.empty() || table.width != picture.width() || table.height != picture.height()) return false;
  TurnColourKeyIntoAlpha(picture);
  auto next = table.pixels.begin();
  ForEachColour(picture, [&](uint8_t* colour) {
    const Hsl stored = *next++;
    const Hsl shifted{AddWrapping(stored.hue, hue), AddSaturating(stored.saturation, saturation),
                      AddSaturating(stored.lightness, lightness)};
    std::ranges::copy(HlsToRgb(shifted), colour);
  });
  return true;
}

}  // namespace qx
