// Skin archives made from text in a test.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "qx/types.h"

namespace qxtest {

std::wstring Wide(std::string_view utf8);
std::string Utf8(const wchar_t* text);  // "(null)" for null
// As a skin stores text: UTF-16 with a byte-order mark.
std::string Utf16File(std::string_view utf8);
// A 24-bit BMP file. y counts from the top.
std::string BmpFile(int width, int height, const std::function<COLORREF(int x, int y)>& pixel);

using Entries = std::map<std::string, std::string>;

constexpr const char* kBuiltInTypes[] = {"qxwindow",    "button",   "layout",    "checkbox",   "hwndobj",
                                         "edit",        "combobox", "scrollbar", "listbox",    "menubar",
                                         "tabbutton",   "static",   "radio",     "grouppanel", "listboxex",
                                         "impanelnode", "progress", "slider",    "splitter"};

// Every skin has the built-in types and these style groups:
//   white, black, red, green, blue   that colour, whatever the state
//   states                           StateColor of the state
//   label                            black text in the default font
constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
constexpr COLORREF StateColor(qxStateMask state) { return RGB(state & 0xFF, state >> 8, 200); }

// A skin with one window, named "w". Its z-order is -1, so its children need none.
struct SkinSource {
  std::string controls{};  // the window's children
  std::string script{};
  std::string styles{};     // children of vkstyle, which may redefine the groups above
  std::string resources{};  // the theme's other groups: vkimage, vkfont, vkcursor, vkrgn
  std::string window = "width='200' height='100' style='white'";
  std::string plugins{};  // more children of vkplugin
  Entries files{};

  std::string Config() const;
  Entries AllEntries() const;
};

// A file in the temporary folder, for a scope.
class TempFile {
 public:
  explicit TempFile(std::string_view content, const std::wstring& name_ending = L".tmp");
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() { DeleteFileW(path()); }

  const wchar_t* path() const { return path_.c_str(); }
  std::string Read() const;

 private:
  std::wstring path_;
};

// The bytes of a zip archive.
std::string Zip(const Entries& entries, bool compress = true);

class SkinFile : public TempFile {
 public:
  explicit SkinFile(const SkinSource& source) : TempFile(Zip(source.AllEntries()), L".zip") {}
};

}  // namespace qxtest
