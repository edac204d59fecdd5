// The skin in built_skin/ is UTF-8 text that the build converts and packs with qx_add_skin.
#include <fstream>
#include <sstream>

#include "tests/support/host.h"

namespace qxtest {
namespace {

std::wstring BuiltSkinFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder = path;
  return folder.substr(0, folder.rfind(L'\\')) + L"\\built_skin\\";
}

std::string ReadFile(const std::wstring& path) {
  std::ostringstream content;
  content << std::ifstream(path.c_str(), std::ios::binary).rdbuf();
  return content.str();
}

TEST(BuiltSkin, OpensWithItsTextPicturesAndScript) {
  const std::string archive = ReadFile(BuiltSkinFolder() + L"skin.zip");
  ASSERT_FALSE(archive.empty());
  Host host{Archive(archive)};
  ASSERT_NE(host.Get(L"greeting"), nullptr);
  EXPECT_STREQ(host.Get(L"greeting")->get_text(), L"Gr\u00FC\u00DFe, \U0001D11E");
  EXPECT_EQ(host.Eval("greeting"), "Gr\u00FC\u00DFe, \U0001D11E");
  EXPECT_EQ(host.Pixel(15, 25), kRed);
  EXPECT_EQ(host.Pixel(50, 30), kWhite);
}

TEST(BuiltSkin, HasEachIconBesideItToo) {
  const Library library;
  ASSERT_TRUE(qxLoadStyleW((BuiltSkinFolder() + L"skin.zip").c_str()));
  const std::string icon = ReadSkinFile(L"icons/mark.ico");
  EXPECT_EQ(icon.substr(0, 4), std::string("\0\0\1\0", 4));
  EXPECT_EQ(ReadFile(BuiltSkinFolder() + L"icons\\mark.ico"), icon);
  EXPECT_EQ(ReadSkinFile(L"config.xml").substr(0, 4), std::string("\xFF\xFE<\0", 4));
  qxGetWinManager()->Destroy();
}

}  // namespace
}  // namespace qxtest
