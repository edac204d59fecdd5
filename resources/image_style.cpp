#include <string>

#include "core/resource_lookup.h"
#include "resources/factory.h"
#include "resources/style_base.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Method<&qxImageStyle::GetType>(L"GetType", 0xF00),
    Property<&qxImageStyle::get_left_part, &qxImageStyle::put_left_part>(L"left_part", 0xF10),
    Property<&qxImageStyle::get_top_part, &qxImageStyle::put_top_part>(L"top_part", 0xF11),
    Property<&qxImageStyle::get_right_part, &qxImageStyle::put_right_part>(L"right_part", 0xF12),
    Property<&qxImageStyle::get_bottom_part, &qxImageStyle::put_bottom_part>(L"bottom_part", 0xF13),
    Property<&qxImageStyle::get_selectleft, &qxImageStyle::put_selectleft>(L"selectleft", 0xF14),
    Property<&qxImageStyle::get_selecttop, &qxImageStyle::put_selecttop>(L"selecttop", 0xF15),
    Property<&qxImageStyle::get_selectwidth, &qxImageStyle::put_selectwidth>(L"selectwidth", 0xF16),
    Property<&qxImageStyle::get_selectheight, &qxImageStyle::put_selectheight>(L"selectheight", 0xF17),
    Property<&qxImageStyle::get_picfile, &qxImageStyle::put_picfile>(L"picfile", 0xF18),
    Property<&qxImageStyle::get_paintmode, &qxImageStyle::put_paintmode>(L"paintmode", 0xF19));
// clang-format on
constexpr qxDispatchMap kMap{&StyleBaseDispatchMap, kMembers.data()};

class ImageStyle final : public Style<qxImageStyle> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  int QX_CALL get_left_part() override { return bands_.left; }
  void QX_CALL put_left_part(int value) override { bands_.left = value; }
  int QX_CALL get_top_part() override { return bands_.top; }
  void QX_CALL put_top_part(int value) override { bands_.top = value; }
  int QX_CALL get_right_part() override { return bands_.right; }
  void QX_CALL put_right_part(int value) override { bands_.right = value; }
  int QX_CALL get_bottom_part() override { return bands_.bottom; }
  void QX_CALL put_bottom_part(int value) override { bands_.bottom = value; }
  int QX_CALL get_selectleft() override { return origin_.x; }
  void QX_CALL put_selectleft(int value) override { origin_.x = value; }
  int QX_CALL get_selecttop() override { return origin_.y; }
  void QX_CALL put_selecttop(int value) override { origin_.y = value; }
  int QX_CALL get_selectwidth() override { return extent_.cx; }
  void QX_CALL put_selectwidth(int value) override { extent_.cx = value; }
  int QX_CALL get_selectheight() override { return extent_.cy; }
  void QX_CALL put_selectheight(int value) override { extent_.cy = value; }
  const wchar_t* QX_CALL get_picfile() override { return image_.c_str(); }
  void QX_CALL put_picfile(const wchar_t* value) override { Assign(image_, value); }
  const wchar_t* QX_CALL get_paintmode() override { return mode_.c_str(); }
  void QX_CALL put_paintmode(const wchar_t* value) override { Assign(mode_, value); }

 private:
  void Load(const qxXmlElement* element) override {
    bands_ = {GetAttrInt(element, L"left_part"), GetAttrInt(element, L"top_part"),
              GetAttrInt(element, L"right_part"), GetAttrInt(element, L"bottom_part")};
    origin_ = {GetAttrInt(element, L"selectleft"), GetAttrInt(element, L"selecttop")};
    extent_ = {GetAttrInt(element, L"selectwidth"), GetAttrInt(element, L"selectheight")};
    image_ = GetAttrString(element, L"picfile");
    mode_ = GetAttrString(element, L"paintmode");
  }

  void DrawAt(const Canvas& canvas, const RECT& place, const wchar_t*) override {
    qxImage* image = LookUp<qxImage>(image_.c_str());
    if (!image) return;
    const RECT source = extent_.cx > 0 && extent_.cy > 0
                            ? RectAt(origin_.x, origin_.y, extent_.cx, extent_.cy)
                            : RECT{0, 0, image->GetWidth(), image->GetHeight()};
    const auto draw = [&](auto operation, auto... bands) {
      (image->*operation)(canvas.dc, &canvas.area, canvas.bits, &place, &source, bands...);
    };
    const std::wstring_view mode = mode_;
    if (mode == L"normal") return draw(&qxImage::DrawNormal);
    if (mode == L"tile") return draw(&qxImage::DrawTile);
    if (mode == L"stretch") return draw(&qxImage::DrawStretch);
    if (mode == L"stretchvert") return draw(&qxImage::DrawStretchVert, bands_.top, bands_.bottom);
    if (mode == L"stretchhorz") return draw(&qxImage::DrawStretchHorz, bands_.left, bands_.right);
    if (mode == L"stretchpartall")
      draw(&qxImage::DrawStretchPartAll, bands_.left, bands_.top, bands_.right, bands_.bottom);
  }

  RECT bands_{};
  POINT origin_{};
  SIZE extent_{};
  std::wstring image_;
  std::wstring mode_;
};

}  // namespace

qxStyleBase* MakeImageStyle() { return Make<ImageStyle>(); }

}  // namespace qx
