#include "tests/support/skin_file.h"

#include <minizip/zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qxtest {
namespace {

constexpr std::pair<const char*, COLORREF> kColors[] = {
    {"white", kWhite}, {"black", kBlack}, {"red", kRed}, {"green", kGreen}, {"blue", kBlue}};

constexpr std::pair<const char*, qxStateMask> kStates[] = {{"normal", qxStateNormal},
                                                           {"over", qxStateOver},
                                                           {"press", qxStatePress},
                                                           {"focus", qxStateFocus},
                                                           {"disable", qxStateDisable},
                                                           {"checked", qxStateChecked},
                                                           {"checkedover", qxStateCheckedOver},
                                                           {"checkedpress", qxStateCheckedPress},
                                                           {"checkedfocus", qxStateCheckedFocus},
                                                           {"checkeddisable", qxStateCheckedDisable}};

// What Host::Eval and the tests' own scripts rely on. `host` is published by Host.
constexpr char kScriptPrelude[] = R"js(
function W() { return winManager.qxGetWindow(host.hwnd); }
function $(name) { return W().GetPluginByName(name); }
function Eval(code) {
  try { host.answer(String(eval(code))); } catch (e) { host.answer('error'); }
}
)js";

std::string Fill(const char* state, COLORREF color) {
  std::ostringstream xml;
  xml << "<rect state='" << state << "' bborder='false' fillcolor='RGB(" << +GetRValue(color) << ','
      << +GetGValue(color) << ',' << +GetBValue(color) << ")'/>";
  return xml.str();
}

template <class T>
std::string BytesOf(const T& value) {
  return {reinterpret_cast<const char*>(&value), sizeof value};
}

}  // namespace

std::wstring Wide(std::string_view utf8) {
  std::wstring text(utf8.size(), 0);
  text.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), utf8.size(), text.data(), text.size()));
  return text;
}

std::string Utf8(const wchar_t* text) {
  if (!text) return "(null)";
  std::string utf8(3 * wcslen(text), 0);
  utf8.resize(
      WideCharToMultiByte(CP_UTF8, 0, text, wcslen(text), utf8.data(), utf8.size(), nullptr, nullptr));
  return utf8;
}

std::string Utf16File(std::string_view utf8) {
  const std::wstring text = L'\xFEFF' + Wide(utf8);
  return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)};
}

std::string BmpFile(int width, int height, const std::function<COLORREF(int, int)>& pixel) {
  std::string rows;
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF color = pixel(x, y);
      rows += BytesOf(RGBTRIPLE{GetBValue(color), GetGValue(color), GetRValue(color)});
    }
    rows.resize((rows.size() + 3) / 4 * 4);
  }
  constexpr DWORD kHeaders = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  return BytesOf(BITMAPFILEHEADER{0x4D42, kHeaders + rows.size(), 0, 0, kHeaders}) +
         BytesOf(BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0}) +
         rows;
}

std::string SkinSource::Config() const {
  std::ostringstream xml;
  xml << "<qirra><theme>" << resources << "<vkstyle>" << styles;
  for (const auto& [name, color] : kColors)
    xml << "<group name='" << name << "'>" << Fill("all", color) << "</group>";
  xml << "<group name='states'>";
  for (const auto& [name, state] : kStates) xml << Fill(name, StateColor(state));
  xml << "</group><group name='label'><text state='all' textcolor='RGB(0,0,0)'/></group></vkstyle></theme>";
  xml << "<vkplugin>" << plugins;
  for (const char* type : kBuiltInTypes)
    xml << "<plugin type='" << type << "' dll='qxlib.dll' proc='qxCreateObject'/>";
  xml << "</vkplugin><qxcontrol><qxwindow name='w' zorder='-1' " << window << '>' << controls
      << "</qxwindow></qxcontrol></qirra>\n";
  return xml.str();
}

Entries SkinSource::AllEntries() const {
  Entries entries = files;
  entries.emplace("config.xml", Utf16File(Config()));
  entries.emplace("Qirra.js", Utf16File(kScriptPrelude + script));
  return entries;
}

TempFile::TempFile(std::string_view content, const std::wstring& name_ending) {
  static int count = 0;
  const std::wstring name = L"qx" + std::to_wstring(GetCurrentProcessId()) + L'-' + std::to_wstring(++count);
  path_ = std::filesystem::temp_directory_path() / (name + name_ending);
  std::ofstream(std::filesystem::path(path_), std::ios::binary) << content;
}

std::string TempFile::Read() const {
  std::ostringstream content;
  content << std::ifstream(std::filesystem::path(path_), std::ios::binary).rdbuf();
  return content.str();
}

std::string Zip(const Entries& entries, bool compress) {
  const TempFile file("");
  zlib_filefunc64_def functions;
  fill_fopen64_filefunc(&functions);
  functions.zopen64_file = [](voidpf, const void* path, int) -> voidpf {
    return _wfopen(static_cast<const wchar_t*>(path), L"wb");
  };
  const zipFile zip = zipOpen2_64(file.path(), APPEND_STATUS_CREATE, nullptr, &functions);
  for (const auto& [name, content] : entries) {
    zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                        compress ? Z_DEFLATED : 0, compress ? Z_BEST_SPEED : 0);
    zipWriteInFileInZip(zip, content.data(), content.size());
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
  return file.Read();
}

}  // namespace qxtest
