// Holds the decoders against an independent one, on the images that come with the libraries' sources.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "resources/imaging/decode.h"
#include "tests/imaging/reference.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;
using File = std::vector<uint8_t>;

const fs::path kPackages = QX_SOURCE_PACKAGES;

// A file that cannot be opened gives no bytes, which the tests then see as an empty picture.
File ReadFile(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), {}};
}

// The quotes keep spaces and brackets from the shell; the path must not contain a single quote
// itself.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// What ImageMagick writes to its standard output.
File Convert(const std::string& arguments) {
  const std::string command = QX_CONVERT " " + arguments + " 2>/dev/null";
  // The deleter is not run for a null pipe, and the loop below then reads nothing. As error output
  // is dropped too, a failed command shows only as missing or short output.
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  File output;
  uint8_t block[4096];
  while (const size_t size = pipe ? std::fread(block, 1, sizeof block, pipe.get()) : 0) {
    output.insert(output.end(), block, block + size);
  }
  return output;
}

// The colour under a clear pixel does not count.
Bgra Visible(Bgra pixel) { return pixel.alpha ? pixel : Bgra{}; }

// Samples are fetched at 16 bits, so that it is we who round them. Naming the colour space keeps ImageMagick
// from applying a file's gamma. ImageMagick writes an undefined alpha for a picture that has none, unless
// asked to make the channel opaque first.
testing::AssertionResult Agrees(const Picture& picture, const std::string& input, int tolerance = 0) {
  const File samples = Convert(input + " -alpha set -set colorspace sRGB -depth 16 -endian MSB bgra:-");
  // Each pixel is four samples of two bytes. This check also keeps the reads below inside the
  // buffer. A picture of no size agrees with a command that wrote nothing, so callers must check
  // for empty pictures themselves.
  if (samples.size() != size_t{8} * picture.width() * picture.height()) {
    return testing::AssertionFailure()
           << picture.width() << " x " << picture.height() << " pixels, against " << samples.size() / 8;
  }
  const uint8_t* next = samples.data();
  const auto sample = [&next] {
    next += 2;
    // An 8-bit value v is 257 * v in 16 bits, and adding 128 rounds to the nearest: 51528 gives
    // 200 and 51529 gives 201.
    return static_cast<uint8_t>((next[-2] * 256 + next[-1] + 128) / 257);
  };
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      // A braced list is evaluated from left to right, which keeps the samples in the order blue,
      // green, red, alpha.
      const Bgra theirs = Visible({sample(), sample(), sample(), sample()});
      const Bgra ours = Visible(PixelOf(picture, x, y));
      for (const auto channel : {&Bgra::blue, &Bgra::green, &Bgra::red, &Bgra::alpha}) {
        if (std::abs(ours.*channel - theirs.*channel) <= tolerance) continue;
        return testing::AssertionFailure() << "at " << x << ", " << y << ": " << testing::PrintToString(ours)
                                           << " against " << testing::PrintToString(theirs);
      }
    }
  }
  return testing::AssertionSuccess();
}

TEST(ImageMagick, AgreesOnTheLibrariesImages) {
  const struct {
    const char* folder;
    const char* extension;
    int format;
    const char* options = "";
  } kSets[] = {
      {"libpng1.6", ".png", kPngFormat},
      {"libjpeg-turbo/testimages", ".jpg", kJpegFormat},
      {"libjpeg-turbo/testimages", ".bmp", kBmpFormat},
      {"giflib", ".gif", kGifFormat, " -coalesce"},
  };
  for (const auto& [folder, extension, format, options] : kSets) {
    int decoded = 0;
    for (const fs::path& path : fs::recursive_directory_iterator(kPackages / folder)) {
      if (path.extension() != extension) continue;
      const File file = ReadFile(path);
      const Picture picture = DecodePicture(file, format);
      // The suffix [0] picks the first image of a file, as further frames would add samples and
      // fail the size check.
      EXPECT_TRUE(Agrees(picture, Quoted(path) + "[0]" + options)) << path;
      EXPECT_TRUE(DecodePicture(file, kDetectFormat) == picture) << path;
      decoded += !picture.empty();
    }
    // Without this, a folder with no matching files, or with none that decode, could pass.
    EXPECT_GT(decoded, 0) << folder;
    std::printf("%d %s files agree\n", decoded, extension);
  }
}

// The packages lack these kinds, so ImageMagick writes them first.
TEST(ImageMagick, AgreesOnFilesThatItWrote) {
  // The exclamation mark forces the exact size whatever the proportions. A row of 37 pixels takes
  // 111 bytes at 24 bits and 37 at 8, so bitmap rows need padding to a multiple of four.
  const std::string photo = Quoted(kPackages / "libjpeg-turbo/testimages/testorig.jpg") + " -resize 37x23! ";
  const std::string cutout =
      Quoted(kPackages / "libpng1.6/contrib/pngsuite/basn6a08.png") + " -resize 29x31! ";
  const struct {
    std::string recipe;
    std::string type;
    int tolerance = 0;
  } kCases[] = {
      {photo + "-interlace JPEG", "jpg"},
      {photo + "-colorspace Gray", "jpg"},
      {photo + "-colorspace Gray -interlace JPEG", "jpg"},
      {photo + "-colorspace CMYK", "jpg"},
      {photo + "-monochrome -define bmp:format=bmp3", "bmp"},
      {photo + "-colors 16 -define bmp:format=bmp3", "bmp"},
      {photo + "-colors 200 -compress None", "bmp"},
      {photo + "-colors 200 -compress RLE", "bmp"},
      {photo + "-colors 200 -define bmp:format=bmp2", "bmp"},
      // ImageMagick widens short channels by repeating bits or by shifting, where we scale.
      {photo + "-define bmp:subtype=RGB565", "bmp", 1},
      {photo + "-define bmp:subtype=RGB555", "bmp", 1},
      {cutout, "bmp"},
      {cutout, "ico"},
      {cutout + "-resize 256x256!", "ico"},
      {photo + "-colors 16", "ico"},
      {cutout + "-channel A -threshold 50% +channel -colors 100", "ico"},
      {cutout + "-interlace GIF", "gif"},
  };
  const fs::path scratch = fs::current_path() / "written_by_imagemagick";
  for (const auto& [recipe, type, tolerance] : kCases) {
    // The scratch file has no extension, so the prefix tells ImageMagick the format, both when it
    // writes the file and when Agrees has it read back.
    const std::string name = type + ":" + Quoted(scratch);
    Convert(recipe + " " + name);
    const Picture picture = DecodePicture(ReadFile(scratch), kDetectFormat);
    EXPECT_FALSE(picture.empty()) << recipe;
    // Agrees only relabels the colour space, which converts no samples. Four ink channels must
    // really be converted before that, so the option goes right after the input. The recipe has to
    // end with the word for this to work.
    const bool inks = recipe.ends_with("CMYK");
    EXPECT_TRUE(Agrees(picture, name + (inks ? " -colorspace sRGB" : ""), tolerance))
        << type << " " << recipe;
    // A file left behind would be decoded again if the next recipe failed to write one, and hide
    // that failure.
    fs::remove(scratch);
  }
}

}  // namespace
}  // namespace qx::test
