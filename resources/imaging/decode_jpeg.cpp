/*
 * Decodes a JPEG through libjpeg into an 8-bit grey or a 24-bit picture. Errors, the warnings
 * listed in OnMessage and an excess of scans end in Fail, which jumps back into CatchJump. Read
 * therefore has two guarded steps, the header and then the rows, and creates the picture and the
 * ink buffer between them, where no jump can skip their destructors.
 */
#include <cstdio>  // jpeglib.h needs FILE and size_t.
#include <vector>

#include <jpeglib.h>

#include <jerror.h>

#include "resources/imaging/decoders.h"

namespace qx::imaging {
namespace {

// Real files have about ten. Each one costs a pass over the whole picture, for a few bytes of file.
constexpr int kMaxScans = 100;

// Inks are stored inverted, the way Adobe's programs began it.
void StoreCmykRow(const uint8_t* inks, int width, uint8_t* colours) {
  for (int x = 0; x < width; ++x, inks += 4) {
    // Going from the third ink to the first turns yellow, magenta and cyan into blue, green and
    // red. An ink of 200 with a black of 128 gives (200 * 128 + 127) / 255 = 100.
    for (int i = 2; i >= 0; --i) *colours++ = static_cast<uint8_t>((inks[i] * inks[3] + 127) / 255);
  }
}

class JpegReader {
 public:
  JpegReader() {
    info_.err = jpeg_std_error(&errors_);
    info_.client_data = this;
    errors_.error_exit = Fail;
    errors_.emit_message = OnMessage;
    progress_.progress_monitor = OnProgress;
  }
  JpegReader(const JpegReader&) = delete;
  JpegReader& operator=(const JpegReader&) = delete;
  // libjpeg frees nothing while its memory manager is null, as it is in the zeroed info_, so this
  // also fits a reader whose creation failed.
  ~JpegReader() { jpeg_destroy_decompress(&info_); }

  Picture Read(Bytes file) {
    if (!CatchJump(failure_, [&] { ReadHeader(file); })) return {};
    const bool grey = info_.out_color_space == JCS_GRAYSCALE;
    Picture picture(static_cast<int>(info_.image_width), static_cast<int>(info_.image_height),
                    grey ? 8 : Picture::kTrueColour);
    if (picture.empty()) return {};
    SetGreyPalette(picture);
    std::vector<uint8_t> inks(info_.out_color_space == JCS_CMYK ? info_.image_width * 4 : 0);
    if (!CatchJump(failure_, [&] { ReadRows(picture, inks); })) return {};
    return picture;
  }

 private:
  static JpegReader& From(j_common_ptr info) { return *static_cast<JpegReader*>(info->client_data); }

  // Must not return: libjpeg's code does not expect to go on after an error. Its own handler would
  // end the process.
  [[noreturn]] static void Fail(j_common_ptr info) { std::longjmp(From(info).failure_, 1); }

  // After these warnings libjpeg would go on with made-up pixels.
  static void OnMessage(j_common_ptr info, int) {
    switch (info->err->msg_code) {
      case JWRN_ARITH_BAD_CODE:
      case JWRN_BOGUS_PROGRESSION:
      case JWRN_HIT_MARKER:
      case JWRN_HUFF_BAD_CODE:
      case JWRN_JPEG_EOF:
      case JWRN_MUST_RESYNC: Fail(info);
      default: break;
    }
  }

  static void OnProgress(j_common_ptr info) {
    if (From(info).info_.input_scan_number > kMaxScans) Fail(info);
  }

  void ReadHeader(Bytes file) {
    jpeg_create_decompress(&info_);
    // Creation clears the struct except for `err` and `client_data`, so the progress hook has to
    // be set after it.
    info_.progress = &progress_;
    jpeg_mem_src(&info_, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info_, TRUE);
    if (info_.out_color_space != JCS_GRAYSCALE && info_.out_color_space != JCS_CMYK) {
      info_.out_color_space = JCS_EXT_BGR;
    }
  }

  void ReadRows(Picture& picture, std::span<uint8_t> inks) {
    jpeg_start_decompress(&info_);
    // The file starts with the top row, which is the picture's last.
    for (int row = picture.height() - 1; row >= 0; --row) {
      JSAMPROW target = inks.empty() ? picture.Row(row) : inks.data();
      jpeg_read_scanlines(&info_, &target, 1);
      if (!inks.empty()) StoreCmykRow(inks.data(), picture.width(), picture.Row(row));
    }
  }

  jpeg_decompress_struct info_{};
  jpeg_error_mgr errors_{};
  jpeg_progress_mgr progress_{};
  std::jmp_buf failure_;
};

}  // namespace

Picture DecodeJpeg(Bytes file) {
  constexpr uint16_t kStartOfImage = 0xD8FF;
  return ByteReader(file).U16() == kStartOfImage ? JpegReader().Read(file) : Picture();
}

}  // namespace qx::imaging
