#include "core/support/xml_attributes.h"
#include "resources/factory.h"
#include "resources/res_base.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Method<&qxRgn::GetType>(L"GetType", 0xF02),
    Method<&qxRgn::GetHRgn>(L"GetHRgn", 0xF40),
    Property<&qxRgn::get_type, &qxRgn::put_type>(L"type", 0xF41),
    Property<&qxRgn::get_roundx, &qxRgn::put_roundx>(L"roundx", 0xF42),
    Property<&qxRgn::get_roundy, &qxRgn::put_roundy>(L"roundy", 0xF43));
// clang-format on
constexpr qxDispatchMap kMap{&ResBaseDispatchMap, kMembers.data()};

bool Join(HRGN region, const RECT& rect) {
  const UniqueRegion addition(CreateRectRgnIndirect(&rect));
  return CombineRgn(region, region, addition.get(), RGN_OR) > NULLREGION;
}

class Rgn final : public Resource<qxRgn> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  const wchar_t* QX_CALL get_type() override { return type_.c_str(); }
  void QX_CALL put_type(const wchar_t* value) override { type_ = value; }
  int QX_CALL get_roundx() override { return round_x_; }
  void QX_CALL put_roundx(int value) override { round_x_ = value; }
  int QX_CALL get_roundy() override { return round_y_; }
  void QX_CALL put_roundy(int value) override { round_y_ = value; }

  HRGN QX_CALL GetHRgn(int left, int top, int right, int bottom) override {
    const bool square_bottom = View(get_type()) == L"halfroundrect";
    if (!square_bottom && View(get_type()) != L"roundrect") return nullptr;
    ++right;
    ++bottom;
    UniqueRegion region(CreateRoundRectRgn(left, top, right, bottom, round_x_, round_y_));
    if (square_bottom && !(Join(region.get(), {left, bottom - round_y_, left + round_x_, bottom}) &&
                           Join(region.get(), {right - round_x_, bottom - round_y_, right, bottom}))) {
      return nullptr;
    }
    return region.release();
  }

 private:
  void Load(const qxXmlElement* element) override {
    round_x_ = GetAttrInt(element, L"roundx");
    round_y_ = GetAttrInt(element, L"roundy");
    GetAttrName(element, L"type", type_);
  }

  Name type_;
  int round_x_ = 0, round_y_ = 0;
};

}  // namespace

qxResBase* MakeRgn() { return Make<Rgn>(); }

}  // namespace qx
