#pragma once

#include <map>
#include <string>

#include "qx/plugin.h"

namespace qx {

// The plug-in types that a skin has made available, and the libraries behind them.
class PluginLibraries {
 public:
  // Loads what the children of "vkplugin" name. Whatever fails is passed over.
  void LoadPlugins(const qxXmlElement* list);

  // These refuse an empty name, and one that is taken.
  bool AddFactory(const wchar_t* type, qxPluginFactory factory);
  bool AddLibrary(const wchar_t* file, HMODULE module);
  bool DeleteFactory(const wchar_t* type);
  qxPluginFactory FindFactory(const wchar_t* type) const;
  bool HasLibrary(HMODULE module) const;

  // Forgets everything. The libraries are freed only if `unload`; otherwise they wait, loaded, for the
  // next call that does.
  void Clear(bool unload) noexcept;

 private:
  HMODULE Load(const std::wstring& file);

  std::map<std::wstring, qxPluginFactory, std::less<>> factories_;
  std::multimap<std::wstring, HMODULE> libraries_;
};

}  // namespace qx
