#include "core/support/file_names.h"

#include <utility>

#include "core/support/text.h"

namespace qx {

qxImageFormat GetImageTypeFromExt(const wchar_t* name) {
  static constexpr std::pair<std::wstring_view, qxImageFormat> kEndings[] = {
      {L".png", qxFormatPng}, {L".ico", qxFormatIco},  {L".bmp", qxFormatBmp},
      {L".gif", qxFormatGif}, {L".jpg", qxFormatJpeg}, {L".jpeg", qxFormatJpeg}};
  for (const auto& [ending, format] : kEndings) {
    if (View(name).ends_with(ending)) return format;
  }
  return qxFormatUnknown;
}

std::wstring_view GetFileNameFromPath(const wchar_t* path) {
  const std::wstring_view whole = View(path);
  const size_t backslash = whole.rfind(L'\\');
  return backslash == whole.npos ? whole : whole.substr(backslash + 1);
}

}  // namespace qx
