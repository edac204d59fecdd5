#include <string>
#include <utility>
#include <vector>

#include "core/resource_lookup.h"
#include "core/skin/skin.h"
#include "core/support/file_names.h"
#include "core/support/geometry.h"
#include "core/support/xml_attributes.h"
#include "resources/factory.h"
#include "resources/imaging/decode.h"
#include "resources/imaging/recolour.h"
#include "resources/picture_gdi.h"
#include "resources/random_name.h"
#include "resources/res_base.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Method<&qxImage::GetType>(L"GetType", 0xF02),
    Method<&qxImage::GetFormat>(L"GetFormat", 0xF20),
    Method<&qxImage::GetWidth>(L"GetWidth", 0xF21),
    Method<&qxImage::GetHeight>(L"GetHeight", 0xF22),
    BoolMethod<&qxImage::LoadFile>(L"LoadFile", 0xF23),
    BoolMethod<&qxImage::LoadBitmap>(L"LoadBitmap", 0xF24),
    BoolMethod<&qxImage::LoadIcon>(L"LoadIcon", 0xF25),
    Property<&qxImage::get_value, &qxImage::put_value>(L"value", 0xF26));
// clang-format on
constexpr qxDispatchMap kMap{&ResBaseDispatchMap, kMembers.data()};

constexpr size_t kMaxIconPath = 255;

// Empty if it cannot be read.
std::vector<BYTE> ReadWholeFile(const wchar_t* path) {
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const UniqueFile file = OwnFile(
      CreateFileW(path, GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file.get(), &size) || size.HighPart) return {};
  std::vector<BYTE> bytes(size.LowPart);
  DWORD read = 0;
  if (!ReadFile(file.get(), bytes.data(), bytes.size(), &read, nullptr) || read != bytes.size()) return {};
  return bytes;
}

// Left to the system, which picks the image of the default icon size; but that takes a file.
UniqueIcon LoadIconBesideArchive(const wchar_t* name) {
  const std::wstring path = std::wstring(SkinFolder()) + name;
  if (path.size() > kMaxIconPath) return {};
  constexpr UINT kFlags = LR_LOADFROMFILE | LR_LOADTRANSPARENT | LR_DEFAULTSIZE;
  return UniqueIcon(static_cast<HICON>(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 0, 0, kFlags)));
}

PixelRect ToPixels(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

class Image final : public Resource<qxImage> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  const wchar_t* QX_CALL get_value() override { return value_.c_str(); }
  void QX_CALL put_value(const wchar_t* value) override {
    value_ = value;
    if (value) Guarded([this] { Reload(); });
  }
  int QX_CALL GetWidth() override { return picture_.width(); }
  int QX_CALL GetHeight() override { return picture_.height(); }
  qxImageFormat QX_CALL GetFormat() override { return GetImageTypeFromExt(get_value()); }

  BOOL QX_CALL LoadFile(const wchar_t* path) override {
    return !IsEmpty(path) && Guarded([&] {
      Picture loaded = DecodePicture(ReadWholeFile(path), GetImageTypeFromExt(path));
      return !loaded.empty() && Take(std::move(loaded));
    });
  }
  BOOL QX_CALL LoadBitmap(HBITMAP bitmap) override {
    return bitmap && Take(Guarded([&] { return PictureFromBitmap(bitmap); }));
  }
  BOOL QX_CALL LoadIcon(HICON icon) override {
    return icon && Take(Guarded([&] { return PictureFromIcon(icon); }));
  }

  void QX_CALL DrawNormal(HDC dc, const RECT* area, BYTE* bits, const RECT* to, const RECT* from) override {
    if (area) Draw(DrawToBits, SurfaceOf(dc, bits, *area), to, from);
  }
  void QX_CALL DrawTile(HDC dc, const RECT*, BYTE* bits, const RECT* to, const RECT* from) override {
    Draw(TileToBits, SurfaceOf(dc, bits), to, from);
  }
  void QX_CALL DrawStretch(HDC dc, const RECT*, BYTE* bits, const RECT* to, const RECT* from) override {
    Draw(StretchToBits, SurfaceOf(dc, bits), to, from);
  }
  void QX_CALL DrawStretchVert(HDC dc, const RECT*, BYTE* bits, const RECT* to, const RECT* from, int top,
                               int bottom) override {
    Draw(DrawVertThreePart, SurfaceOf(dc, bits), to, from, top, bottom);
  }
  void QX_CALL DrawStretchHorz(HDC dc, const RECT*, BYTE* bits, const RECT* to, const RECT* from, int left,
                               int right) override {
    Draw(DrawHorzThreePart, SurfaceOf(dc, bits), to, from, left, right);
  }
  void QX_CALL DrawStretchPartAll(HDC dc, const RECT*, BYTE* bits, const RECT* to, const RECT* from, int left,
                                  int top, int right, int bottom) override {
    Draw(DrawNineGrid, SurfaceOf(dc, bits), to, from, left, top, right, bottom);
  }

  BYTE* QX_CALL GetBits(int row) override { return picture_.Row(row); }
  int QX_CALL GetPixelBytes() override { return picture_.pixel_bytes(); }
  BYTE* QX_CALL GetAlphaPlane() override { return picture_.AlphaRow(0); }

  qxImage* QX_CALL CreateGrayImage() override {
    if (!has_picture_ || !CurrentResources()) return nullptr;
    return Guarded([this] {
      Picture gray = GreyCopy(picture_);
      auto* image = Make<Image>();
      image->put_name(MakeRandomName().c_str());
      image->Take(std::move(gray));
      return image;
    });
  }

  BOOL QX_CALL CreateHslTable() override {
    if (!hsl_.empty() || picture_.empty()) return FALSE;
    hsl_ = Guarded(
        [this] { return GetHslTable(DecodePicture(ReadSkinFile(get_value()).bytes(), GetFormat())); });
    return !hsl_.empty();
  }
  BOOL QX_CALL AdjustHsl(int hue, int saturation, int lightness) override {
    return Guarded([&] { return ApplyHslOffset(picture_, hsl_, hue, saturation, lightness); });
  }
  void QX_CALL FreeHslTable() override { hsl_ = {}; }

 private:
  void Load(const qxXmlElement* element) override {
    GetAttrName(element, L"value", value_);
    Reload();
  }
  void OnEnded() noexcept override {
    DropPicture();
    hsl_ = {};
  }

  void Reload() {
    DropPicture();
    const SkinFile entry = ReadSkinFile(get_value());
    if (entry.size == 0) return;
    if (GetFormat() == qxFormatIco) {
      LoadIcon(LoadIconBesideArchive(get_value()).get());
    } else {
      Take(DecodePicture(entry.bytes(), GetFormat()));
    }
  }

  void DropPicture() {
    picture_ = {};
    has_picture_ = false;
  }

  // Whether it has pixels.
  bool Take(Picture picture) {
    picture_ = std::move(picture);
    has_picture_ = true;
    return !picture_.empty();
  }

  void Draw(auto routine, const Surface& surface, const RECT* to, const RECT* from, auto... bands) const {
    if (!to || !from) return;
    GdiFlush();
    routine(picture_, surface, ToPixels(*to), ToPixels(*from), bands...);
  }

  Name value_;
  Picture picture_;
  bool has_picture_ = false;  // damaged data gives one too, without pixels
  HslTable hsl_;
};

}  // namespace

qxResBase* MakeImage() { return Make<Image>(); }

}  // namespace qx
