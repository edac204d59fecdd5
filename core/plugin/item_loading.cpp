// Building a plug-in from its element.
#include <utility>

#include "core/plugin/item.h"
#include "core/plugin/tree.h"
#include "core/support/guarded.h"
#include "core/support/xml_attributes.h"
#include "core/window_manager.h"

namespace qx {
namespace {

// A percentage needs no reader of its own: "40%" has the leading number 40.
LayoutSpan ReadSpan(const qxXmlElement* element, const wchar_t* start, const wchar_t* end,
                    const wchar_t* anchor, const wchar_t* size) {
  return {GetAttrString(element, start) == L"center" ? qxCenter : GetAttrInt(element, start),
          GetAttrInt(element, end), GetAttrInt(element, anchor), GetAttrInt(element, size)};
}

}  // namespace

void qxItemBase::LoadFromXml(const XmlRef& element) {
  const Pin pin(this);
  ReadCommonAttributes(element.get());
  properties_.emplace(element);
  plugin_.LoadAttributes();
  properties_->Load();

  if (parent_) {
    plugin_.Resize(nullptr);
  } else {
    rect_ = {0, 0, layout_.horizontal.size, layout_.vertical.size};
  }

  for (auto* child = FirstChildElement(element.get()); child && !ended(); child = NextSiblingElement(child)) {
    CreateChildFromXml(XmlRef(element, child));
  }
}

void qxItemBase::ReadCommonAttributes(const qxXmlElement* element) {
  type_ = ElementName(element).c_str();
  GetAttrName(element, L"name", name_);
  GetAttrName(element, L"style", style_);
  GetAttrName(element, L"cursor", cursor_);
  GetAttrName(element, L"clonefrom", clone_from_);
  text_ = GetAttrString(element, L"text");
  GetAttrBool(element, L"visible", visible_);
  zorder_ = GetAttrInt(element, L"zorder");
  layout_ = {ReadSpan(element, L"left", L"right", L"horzanchor", L"width"),
             ReadSpan(element, L"top", L"bottom", L"vertanchor", L"height")};
}

void qxItemBase::CreateChildFromXml(const XmlRef& element) {
  WindowManager* manager = WindowManager::Current();
  qxPlugin* child = manager ? manager->qxCreatePlugin(ElementName(element.get()).c_str()) : nullptr;
  if (!child) return;
  child->SetParent(&plugin_);
  // Too deep, or refused by a plug-in of a stranger's: nothing would own it.
  if (child->GetParent() != &plugin_) return EndPlugin(*child);
  ItemOf(child)->put_hwnd(plugin_.get_hwnd());
  ItemOf(child)->LoadFromXml(element);
}

void qxItemBase::FinishCreation(qxPlugin& window) {
  if (ended() || std::exchange(created_, true)) return;
  const Pin pin(this);
  plugin_.OnCreate();
  if (!ended()) RaiseScriptEvent(window, plugin_, {0, L"OnCreate", nullptr, nullptr});
}

BOOL qxItemBase::AddProperty(const wchar_t* attribute, qxPropertyType type, void* member) {
  return properties_ && Guarded([&] { return properties_->AddProperty(attribute, type, member); });
}

int qxItemBase::GetPropertyCount() { return properties_ ? properties_->GetPropertyCount() : 0; }

const wchar_t* qxItemBase::GetPropertyName(int index) {
  return properties_ ? properties_->GetPropertyName(index) : nullptr;
}

BOOL qxItemBase::SaveProperties() {
  return properties_ && Guarded([&] {
           properties_->Save();
           return true;
         });
}

}  // namespace qx
