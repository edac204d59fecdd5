#include "core/support/xml_attributes.h"
#include "resources/factory.h"
#include "resources/res_base.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Method<&qxFont::GetType>(L"GetType", 0xF02),
    Method<&qxFont::CreateFont>(L"CreateFont", 0xF17),
    Property<&qxFont::get_height, &qxFont::put_height>(L"height", 0xF10),
    Property<&qxFont::get_weight, &qxFont::put_weight>(L"weight", 0xF11),
    BoolProperty<&qxFont::get_italic, &qxFont::put_italic>(L"italic", 0xF12),
    BoolProperty<&qxFont::get_underline, &qxFont::put_underline>(L"underline", 0xF13),
    BoolProperty<&qxFont::get_strikeout, &qxFont::put_strikeout>(L"strikeout", 0xF14),
    Property<&qxFont::get_font, &qxFont::put_font>(L"font", 0xF15),
    Property<&qxFont::get_hFont, &qxFont::put_hFont>(L"hFont", 0xF16));
// clang-format on
constexpr qxDispatchMap kMap{&ResBaseDispatchMap, kMembers.data()};

class Font final : public Resource<qxFont> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  int QX_CALL get_height() override { return height_; }
  void QX_CALL put_height(int value) override { height_ = value; }
  int QX_CALL get_weight() override { return weight_; }
  void QX_CALL put_weight(int value) override { weight_ = value; }
  BOOL QX_CALL get_italic() override { return italic_; }
  void QX_CALL put_italic(BOOL value) override { italic_ = value; }
  BOOL QX_CALL get_underline() override { return underline_; }
  void QX_CALL put_underline(BOOL value) override { underline_ = value; }
  BOOL QX_CALL get_strikeout() override { return strikeout_; }
  void QX_CALL put_strikeout(BOOL value) override { strikeout_ = value; }
  const wchar_t* QX_CALL get_font() override { return face_.c_str(); }
  void QX_CALL put_font(const wchar_t* value) override { face_ = value; }
  HFONT QX_CALL get_hFont() override { return handle_.get(); }
  void QX_CALL put_hFont(HFONT value) override {
    handle_.release();
    handle_.reset(value);
  }

  HFONT QX_CALL CreateFont() override {
    handle_.reset(::CreateFontW(height_, 0, 0, 0, weight_, italic_ != 0, underline_ != 0, strikeout_ != 0,
                                DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, face_.c_str()));
    return handle_.get();
  }

 private:
  void Load(const qxXmlElement* element) override {
    height_ = GetAttrInt(element, L"height");
    weight_ = GetAttrInt(element, L"weight");
    GetAttrBool(element, L"italic", italic_);
    GetAttrBool(element, L"underline", underline_);
    GetAttrBool(element, L"strikeout", strikeout_);
    GetAttrName(element, L"fontface", face_);
    CreateFont();
  }
  void OnEnded() noexcept override { handle_.reset(); }

  int height_ = 12;
  int weight_ = FW_NORMAL;
  BOOL italic_ = FALSE, underline_ = FALSE, strikeout_ = FALSE;
  Name face_;
  UniqueFont handle_;
};

}  // namespace

qxResBase* MakeFont() { return Make<Font>(); }

}  // namespace qx
