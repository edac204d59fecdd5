#include "resources/res_manager.h"

#include <iterator>
#include <utility>

#include "core/support/guarded.h"
#include "core/support/xml_attributes.h"
#include "resources/factory.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    BoolMethod<&qxResManager::qxAddResObj>(L"qxAddResObj", 0xF01),
    BoolMethod<&qxResManager::qxDeleteResObj>(L"qxDeleteResObj", 0xF02),
    Method<&qxResManager::qxGetResObj>(L"qxGetResObj", 0xF03),
    Method<&qxResManager::qxCreateResObj>(L"qxCreateResObj", 0xF04),
    Method<&qxResManager::qxCreateStyle>(L"qxCreateStyle", 0xF05),
    Method<&qxResManager::qxGetResObjCount>(L"qxGetResObjCount", 0xF06),
    Method<&qxResManager::qxGetResObjByIndex>(L"qxGetResObjByIndex", 0xF07));
// clang-format on
constexpr qxDispatchMap kMap{&RootDispatchMap, kMembers.data()};

constexpr std::pair<const wchar_t*, qxResType> kGroups[] = {{L"vkfont", qxResFont},
                                                            {L"vkcursor", qxResCursor},
                                                            {L"vkimage", qxResImage},
                                                            {L"vkstyle", qxResStyleGroup},
                                                            {L"vkrgn", qxResRgn}};

qxResBase* MakeResource(qxResType type) {
  switch (type) {
    case qxResImage: return MakeImage();
    case qxResFont: return MakeFont();
    case qxResCursor: return MakeCursor();
    case qxResRgn: return MakeRgn();
    case qxResStyleGroup: return MakeStyleGroup();
  }
  return nullptr;
}

qxStyleBase* MakeStyle(qxStyleType type) {
  switch (type) {
    case qxStyleImage: return MakeImageStyle();
    case qxStyleText: return MakeTextStyle();
    case qxStyleRect: return MakeRectStyle();
  }
  return nullptr;
}

}  // namespace

const qxDispatchMap* ResManager::GetDispatchMap() { return &kMap; }

void ResManager::LoadTheme(const qxXmlElement* theme) {
  Guarded([&] {
    for (const auto& [name, type] : kGroups) LoadResGroup(FirstChildElement(theme, name), type);
  });
}

void ResManager::LoadResGroup(const qxXmlElement* group, qxResType type) {
  for (auto* element = FirstChildElement(group); element; element = NextSiblingElement(element)) {
    Owned<qxResBase> resource(qxCreateResObj(GetAttrString(element, L"name").c_str(), type));
    if (!resource) continue;
    resource->LoadFromXml(element);
    if (qxAddResObj(resource.get())) resource.release();
  }
}

void ResManager::OnEnded() noexcept {
  for (Names& names : types_) {
    for (const auto& [name, entry] : std::exchange(names, {})) entry.lifetime->EndForOwner();
  }
}

void ResManager::Forget(Lifetime& resource) noexcept {
  for (Names& names : types_) {
    std::erase_if(names, [&](const auto& named) { return named.second.lifetime == &resource; });
  }
}

ResManager::Names* ResManager::NamesOf(qxResType type) {
  return type >= qxResImage && type <= qxResStyleGroup ? &types_[type - qxResImage] : nullptr;
}

BOOL ResManager::qxAddResObj(qxResBase* resource) {
  Lifetime* lifetime = Lifetime::Of(resource);
  if (ended() || !lifetime || !lifetime->is_free_to_own()) return FALSE;
  Names& names = *NamesOf(resource->GetType());
  return Guarded([&] {
           return names.try_emplace(resource->get_name(), Entry{resource, lifetime}).second;
         }) &&
         lifetime->SetOwner(*this);
}

BOOL ResManager::qxDeleteResObj(const wchar_t* name, qxResType type) {
  if (!qxGetResObj(name, type)) return FALSE;
  Names& names = *NamesOf(type);
  names.extract(names.find(View(name))).mapped().lifetime->EndForOwner();
  return TRUE;
}

qxResBase* ResManager::qxGetResObj(const wchar_t* name, qxResType type) {
  const Names* names = NamesOf(type);
  if (!names || IsEmpty(name)) return nullptr;
  const auto named = names->find(View(name));
  return named == names->end() ? nullptr : named->second.resource;
}

qxResBase* ResManager::qxCreateResObj(const wchar_t* name, qxResType type) {
  qxResBase* resource = IsEmpty(name) ? nullptr : Guarded([type] { return MakeResource(type); });
  if (resource) resource->put_name(name);
  return resource;
}

qxStyleBase* ResManager::qxCreateStyle(qxStyleType type) {
  return Guarded([type] { return MakeStyle(type); });
}

int ResManager::qxGetResObjCount(qxResType type) {
  const Names* names = NamesOf(type);
  return names ? names->size() : 0;
}

qxResBase* ResManager::qxGetResObjByIndex(int index, qxResType type) {
  if (index < 0 || index >= qxGetResObjCount(type)) return nullptr;
  return std::next(NamesOf(type)->begin(), index)->second.resource;
}

}  // namespace qx
