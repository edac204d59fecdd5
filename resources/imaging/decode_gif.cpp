/*
 * Decodes the first frame of a GIF through giflib, which fetches its bytes from a ByteReader by
 * way of ReadData. Extensions before the frame are searched for the transparent index; then a
 * blank 8-bit picture of the whole screen is made, and the frame's rows are written into it. A
 * frame that is cut off gives an empty picture, not a partial one.
 */
#include <gif_lib.h>

#include <algorithm>
#include <memory>

#include "resources/imaging/decoders.h"

namespace qx::imaging {
namespace {

struct CloseGif {
  void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using GifFile = std::unique_ptr<GifFileType, CloseGif>;

struct Pass {
  int first_row;
  int step;
};
constexpr Pass kPlainPasses[] = {{0, 1}};
// For ten rows the passes deliver 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and 9.
constexpr Pass kInterlacedPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

int ReadData(GifFileType* gif, GifByteType* target, int size) {
  // Take gives nothing when fewer than `size` bytes are left, so a short read returns 0 and giflib
  // reports an error.
  const Bytes bytes = static_cast<ByteReader*>(gif->UserData)->Take(static_cast<size_t>(size));
  std::ranges::copy(bytes, target);
  return static_cast<int>(bytes.size());
}

bool ReadExtension(GifFileType* gif, int& transparent_index) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
  GraphicsControlBlock control;
  if (code == GRAPHICS_EXT_FUNC_CODE && block &&
      DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
    transparent_index = control.TransparentColor;
  }
  // The remaining sub-blocks have to be read before giflib can go on to the next record; a null
  // block marks the end.
  while (block) {
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
  }
  return true;
}

bool SeekFirstFrame(GifFileType* gif, int& transparent_index) {
  GifRecordType type;
  while (DGifGetRecordType(gif, &type) == GIF_OK) {
    if (type == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) == GIF_OK;
    if (type != EXTENSION_RECORD_TYPE || !ReadExtension(gif, transparent_index)) break;
  }
  return false;
}

// The whole screen, since the frame may have been cropped to what is not transparent.
Picture MakeScreen(const GifFileType& gif, int transparent_index) {
  const GifImageDesc& frame = gif.Image;
  const ColorMapObject* const map = frame.ColorMap ? frame.ColorMap : gif.SColorMap;
  if (!map || frame.Width <= 0 || frame.Height <= 0) return {};
  // A frame may reach beyond the screen: one 20 wide at 90 on a screen of 100 makes the picture
  // 110 wide, so that ReadFrame's rows fit.
  Picture picture(std::max(gif.SWidth, frame.Left + frame.Width),
                  std::max(gif.SHeight, frame.Top + frame.Height), 8);
  if (picture.empty()) return {};
  std::transform(map->Colors, map->Colors + map->ColorCount, picture.palette().begin(),
                 [](GifColorType colour) {
                   return Bgra{colour.Blue, colour.Green, colour.Red};
                 });
  picture.set_transparent_index(transparent_index);
  const int background = picture.has_key() ? transparent_index : gif.SBackGroundColor;
  std::fill_n(picture.Row(0), picture.pixel_bytes(), static_cast<uint8_t>(background));
  return picture;
}

bool ReadFrame(GifFileType* gif, Picture& picture) {
  const GifImageDesc& frame = gif->Image;
  using Passes = std::span<const Pass>;
  for (const Pass pass : frame.Interlace ? Passes(kInterlacedPasses) : Passes(kPlainPasses)) {
    for (int y = pass.first_row; y < frame.Height; y += pass.step) {
      // Rows are stored from the bottom up: with a height of 100 and a top of 10, the frame's
      // first row goes to row 89.
      uint8_t* const row = picture.Row(picture.height() - 1 - frame.Top - y);
      if (DGifGetLine(gif, row + frame.Left, frame.Width) == GIF_ERROR) return false;
    }
  }
  return true;
}

}  // namespace

Picture DecodeGif(Bytes file) {
  // giflib keeps a pointer to `reader`, which is declared before `gif` and so outlives it.
  ByteReader reader(file);
  int error = 0;
  const GifFile gif(DGifOpen(&reader, ReadData, &error));
  int transparent_index = NO_TRANSPARENT_COLOR;
  if (!gif || !SeekFirstFrame(gif.get(), transparent_index)) return {};
  Picture picture = MakeScreen(*gif, transparent_index);
  if (picture.empty() || !ReadFrame(gif.get(), picture)) return {};
  return picture;
}

}  // namespace qx::imaging
