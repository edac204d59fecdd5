/*
 * Builds small image files as hex text, decodes them and compares the pixels, written out as text,
 * with the expected ones. An empty picture gives empty text, which is how a refusal shows. The
 * samples serve twice, whole against a range of format numbers and then cut back byte by byte.
 * They are built from other constants when the program starts, in order of definition, so those
 * constants must stay above them.
 */
#include "resources/imaging/decode.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/imaging/draw_case.h"

namespace qx::test {
namespace {

using File = std::vector<uint8_t>;

File FromHex(std::string hex) {
  std::erase(hex, ' ');
  File file(hex.size() / 2);
  for (size_t i = 0; i < file.size(); ++i)
    file[i] = static_cast<uint8_t>(std::stoi(hex.substr(2 * i, 2), {}, 16));
  return file;
}

// Little-endian 32-bit words, in hex.
std::string Words(std::initializer_list<int> words) {
  std::string hex;
  for (const int word : words) {
    char text[10];
    // Swapping the bytes first makes the digits come out in file order: 40 gives 28000000.
    std::snprintf(text, sizeof text, "%08x ", __builtin_bswap32(static_cast<uint32_t>(word)));
    hex += text;
  }
  return hex;
}

// Fills a 40-byte BITMAPINFOHEADER. The fourth word holds the one plane in its low half and the
// depth in its high half, so 24 bits give 0x00180001.
std::string Header(int width, int height, int depth, int compression = 0, int colours = 0) {
  return Words({40, width, height, depth << 16 | 1, compression, 0, 0, 0, colours, 0});
}

// This header takes 14 bytes, so pixels straight after a 40-byte DIB header start at 54. An offset
// of 0 is accepted too, and the pixels then follow the header and any palette or masks.
std::string Bmp(const std::string& dib, int pixel_offset = 0) {
  return "424d" + Words({0, 0, pixel_offset}) + dib;
}

// The pixels from the top, with a bar between rows: "." if clear, else RRGGBB, and the alpha unless solid.
std::string Describe(const Picture& picture) {
  std::string text;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const Bgra pixel = PixelOf(picture, x, y);
      char hex[10];
      std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x", pixel.red, pixel.green, pixel.blue, pixel.alpha);
      text += x ? " " : y ? "|" : "";
      text.append(pixel.alpha ? hex : ".", pixel.alpha == 0 ? 1 : pixel.alpha == 255 ? 6 : 8);
    }
  }
  return text;
}

// The palette whose entry n is the colour 00000n.
const std::string kFourColours = Words({0, 1, 2, 3});

// Two pixels: the key, which is pure green, and its neighbour.
const std::string kPngSignature = "89504e470d0a1a0a";
// Kept apart from the header chunk, so that the refusal test can put one with a huge size or a
// wrong checksum in front of it.
const std::string kPngBody =
    "0000000674524e53000000ff0000d03e337c 0000000f49444154789c6360f8cfc0f08f010006fe01fe3251d95d";
const std::string kPng = kPngSignature + "0000000d49484452 00000002 00000001 08020000007b40e8dd" + kPngBody;

std::string GreyJpeg(const std::string& size) {
  std::string quantisers;
  for (int i = 0; i < 64; ++i) quantisers += "01";
  return "ffd8 ffdb004300" + quantisers + "ffc0000b08" + size + "01011100" +
         "ffc4001400 01000000000000000000000000000000 04 ffc4001410 01000000000000000000000000000000 00"
         "ffda0008010100003f00 3b ffd9";
}

// One frame of one pixel, at column 1.
std::string Gif(const std::string& screen_size, const std::string& extension) {
  return "474946383961" + screen_size + "800000 112233 445566" + extension +
         "2c 01000000 01000100 00 02 024c01 00";
}

