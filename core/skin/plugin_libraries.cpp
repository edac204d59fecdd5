#include "core/skin/plugin_libraries.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "core/support/handles.h"
#include "core/support/xml_attributes.h"

namespace qx {
namespace {

using Libraries = std::multimap<std::wstring, HMODULE>;

// Left by managers that ended while a library's code may have been running.
constinit Libraries* g_postponed = nullptr;

}  // namespace

void PluginLibraries::LoadPlugins(const qxXmlElement* list) {
  for (auto* entry = FirstChildElement(list); entry; entry = NextSiblingElement(entry)) {
    const HMODULE module = Load(GetAttrString(entry, L"dll"));
    if (!module) continue;
    const FARPROC address = GetProcAddress(module, Narrow(GetAttrString(entry, L"proc"), CP_ACP).c_str());
    AddFactory(GetAttrString(entry, L"type").c_str(),
               reinterpret_cast<qxPluginFactory>(reinterpret_cast<void (*)()>(address)));
  }
}

HMODULE PluginLibraries::Load(const std::wstring& file) {
  if (const auto known = libraries_.find(file); known != libraries_.end()) return known->second;
  Unique<HMODULE, FreeLibrary> module(file.empty() ? nullptr : LoadLibraryW(file.c_str()));
  return AddLibrary(file.c_str(), module.get()) ? module.release() : nullptr;
}

bool PluginLibraries::AddFactory(const wchar_t* type, qxPluginFactory factory) {
  return !IsEmpty(type) && factory && factories_.try_emplace(type, factory).second;
}

bool PluginLibraries::AddLibrary(const wchar_t* file, HMODULE module) {
  if (IsEmpty(file) || !module || libraries_.contains(file)) return false;
  libraries_.emplace(file, module);
  return true;
}

bool PluginLibraries::DeleteFactory(const wchar_t* type) {
  const auto entry = factories_.find(View(type));
  if (entry == factories_.end()) return false;
  factories_.erase(entry);
  return true;
}

qxPluginFactory PluginLibraries::FindFactory(const wchar_t* type) const {
  const auto entry = factories_.find(View(type));
  return entry == factories_.end() ? nullptr : entry->second;
}

bool PluginLibraries::HasLibrary(HMODULE module) const {
  return std::ranges::any_of(libraries_, [&](const auto& entry) { return entry.second == module; });
}

void PluginLibraries::Clear(bool unload) noexcept {
  factories_.clear();
  Libraries all = std::exchange(libraries_, {});
  if (const std::unique_ptr<Libraries> earlier{std::exchange(g_postponed, nullptr)}) all.merge(*earlier);
  if (unload) {
    for (const auto& [file, module] : all) FreeLibrary(module);
  } else {
    g_postponed = new (std::nothrow) Libraries(std::move(all));
  }
}

}  // namespace qx
