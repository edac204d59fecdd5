#include "core/skin/skin.h"

#include <cstring>

#include "core/support/file_names.h"
#include "core/support/text.h"

namespace qx {
namespace {

// The skin's texts are UTF-16. The first character is taken for the byte-order mark, unseen: a
// configuration without one loses its own first character, and so does not open unless that was white space.
std::wstring TextOf(const SkinFile& file) {
  std::wstring text((file.size + 1) / sizeof(wchar_t), 0);
  if (text.empty()) return text;
  std::memcpy(text.data(), file.data.get(), file.size);
  return text.c_str() + 1;
}

}  // namespace

bool Skin::IsUsablePath(const wchar_t* path) { return !IsEmpty(path) && View(path).size() < MAX_PATH; }

bool Skin::SetSkinPath(const wchar_t* path) {
  std::wstring_view folder = View(path);
  folder.remove_suffix(GetFileNameFromPath(path).size());
  if (!folder.empty()) CopyText(folder, folder_, MAX_PATH);
  return !folder.empty();
}

XmlRef Skin::ReadConfiguration() const {
  const SkinFile file = ReadFile(L"config.xml");
  if (file.size == 0) return nullptr;
  file.data.get()[file.size - 1] = 0;
  return ParseXml(TextOf(file), L"qirra");
}

std::wstring Skin::ReadScript() const {
  const SkinFile file = ReadFile(L"Qirra.js");
  if (file.size == 0) return {};
  // The call also makes JScript list the function among the script's globals.
  return TextOf(file) + L"\r\n\r\n\r\nCollectGarbage();\r\n\r\n\r\n";
}

}  // namespace qx