// The factor 0x101 puts the side into both the width and the height byte. Offsets count from the
// start of the file: 6 bytes and 16 for each entry, so 22 after one entry and 38 after two.
std::string IconEntry(int side, int depth, int offset) {
  return Words({side * 0x101, depth << 16, 0, offset});
}

// Narrow fields are stretched to 0 to 255 and rounded: a five-bit 16 becomes 132, or 84 in hex,
// and a ten-bit 512 becomes 128, or 80 in hex. An index past the palette gives black.
const struct Sample {
  const char* name;
  int format;
  std::string hex;
  const char* expected;
} kSamples[] = {
    {"top-down", kBmpFormat, Bmp(Header(1, -2, 24) + "03020100 06050400"), "010203|040506"},
    {"gap before the pixels", kBmpFormat, Bmp(Header(1, 1, 24) + "ffff 03020100", 56), "010203"},
    {"two bits", kBmpFormat, Bmp(Header(4, 1, 2) + kFourColours + "e4000000"), "000003 000002 000001 000000"},
    {"index past the palette", kBmpFormat, Bmp(Header(2, 1, 8, 0, 4) + kFourColours + "03ff0000"),
     "000003 000000"},
    {"555", kBmpFormat, Bmp(Header(2, 1, 16) + "007c 1000"), "ff0000 000084"},
    {"ten-bit fields", kBmpFormat, Bmp(Header(1, 1, 32, 3) + Words({0x3FF, 0xFFC00, 0x3FF00000, 0x200003FF})),
     "ff0080"},
    {"alpha field", kBmpFormat, Bmp(Header(1, 1, 16, 6) + Words({0xF00, 0xF0, 0xF, 0xF000, 0x8123})),
     "11223388"},
    {"32 bits with alpha", kBmpFormat, Bmp(Header(2, 1, 32) + "03020180 06050400"), "01020380 ."},
    {"32 bits without", kBmpFormat, Bmp(Header(2, 1, 32) + "03020100 06050400"), "010203 040506"},
    {"RLE4", kBmpFormat, Bmp(Header(3, 2, 4, 2, 4) + kFourColours + "0312 0000 0003 3210 0000"),
     "000003 000002 000001|000001 000002 000001"},
    {"RLE8 that moves and overruns", kBmpFormat,
     Bmp(Header(2, 2, 8, 1, 4) + kFourColours + "0101 00020001 ff03"), "000000 000003|000001 000000"},
    {"largest icon, masked", kIcoFormat,
     "000001000200" + IconEntry(1, 32, 0) + IconEntry(2, 4, 38) + Header(2, 4, 4, 0, 4) + kFourColours +
         "12000000 30000000 80000000 40000000",
     "000003 .|. 000002"},
    {"PNG in an icon", kIcoFormat, "000001000100" + IconEntry(2, 32, 22) + kPng, ". 00fe00"},
    {"colour key", kPngFormat, kPng, ". 00fe00"},
    {"frame on a background", kGifFormat, Gif("03000100", ""), "112233 445566 112233"},
    {"frame off its screen", kGifFormat, Gif("01000100", "21f9040100000000"), ". 445566"},
    {"grey", kJpegFormat, GreyJpeg("00010002"), "7f7f7f 7f7f7f"},
};

TEST(Decode, ReadsEachFormatByItsNumberOrByDetection) {
  for (const auto& [name, format, hex, expected] : kSamples) {
    for (int number = -1; number <= 6; ++number) {
      const bool accepted = number == format || number == kDetectFormat;
      EXPECT_EQ(Describe(DecodePicture(FromHex(hex), number)), accepted ? expected : "")
          << name << " as " << number;
    }
  }
}

// Fails the test if anything is printed while it lives.
struct ExpectSilence {
  ExpectSilence() { testing::internal::CaptureStderr(); }
  ~ExpectSilence() { EXPECT_EQ(testing::internal::GetCapturedStderr(), ""); }
};

