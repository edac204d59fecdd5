#include <utility>
#include <vector>

#include "core/support/xml.h"
#include "resources/factory.h"
#include "resources/res_base.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Method<&qxStyleGroup::GetType>(L"GetType", 0xF02),
    Method<&qxStyleGroup::AddStyle>(L"AddStyle", 0xF50),
    Method<&qxStyleGroup::GetStyleCount>(L"GetStyleCount", 0xF51),
    Method<&qxStyleGroup::GetStyle>(L"GetStyle", 0xF52));
// clang-format on
constexpr qxDispatchMap kMap{&ResBaseDispatchMap, kMembers.data()};

qxStyleBase* MakeStyleFor(std::wstring_view element_name) {
  if (element_name == L"image") return MakeImageStyle();
  if (element_name == L"text") return MakeTextStyle();
  return element_name == L"rect" ? MakeRectStyle() : nullptr;
}

class StyleGroup final : public Resource<qxStyleGroup>, private Owner {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  int QX_CALL Draw(HDC dc, const RECT* area, BYTE* bits, const RECT* rect, qxStateMask state,
                   const wchar_t* text) override {
    for (const Entry& entry : entries_) {
      if (entry.IsFor(state)) entry.style->Draw(dc, area, bits, rect, text);
    }
    return GetStyleCount();
  }

  void QX_CALL MeasureText(qxStateMask state, const wchar_t* text, SIZE* size) override {
    if (!size) return;
    *size = {};
    for (const Entry& entry : entries_) {
      if (entry.IsFor(state) && entry.style->GetType() == qxStyleText) {
        return static_cast<qxTextStyle*>(entry.style)->MeasureText(text, size);
      }
    }
  }

  int QX_CALL GetStyleCount() override { return entries_.size(); }
  qxStyleBase* QX_CALL GetStyle(int index) override { return Has(index) ? entries_[index].style : nullptr; }
  void QX_CALL AddStyle(qxStyleBase* style) override {
    Guarded([&] { Add(style); });
  }

  BOOL QX_CALL RemoveStyle(int index) override {
    if (!Has(index)) return FALSE;
    if (entries_[index].style) entries_[index].style->Destroy();
    return TRUE;
  }

 private:
  // Null can be added too, and takes up a place.
  struct Entry {
    bool IsFor(qxStateMask state) const { return style && (style->get_state() & state); }

    qxStyleBase* style;
    Lifetime* lifetime;
  };

  bool Has(int index) { return index >= 0 && index < GetStyleCount(); }

  void Add(qxStyleBase* style) {
    Lifetime* lifetime = Lifetime::Of(style);
    if (ended() || (style && !(lifetime && lifetime->is_free_to_own()))) return;
    entries_.push_back({style, lifetime});
    if (lifetime) lifetime->SetOwner(*this);
  }

  void Load(const qxXmlElement* element) override {
    for (auto* child = FirstChildElement(element); child && !ended(); child = NextSiblingElement(child)) {
      Owned<qxStyleBase> style(MakeStyleFor(ElementName(child)));
      if (!style) continue;
      Add(style.get());
      style.release()->LoadFromXml(child);
    }
  }

  void OnEnded() noexcept override {
    for (const Entry& entry : std::exchange(entries_, {})) {
      if (entry.lifetime) entry.lifetime->EndForOwner();
    }
  }
  void Forget(Lifetime& style) noexcept override {
    std::erase_if(entries_, [&](const Entry& entry) { return entry.lifetime == &style; });
  }

  std::vector<Entry> entries_;
};

}  // namespace

qxResBase* MakeStyleGroup() { return Make<StyleGroup>(); }

}  // namespace qx
