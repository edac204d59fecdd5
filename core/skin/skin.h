#pragma once

#include <string>

#include "core/skin/zip_archive.h"
#include "core/support/xml.h"

namespace qx {

// A skin's files: the open archive, and the folder that it lies in.
class Skin {
 public:
  // Whether the folder is sure to fit its field.
  static bool IsUsablePath(const wchar_t* path);

  bool Open(const wchar_t* path) { return archive_.Open(path); }
  // Fails, and changes nothing, if the path has no backslash.
  bool SetSkinPath(const wchar_t* path);
  // With its closing backslash.
  const wchar_t* folder() const { return folder_; }

  SkinFile ReadFile(const wchar_t* name) const { return archive_.ReadFile(name); }
  // The "qirra" element of config.xml, or null.
  XmlRef ReadConfiguration() const;
  // Empty without a script.
  std::wstring ReadScript() const;

 private:
  qxZipArchive archive_;
  wchar_t folder_[MAX_PATH] = {};
};

// Of the window manager's skin; empty without one.
SkinFile ReadSkinFile(const wchar_t* name);
const wchar_t* SkinFolder();

}  // namespace qx
