#include "core/plugin/cloning.h"

#include <string>

#include "core/plugin/tree.h"
#include "core/support/lock.h"
#include "core/window/window.h"
#include "core/window_manager.h"

namespace qx {
namespace {

void FinishClone(qxPlugin& clone, int number) {
  Window* window = WindowManager::WindowOf(clone.get_hwnd());
  if (!window) return;
  const PluginPin pin(window);

  Snapshot added;
  ForEachLive(BreadthFirst(clone), [&](qxPlugin& plugin) {
    // One that has an owner is a clone in its own right, made by a handler while this one was loading.
    if (IsEmpty(plugin.get_name()) || !ItemOf(&plugin)->is_free_to_own()) return;
    plugin.put_name((plugin.get_name() + std::to_wstring(number)).c_str());
    SetAttrString(ItemOf(&plugin)->GetCloneElement(), L"name", plugin.get_name());
    window->plugins().AddPlugin(plugin);
    added.push_back(LinkTo(&plugin));
  });
  window->plugins().Sort();

  SortByZorder(added);
  ForEachLive(added, [&](qxPlugin& plugin) { ItemOf(&plugin)->FinishCreation(*window); });
}

// Whether what the element builds has no more than `levels` levels. An element without a factory is
// skipped with everything below it, and adds none.
bool BuildsWithin(WindowManager& manager, const qxXmlElement& element, int levels) {
  if (levels < 1) return false;
  for (auto* child = FirstChildElement(&element); child; child = NextSiblingElement(child)) {
    const bool built = manager.qxGetPlugin(ElementName(child).c_str());
    if (built && !BuildsWithin(manager, *child, levels - 1)) return false;
  }
  return true;
}

}  // namespace

qxPlugin* ClonePlugin(WindowManager& manager, qxPlugin& source, qxPlugin& parent, int number) {
  const PluginPin source_pin(&source), parent_pin(&parent);
  const qxAutoLock lock;
  const qxXmlElement* element = ItemOf(&source)->GetCloneElement();
  const bool is_window = PluginCast<qxWindow>(&source) || manager.qxGetWindow(source.get_hwnd()) == &source;
  if (!element || is_window || !BuildsWithin(manager, *element, RoomUnder(&parent))) return nullptr;

  const XmlRef copy = CopyElement(element);
  qxPlugin* clone = manager.qxCreatePlugin(source.GetType());
  if (!clone) return nullptr;
  qxItemBase& item = *ItemOf(clone);
  const Pin pin(&item);
  clone->SetParent(&parent);
  if (clone->GetParent() != &parent) {
    item.Destroy();
    return nullptr;
  }
  item.SetCloneFrom(source);
  item.put_hwnd(source.get_hwnd());
  item.LoadFromXml(copy);
  if (!item.ended()) FinishClone(*clone, number);
  return item.ended() ? nullptr : clone;
}

}  // namespace qx
