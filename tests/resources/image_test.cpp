// Image resources. The pixel arithmetic and the decoders have tests of their own in tests/imaging.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "tests/resources/fixtures.h"

namespace qxtest {
namespace {

using Halves = std::pair<COLORREF, COLORREF>;

// A blend divided exactly by 255 would leave 255 * 127 / 255 = 127. Comparing with 126 therefore
// also fixes how the library rounds.
constexpr COLORREF kDimmedGreen = RGB(0, 126, 0);  // under black with alpha 128
// The usual luma weight for red gives 0.299 * 255 = 76.2, cut down to 76.
constexpr COLORREF kGrayOfRed = RGB(76, 76, 76);
// Shown() starts from a green buffer, so an image that draws nothing gives green on both sides.
constexpr Halves kNothing{kGreen, kGreen};

// The border between the colours is at x = 8 of 16, so each half shrinks to one pure pixel in
// Shown().
std::string Bmp() {
  return BmpFile(16, 8, [](int x, int) { return x < 8 ? kRed : kBlue; });
}

// The left and the right half of the image, drawn over green.
Halves Shown(qxImage* image) {
  // At two pixels by one, each half of any image lands on one pixel, whatever the image's size.
  const Pixels pixels(2, 1, kGreen);
  const RECT whole{0, 0, image->GetWidth(), image->GetHeight()};
  image->DrawStretch(pixels.dc, &pixels.area, pixels.bits, &pixels.area, &whole);
  return {pixels.At(0, 0), pixels.At(1, 0)};
}

// The format comes from the extension, and its case matters: "a.PNG" and "a.ICO" report
// qxFormatUnknown and are still decoded by their content. A known extension decides alone, so PNG
// data named "a.jpg" reports JPEG and draws nothing. JPEG is lossy, hence 254 where the other
// formats give 255.
TEST(Image, DecodesEachFormatByItsExtensionOrItsContent) {
  const struct {
    std::string name, file;
    qxImageFormat format;
    Halves shown;
  } cases[] = {
      {"a.bmp", Bmp(), qxFormatBmp, {kRed, kBlue}},
      {"a.gif", kGif, qxFormatGif, {kRed, kGreen}},
      {"a.jpeg", kJpeg, qxFormatJpeg, {RGB(254, 0, 0), RGB(0, 0, 254)}},
      {"a.png", kPng, qxFormatPng, {kRed, kDimmedGreen}},
      {"a.PNG", kPng, qxFormatUnknown, {kRed, kDimmedGreen}},
      {"a.ICO", IconFile(), qxFormatUnknown, {kRed, kDimmedGreen}},
      {"a.jpg", kPng, qxFormatJpeg, kNothing},
  };
  for (const auto& [name, file, format, shown] : cases) {
    SCOPED_TRACE(name);
    // Each file goes in twice, whole and cut to its first 36 bytes. The cut one must still become
    // a resource, with a width of 0.
    Host host(WithImages({{name, file}, {"cut-" + name, file.substr(0, 36)}}));
    qxImage* image = Find<qxImage>(Wide(name).c_str());
    EXPECT_EQ(image->GetFormat(), format);
    EXPECT_EQ(Shown(image), shown);
    EXPECT_EQ(Find<qxImage>(Wide("cut-" + name).c_str())->GetWidth(), 0);
  }
}

// The picture needs both an entry in the archive and a file of that name in the archive's folder.
// The test relies on the host's archive lying in the folder where TempFile puts its files.
TEST(Image, TakesAnIconFromBesideTheArchiveIfTheArchiveHasItToo) {
  const TempFile beside(IconFile(), L".ico"), unlisted(IconFile(), L".ico");
  const auto name_of = [](const TempFile& file) { return std::filesystem::path(file.path()).filename(); };
  // The text "not used" cannot be decoded as an icon, so a picture under that name can only have
  // come from the file on disk.
  Host host(WithImages({{name_of(beside).string(), "not used"}, {"alone.ico", IconFile()}}));
  EXPECT_EQ(Shown(Find<qxImage>(name_of(beside).c_str())), Halves(kRed, kDimmedGreen));
  qxImage* image = Find<qxImage>(L"alone.ico");
  EXPECT_EQ(image->GetWidth(), 0);
  // This is the opposite case: the file is there, but the archive has no entry of that name.
  image->put_value(name_of(unlisted).c_str());
  EXPECT_EQ(image->GetWidth(), 0);
}

// The system would open either file; a path of more than 255 characters is not tried.
TEST(Image, TakesNoIconFromBesideTheArchiveByAPathTooLong) {
  constexpr size_t kLongest = 255;
  const std::string fits(117, 'f'), too_long(118, 'f');
  wchar_t temporary[MAX_PATH];
  GetTempPathW(MAX_PATH, temporary);
  std::wstring folder = temporary;
  // The folder's name is padded so that the shorter path has exactly 255 characters. With a
  // temporary path of 40, that takes 255 - 117 - 4 - 40 - 1 = 93 letters. The subtraction is
  // unsigned, so the temporary path may have at most 133.
  folder += std::wstring(kLongest - fits.size() - 4 - folder.size() - 1, 'd') + L'\\';
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  // Entries holding just "x" are no icons, so a width of 32 below proves that the file beside the
  // archive was read.
  const SkinSource skin = WithImages({{fits + ".ico", "x"}, {too_long + ".ico", "x"}});
  const std::wstring archive = folder + L"s.zip";
  std::vector<std::wstring> files = {archive};
  for (const std::string& name : {fits, too_long}) {
    files.push_back(folder + Wide(name) + L".ico");
    ASSERT_TRUE(CopyFileW(TempFile(IconFile(), L".ico").path(), files.back().c_str(), TRUE));
  }
  // If the padding is right, the other path has 256 characters, one too many.
  ASSERT_EQ(files[1].size(), kLongest);
  {
    // The block ends the host before the files are deleted, since a file that is still open could
    // make the deletion fail.
    Host host({});
    ASSERT_TRUE(CopyFileW(SkinFile(skin).path(), archive.c_str(), TRUE));
    ASSERT_TRUE(host.manager()->ChangeSkin(archive.c_str()));
    EXPECT_EQ(Find<qxImage>(Wide(fits + ".ico").c_str())->GetWidth(), 32);
    EXPECT_EQ(Find<qxImage>(Wide(too_long + ".ico").c_str())->GetWidth(), 0);
  }
  // RemoveDirectoryW removes only an empty folder, so the files go first.
  for (const std::wstring& file : files) DeleteFileW(file.c_str());
  RemoveDirectoryW(folder.c_str());
}

TEST(Image, KeepsItsPictureUntilAnotherFileLoads) {
  Host host(WithImages({{"a.bmp", Bmp()}}));
  qxImage* image = Find<qxImage>(L"a.bmp");
  const TempFile good(kGif, L".gif"), damaged(kPng.substr(0, 60), L".png"), empty("", L".bmp");
  // The four failures are a PNG cut short, a file of no bytes, a file that does not exist and an
  // empty path.
  for (const wchar_t* path : {damaged.path(), empty.path(), L"missing.png", L""}) {
    EXPECT_FALSE(image->LoadFile(path)) << Utf8(path);
  }
  EXPECT_EQ(Shown(image), Halves(kRed, kBlue));
  EXPECT_TRUE(image->LoadFile(good.path()));
  EXPECT_EQ(Shown(image), Halves(kRed, kGreen));

  // LoadFile() left the value at "a.bmp", so assigning it to itself loads the archive's entry
  // again in place of the GIF.
  EXPECT_EQ(
      host.Eval(
          "with (resManager.qxGetResObj('a.bmp', 1)) { value = value; [value, GetWidth(), GetHeight()] }"),
      "a.bmp,16,8");
  // A null value leaves the picture alone, whereas the name of a missing entry clears it.
  image->put_value(nullptr);
  EXPECT_EQ(Shown(image), Halves(kRed, kBlue));
  image->put_value(L"missing.bmp");
  EXPECT_EQ(Shown(image), kNothing);
}

// Without a bitmap in a device context to go by, "normal" takes the buffer's size from its rectangle.
TEST(Image, DrawsNormallyIntoBitsOfTheSizeGiven) {
  Host host(WithImages({{"a.bmp", Bmp()}}));
  // Three bytes a pixel make 60 bytes a row, already a multiple of four, so the rows need no
  // padding.
  constexpr int kRow = 20 * 3;
  std::vector<BYTE> bits(kRow * 8);
  // The target counts from the buffer's own corner, not in the coordinates of the area, which
  // starts at (100, 100).
  const RECT area{100, 100, 120, 108}, to{2, 0, 18, 8}, from{0, 0, 16, 8};
  const Pixels elsewhere(1, 1);
  // Neither a null context nor one with a bitmap of its own says anything about the size of these
  // bits.
  for (const HDC dc : {HDC{}, elsewhere.dc}) {
    std::ranges::fill(bits, 0);
    Find<qxImage>(L"a.bmp")->DrawNormal(dc, &area, bits.data(), &to, &from);
    // Pixel 1 is still black and pixel 2 is red, stored as blue, green, red. In the last row,
    // pixels 16 and 17 are blue and pixel 18 is black again.
    EXPECT_EQ(std::string(bits.begin() + 3, bits.begin() + 9), FromHex("0000000000ff"));
    EXPECT_EQ(std::string(bits.begin() + 7 * kRow + 48, bits.begin() + 7 * kRow + 57),
              FromHex("ff0000ff0000000000"));
  }
}

TEST(Image, CopiesBitmapsAndIcons) {
  Host host({});
  qxImage* image = Create<qxImage>(L"i");
  // A 32-bit pixel is 0x00RRGGBB, so the top row is red then blue, and the bottom row is black.
  const DWORD rows[] = {0xFF0000, 0x0000FF, 0, 0};
  const HBITMAP colours = CreateBitmap(2, 2, 1, 32, rows);
  ASSERT_TRUE(image->LoadBitmap(colours));
  // Two pixels take 6 bytes, padded to 8, and two rows make 16.
  EXPECT_EQ(image->GetPixelBytes(), 16);
  // Rows are stored from the bottom up, so row 1 is the top one.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(image->GetBits(1)), 6), FromHex("0000ffff0000"));
  EXPECT_EQ(image->GetBits(2), nullptr);
  EXPECT_EQ(image->GetAlphaPlane(), nullptr);
  EXPECT_FALSE(image->LoadBitmap(nullptr) || image->LoadIcon(nullptr));
  EXPECT_EQ(image->GetWidth(), 2);
  // The deletion succeeds because the image made a copy and left the caller's bitmap alone.
  EXPECT_TRUE(DeleteObject(colours));
  EXPECT_FALSE(image->LoadBitmap(colours));

  // Without alpha the mask gives the outline. A monochrome icon has its colours in the mask's lower half.
  const WORD mask_rows[] = {0x40, 0x80};
  // The mask byte 0x40 leaves pixel 0 opaque and makes pixel 1 transparent. In the monochrome icon
  // the second row, 0x80, then colours pixel 0 white.
  const std::pair<ICONINFO, COLORREF> icons[] = {
      {{TRUE, 0, 0, CreateBitmap(2, 1, 1, 1, mask_rows), CreateBitmap(2, 1, 1, 32, rows)}, kRed},
      {{TRUE, 0, 0, CreateBitmap(2, 2, 1, 1, mask_rows), nullptr}, kWhite}};
  for (auto [info, colour] : icons) {
    const HICON icon = CreateIconIndirect(&info);
    EXPECT_TRUE(image->LoadIcon(icon));
    EXPECT_EQ(Shown(image), Halves(colour, kGreen));
    EXPECT_TRUE(DestroyIcon(icon));
    // CreateIconIndirect copies both bitmaps, so the originals are still the test's to delete.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
  }
}

TEST(Image, MakesAGrayCopyWithTheSameOutline) {
  Host host(WithImages({{"a.gif", kGif}, {"a.png", kPng}, {"damaged.png", "nonsense"}}));
  const std::pair<const wchar_t*, Halves> cases[] = {
      {L"a.gif", {kGrayOfRed, kGreen}}, {L"a.png", {kGrayOfRed, kDimmedGreen}}, {L"damaged.png", kNothing}};
  for (const auto& [name, shown] : cases) {
    qxImage* gray = Find<qxImage>(name)->CreateGrayImage();
    ASSERT_TRUE(gray);
    EXPECT_EQ(Shown(gray), shown);
    // The copy is not entered in the resource manager, so whoever asked for it must destroy it.
    EXPECT_EQ(Find<qxImage>(gray->get_name()), nullptr);
    gray->Destroy();
  }
  EXPECT_EQ(Shown(Find<qxImage>(L"a.gif")).first, kRed);
  // An image that failed to decode still yields an empty copy, but one that was never given a file
  // yields none.
  EXPECT_EQ(Create<qxImage>(L"blank")->CreateGrayImage(), nullptr);
}

TEST(Image, NamesAGrayCopyAsRandWouldButLeavesTheHostsRandAlone) {
  Host host(WithImages({{"a.png", kPng}}));
  std::srand(7);
  const int expected = std::rand();
  // Seeding again with 7 makes the next number known. It comes out right only if the library drew
  // none from the host's generator.
  std::srand(7);
  const time_t before = time(nullptr);
  const std::wstring name = Find<qxImage>(L"a.png")->CreateGrayImage()->get_name();
  EXPECT_EQ(std::rand(), expected);

  std::vector<std::wstring> possible;
  // The clock may tick during the call, so every second from before it until now is tried as the
  // seed.
  for (time_t second = before; second <= time(nullptr); ++second) {
    std::srand(second);
    for (wchar_t& character : possible.emplace_back(100, 0)) {
      character = L"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"[std::rand() % 62];
    }
  }
  EXPECT_NE(std::ranges::find(possible, name), possible.end());
}

TEST(Image, RecoloursFromTheArchivesColours) {
  Host host(WithImages({{"a.bmp", Bmp()}, {"a.gif", kGif}}));
  qxImage* image = Find<qxImage>(L"a.bmp");
  EXPECT_FALSE(image->AdjustHsl(85, 0, 0));
  ASSERT_TRUE(image->CreateHslTable());
  // A second table is refused while the image still holds one.
  EXPECT_FALSE(image->CreateHslTable());
  EXPECT_TRUE(image->AdjustHsl(0, 0, 300));
  EXPECT_EQ(Shown(image), Halves(kWhite, kWhite));
  // The picture is all white by now, so these hues can only come from the colours saved in the
  // table.
  EXPECT_TRUE(image->AdjustHsl(85, 0, 0));
  EXPECT_EQ(Shown(image), Halves(RGB(1, 1, 255), RGB(1, 255, 1)));

  // A table of another size is no use, and there is none to be had without an entry.
  EXPECT_TRUE(image->LoadFile(TempFile(IconFile(), L".ico").path()));
  EXPECT_FALSE(image->AdjustHsl(85, 0, 0));
  // Freeing the table first leaves the missing entry as the reason for the refusal below.
  image->FreeHslTable();
  image->put_value(nullptr);
  EXPECT_FALSE(image->CreateHslTable());

  qxImage* paletted = Find<qxImage>(L"a.gif");
  // Turning everything black must not touch the transparent half, which still shows green.
  EXPECT_TRUE(paletted->CreateHslTable() && paletted->AdjustHsl(0, 0, -300));
  EXPECT_EQ(Shown(paletted), Halves(kBlack, kGreen));
}

}  // namespace
}  // namespace qxtest
