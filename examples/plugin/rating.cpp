// A plug-in library with one control: a row of stars, of which a click fills some.
//
//   <vkplugin>  <plugin type="rating" dll="rating.dll" proc="CreateRating"/>  </vkplugin>
//   <rating name="score" style="star" count="5" value="3" width="100" height="20"/>
//
// The style group draws one star: in the state "checked" if it is filled, and "normal" if not.
#include <qx/plugin.h>

#include <algorithm>
#include <cwchar>
#include <new>

namespace {

constexpr qxEventId kEventRated = 0x1001;  // value 1: the new rating
constexpr int kMaxStars = 100;

class Rating final : public qxPlugin {
 public:
  int QX_CALL get_value() { return value_; }
  void QX_CALL put_value(int value) { value_ = std::clamp(value, 0, count()); }

  void QX_CALL Destroy() override { delete this; }
  const qxDispatchMap* QX_CALL GetDispatchMap() override;

  int QX_CALL LoadAttributes() override {
    AddProperty(L"count", qxPropInt, &count_);
    AddProperty(L"value", qxPropInt, &value_);
    RegisterEvent(kEventRated, L"Rated", &qx::kTypeCode<qxVarInt>, nullptr);
    return 0;
  }

  int QX_CALL OnCreate() override {
    put_value(value_);
    return 0;
  }

  int QX_CALL DrawObject(HDC dc, const RECT* area, BYTE* bits) override {
    auto* look = static_cast<qxStyleGroup*>(GetResObj(get_style(), qxResStyleGroup));
    for (int i = 0; look && i < count(); ++i) {
      RECT star = StarRect(i);
      OffsetRect(&star, -area->left, -area->top);
      look->Draw(dc, area, bits, &star, i < value_ ? qxStateChecked : qxStateNormal, nullptr);
    }
    return 0;
  }

  int QX_CALL OnMouseLDown(POINT* point) override {
    const qxKeepAlive alive(*this);  // handlers run below, and may remove us
    for (int i = 0; point && i < count(); ++i) {
      const RECT star = StarRect(i);
      if (!PtInRect(&star, *point)) continue;
      put_value(i + 1);
      Redraw();
      FireEvent(this, kEventRated, value_, 0);
      break;
    }
    return 0;
  }

 private:
  int count() const { return std::clamp(count_, 1, kMaxStars); }

  RECT StarRect(int index) {
    const int size = get_width() / count();
    RECT star{0, get_top(), size, get_bottom()};
    OffsetRect(&star, index * size, 0);
    OffsetRect(&star, get_left(), 0);
    return star;
  }

  int count_ = 5;
  int value_ = 0;
};

constexpr auto kMembers =
    qx::DispatchTable(qx::Property<&Rating::get_value, &Rating::put_value>(L"value", 1));
constexpr qxDispatchMap kMap{&qxPluginDispatchMap, kMembers.data()};

const qxDispatchMap* Rating::GetDispatchMap() { return &kMap; }

}  // namespace

extern "C" BOOL QX_CALL CreateRating(const wchar_t* type, qxPlugin** plugin) {
  if (std::wcscmp(type, L"rating") == 0) *plugin = new (std::nothrow) Rating;
  return *plugin != nullptr;
}
