#include <iterator>
#include <string>

#include "resources/factory.h"
#include "resources/style_base.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Method<&qxRectStyle::GetType>(L"GetType", 0xF00),
    Method<&qxRectStyle::GetFillHBrush>(L"GetFillHBrush", 0xF30),
    Method<&qxRectStyle::GetBorderHPen>(L"GetBorderHPen", 0xF31),
    Method<&qxRectStyle::ReCreateHBrush>(L"ReCreateHBrush", 0xF32),
    Method<&qxRectStyle::ReCreateHPen>(L"ReCreateHPen", 0xF33),
    Property<&qxRectStyle::get_fillcolor, &qxRectStyle::put_fillcolor>(L"fillcolor", 0xF34),
    Property<&qxRectStyle::get_bordercolor, &qxRectStyle::put_bordercolor>(L"bordercolor", 0xF35),
    BoolProperty<&qxRectStyle::get_bfill, &qxRectStyle::put_bfill>(L"bfill", 0xF36),
    BoolProperty<&qxRectStyle::get_bborder, &qxRectStyle::put_bborder>(L"bborder", 0xF37),
    Property<&qxRectStyle::get_bordertype, &qxRectStyle::put_bordertype>(L"bordertype", 0xF38),
    Property<&qxRectStyle::get_borderwidth, &qxRectStyle::put_borderwidth>(L"borderwidth", 0xF39));
// clang-format on
constexpr qxDispatchMap kMap{&StyleBaseDispatchMap, kMembers.data()};

int PenStyle(std::wstring_view keyword) {
  if (keyword == L"dash") return PS_DASH;
  if (keyword == L"dot") return PS_DOT;
  if (keyword == L"dashdot") return PS_DASHDOT;
  return keyword == L"dashnotdot" ? PS_DASHDOTDOT : PS_SOLID;
}

// Side by side, so that a dashed pen starts its pattern afresh at each corner.
void Outline(HDC dc, const RECT& rect, HPEN pen) {
  const int right = rect.right - 1, bottom = rect.bottom - 1;
  const POINT corners[] = {
      {rect.left, rect.top}, {rect.left, bottom}, {right, bottom}, {right, rect.top}, {rect.left, rect.top}};
  const Selection selection(dc, pen);
  POINT before{};
  GetCurrentPositionEx(dc, &before);
  for (size_t i = 1; i < std::size(corners); ++i) {
    MoveToEx(dc, corners[i - 1].x, corners[i - 1].y, nullptr);
    LineTo(dc, corners[i].x, corners[i].y);
  }
  MoveToEx(dc, before.x, before.y, nullptr);
}

class RectStyle final : public Style<qxRectStyle> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  COLORREF QX_CALL get_fillcolor() override { return fill_color_; }
  void QX_CALL put_fillcolor(COLORREF value) override { fill_color_ = value; }
  COLORREF QX_CALL get_bordercolor() override { return border_color_; }
  void QX_CALL put_bordercolor(COLORREF value) override { border_color_ = value; }
  BOOL QX_CALL get_bfill() override { return filled_; }
  void QX_CALL put_bfill(BOOL value) override { filled_ = value; }
  BOOL QX_CALL get_bborder() override { return bordered_; }
  void QX_CALL put_bborder(BOOL value) override { bordered_ = value; }
  const wchar_t* QX_CALL get_bordertype() override { return border_type_.c_str(); }
  void QX_CALL put_bordertype(const wchar_t* value) override { Assign(border_type_, value); }
  int QX_CALL get_borderwidth() override { return border_width_; }
  void QX_CALL put_borderwidth(int value) override { border_width_ = value; }
  HBRUSH QX_CALL GetFillHBrush() override { return brush_.get(); }
  HPEN QX_CALL GetBorderHPen() override { return pen_.get(); }

  void QX_CALL ReCreateHBrush() override {
    if (filled_) brush_.reset(CreateSolidBrush(fill_color_));
  }
  void QX_CALL ReCreateHPen() override {
    if (bordered_) pen_.reset(CreatePen(PenStyle(border_type_), border_width_, border_color_));
  }

 private:
  void Load(const qxXmlElement* element) override {
    fill_color_ = GetAttrColor(element, L"fillcolor");
    border_color_ = GetAttrColor(element, L"bordercolor");
    GetAttrBool(element, L"bfill", filled_);
    GetAttrBool(element, L"bborder", bordered_);
    border_type_ = GetAttrString(element, L"bordertype");
    border_width_ = GetAttrInt(element, L"borderwidth");
    ReCreateHBrush();
    ReCreateHPen();
  }

  void DrawAt(const Canvas& canvas, const RECT& place, const wchar_t*) override {
    if (filled_ && brush_) FillRect(canvas.dc, &place, brush_.get());
    if (bordered_ && pen_) Outline(canvas.dc, place, pen_.get());
  }

  void OnEnded() noexcept override {
    brush_.reset();
    pen_.reset();
  }

  UniqueBrush brush_;
  UniquePen pen_;
  COLORREF fill_color_ = RGB(255, 255, 255), border_color_ = RGB(0, 0, 0);
  BOOL filled_ = TRUE, bordered_ = TRUE;
  int border_width_ = 1;
  std::wstring border_type_;
};

}  // namespace

qxStyleBase* MakeRectStyle() { return Make<RectStyle>(); }

}  // namespace qx