TEST(Decode, AFileCutShortNeverGivesPartOfAPicture) {
  const ExpectSilence silence;
  for (const Sample& sample : kSamples) {
    // Takes one byte off the end per round, down to the empty file. The full picture is still
    // allowed, for files whose last bytes decoding can do without.
    for (File file = FromHex(sample.hex); !file.empty();) {
      file = File(file.begin(), file.end() - 1);
      const std::string pixels = Describe(DecodePicture(file, kDetectFormat));
      EXPECT_TRUE(pixels.empty() || pixels == sample.expected) << sample.name << " cut to " << file.size();
    }
  }
}

TEST(Decode, RefusesDamagedAndAbsurdFiles) {
  const ExpectSilence silence;
  // Several sizes are chosen to overflow: 0x40000000 pixels of 4 bytes make 2 to the 32nd, 60000
  // by 60000 goes past a signed int, and INT_MIN has no positive counterpart.
  const std::string kFiles[] = {
      Bmp(Header(0, 1, 24) + "00000000"),
      Bmp(Header(-1, 1, 24) + "00000000"),
      Bmp(Header(1, INT_MIN, 24) + "00000000"),
      Bmp(Header(0x40000000, 1, 32) + "00000000"),
      Bmp(Header(1, 1, 0) + "00000000"),
      Bmp(Header(1, 1, 24, 1) + "00010000"),
      Bmp(Header(1, 1, 8, 0, -1) + "00000000"),
      Bmp(Header(1, 1, 24) + "00000000", -1),
      Bmp(Header(60000, 60000, 8, 1, 4) + kFourColours + "0001"),
      "000001000000",
      "000001000100" + IconEntry(1, 32, -1),
      kPngSignature + "0000000d49484452 0000ea60 0000ea60 08020000000fb0e215" + kPngBody,
      kPngSignature + "0000000d49484452 00000002 00000001 0802000000 00000000" + kPngBody,
      Gif("ffffffff", ""),
      GreyJpeg("ea60ea60"),
      GreyJpeg("01000100"),
  };
  for (const std::string& hex : kFiles)
    EXPECT_TRUE(DecodePicture(FromHex(hex), kDetectFormat).empty()) << hex;
}

TEST(Decode, AnIconsMaskCountsOnlyWithoutAlpha) {
  const uint32_t plain[] = {0x010203, 0x040506};
  const uint32_t translucent[] = {0x80010203, 0x040506};
  const uint32_t mask[] = {0xFFFFFF, 0xFF000000};
  // The first row given is the bottom one. One alpha above 0 is enough to set the mask aside, and
  // the other pixel's alpha of 0 then makes it clear.
  EXPECT_EQ(Describe(PictureFromBgra(1, 2, translucent, mask)), ".|01020380");
  // No pixel has alpha here, so the mask decides: white clears, black shows, and the mask's own
  // top byte is ignored.
  EXPECT_EQ(Describe(PictureFromBgra(1, 2, plain, mask)), "040506|.");
  EXPECT_TRUE(PictureFromBgra(1, 2, plain).is_opaque());
  EXPECT_TRUE(PictureFromBgra(2, 2, plain).empty());
  EXPECT_TRUE(PictureFromBgra(1, 2, plain, {mask, 1}).empty());
}

TEST(Picture, IsAPackedDib) {
  Random random;
  for (int kind = 0; kind < 4; ++kind) {
    Picture picture = RandomPicture(random, kind, 5, 3);
    EXPECT_EQ(Describe(PictureFromDib(picture.packed_dib())), Describe(picture));
    // The block ends exactly pixel_bytes() past the start of row 0, with nothing after it.
    EXPECT_EQ(picture.Row(0) + picture.pixel_bytes(), std::to_address(picture.packed_dib().end()));
    EXPECT_EQ(picture.Row(-1), nullptr);
    EXPECT_EQ(picture.Row(3), nullptr);
  }
}

}  // namespace
}  // namespace qx::test
