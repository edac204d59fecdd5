#include <string>

#include "core/resource_lookup.h"
#include "resources/factory.h"
#include "resources/style_base.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Method<&qxTextStyle::GetType>(L"GetType", 0xF00),
    Method<&qxTextStyle::GetHFont>(L"GetHFont", 0xF20),
    Property<&qxTextStyle::get_textcolor, &qxTextStyle::put_textcolor>(L"textcolor", 0xF21),
    BoolProperty<&qxTextStyle::get_bsingleline, &qxTextStyle::put_bsingleline>(L"bsingleline", 0xF22),
    Property<&qxTextStyle::get_font, &qxTextStyle::put_font>(L"font", 0xF23),
    Property<&qxTextStyle::get_halign, &qxTextStyle::put_halign>(L"halign", 0xF24),
    Property<&qxTextStyle::get_valign, &qxTextStyle::put_valign>(L"valign", 0xF25));
// clang-format on
constexpr qxDispatchMap kMap{&StyleBaseDispatchMap, kMembers.data()};

class TextStyle final : public Style<qxTextStyle> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  HFONT QX_CALL GetHFont() override {
    qxFont* font = LookUp<qxFont>(font_.c_str());
    return font ? font->get_hFont() : nullptr;
  }

  void QX_CALL MeasureText(const wchar_t* text, SIZE* size) override {
    if (!size) return;
    RECT extent{};
    if (!IsEmpty(text)) {
      const MemoryDc dc(CreateCompatibleDC(nullptr));
      const Selection font(dc.get(), FontOrDefault());
      // Not DT_VCENTER: centred on an empty rectangle, only the lower half of the line would count.
      DrawTextW(dc.get(), text, -1, &extent, DT_CALCRECT | DT_SINGLELINE);
    }
    *size = {Width(extent), Height(extent)};
  }

  const wchar_t* QX_CALL get_font() override { return font_.c_str(); }
  void QX_CALL put_font(const wchar_t* value) override { Assign(font_, value); }
  COLORREF QX_CALL get_textcolor() override { return color_; }
  void QX_CALL put_textcolor(COLORREF value) override { color_ = value; }
  BOOL QX_CALL get_bsingleline() override { return single_line_; }
  void QX_CALL put_bsingleline(BOOL value) override { single_line_ = value; }
  const wchar_t* QX_CALL get_halign() override { return halign_.c_str(); }
  void QX_CALL put_halign(const wchar_t* value) override { Assign(halign_, value); }
  const wchar_t* QX_CALL get_valign() override { return valign_.c_str(); }
  void QX_CALL put_valign(const wchar_t* value) override { Assign(valign_, value); }
  BOOL QX_CALL get_bendellipsis() override { return ellipsis_; }
  void QX_CALL put_bendellipsis(BOOL value) override { ellipsis_ = value; }

 private:
  void Load(const qxXmlElement* element) override {
    color_ = GetAttrColor(element, L"textcolor");
    GetAttrBool(element, L"bsingleline", single_line_);
    font_ = GetAttrString(element, L"font");
    halign_ = GetAttrString(element, L"halign");
    valign_ = GetAttrString(element, L"valign");
    GetAttrBool(element, L"bendellipsis", ellipsis_);
  }

  void DrawAt(const Canvas& canvas, const RECT& place, const wchar_t* text) override {
    if (IsEmpty(text)) return;
    const TextSetup setup(canvas.dc, FontOrDefault(), color_);
    RECT box = place;
    DrawTextW(canvas.dc, text, -1, &box, Format());
  }

  HFONT FontOrDefault() {
    const HFONT font = GetHFont();
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }

  UINT Format() const {
    UINT format = DT_WORDBREAK;
    if (halign_ == L"right") format |= DT_RIGHT;
    if (halign_ == L"center") format |= DT_CENTER;
    if (valign_ == L"center") format |= DT_VCENTER;
    if (valign_ == L"bottom") format |= DT_BOTTOM;
    if (single_line_) format |= DT_SINGLELINE;
    if (ellipsis_) format |= DT_END_ELLIPSIS;
    return format;
  }

  COLORREF color_ = RGB(0, 0, 0);
  BOOL single_line_ = TRUE, ellipsis_ = TRUE;
  std::wstring font_, halign_, valign_;
};

}  // namespace

qxStyleBase* MakeTextStyle() { return Make<TextStyle>(); }

}  // namespace qx
