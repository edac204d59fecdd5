#include "core/plugin/property_group.h"

#include "core/support/text.h"
#include "core/support/xml_attributes.h"

namespace qx {
namespace {

bool IsText(qxPropertyType type) {
  return type == qxPropText || type == 8 || type == 9 || (type >= 16 && type <= 21);
}

}  // namespace

bool qxPropertyGroup::AddProperty(const wchar_t* name, qxPropertyType type, void* member) {
  if (IsText(type)) type = qxPropText;
  if (!name || !member || type < qxPropInt || type > qxPropBool) return false;
  properties_.push_back({name, type, member});
  return true;
}

const wchar_t* qxPropertyGroup::GetPropertyName(int index) const {
  return index >= 0 && index < GetPropertyCount() ? properties_[index].name.c_str() : nullptr;
}

void qxPropertyGroup::Load() const {
  for (const qxPropertyInfo& property : properties_) Load(property);
}

void qxPropertyGroup::Save() const {
  for (const qxPropertyInfo& property : properties_) Save(property);
}

void qxPropertyGroup::Load(const qxPropertyInfo& property) const {
  const qxXmlElement* element = GetElement();
  const wchar_t* name = property.name.c_str();
  const std::wstring text = GetAttrString(element, name);
  if (text.empty()) return;
  switch (property.type) {
    case qxPropInt: property.As<int>() = GetAttrInt(element, name); break;
    case qxPropFloat: property.As<float>() = GetAttrFloat(element, name); break;
    case qxPropDouble: property.As<double>() = GetAttrDouble(element, name); break;
    case qxPropColor: property.As<COLORREF>() = GetAttrColor(element, name, 0); break;
    case qxPropBool:
      if (text == L"true" || text == L"false") property.As<BOOL>() = text == L"true";
      break;
    default: CopyText(text, &property.As<wchar_t>(), qxNameCapacity); break;
  }
}

void qxPropertyGroup::Save(const qxPropertyInfo& property) const {
  qxXmlElement* element = GetElement();
  const wchar_t* name = property.name.c_str();
  switch (property.type) {
    case qxPropInt: return SetAttrInt(element, name, property.As<int>());
    case qxPropFloat: return SetAttrFloat(element, name, property.As<float>());
    case qxPropDouble: return SetAttrDouble(element, name, property.As<double>());
    case qxPropColor: return SetAttrColor(element, name, property.As<COLORREF>());
    case qxPropBool: return SetAttrBool(element, name, property.As<BOOL>());
    default: return SetAttrString(element, name, &property.As<wchar_t>());
  }
}

}  // namespace qx
