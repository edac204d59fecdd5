/*
 * Builds skin archives in memory, writes them to temporary files and checks what the library makes
 * of them: which configurations open, how damaged files and entries fail, and what text, plug-in
 * libraries and COM state result. A Library object spans each use of the library. Opens covers the
 * plain question of whether a configuration is accepted; tests that look further load the skin
 * themselves and then ask the manager. The manager holds the archive open, so the order in which
 * it and the file go matters.
 */
#include <thread>

#include "tests/support/box_closer.h"
#include "tests/support/host.h"

namespace qxtest {
namespace {

// The text goes into the archive byte for byte, so the caller decides on the encoding.
bool Opens(const std::string& config) {
  const Library library;
  const TempFile file(Zip({{"config.xml", config}}));
  const bool opened = qxLoadStyleW(file.path());
  qxGetWinManager()->Destroy();  // the file cannot be deleted while it is open
  return opened;
}

std::string Repeat(const std::string& text, int count) {
  std::string result;
  while (count-- > 0) result += text;
  return result;
}

TEST(Skin, ABadArchiveShowsTheOneMessageBox) {
  const std::string good = Zip(SkinSource().AllEntries());
  // A zip archive has its directory at the end, so the first half of a good one has lost it.
  const TempFile truncated(good.substr(0, good.size() / 2)), empty(""), text("not an archive");
  const Library library;
  for (const wchar_t* path : {truncated.path(), empty.path(), text.path(), L"C:\\no\\such.zip"}) {
    const BoxCloser closer;
    EXPECT_EQ(qxLoadStyleW(path), nullptr);
    EXPECT_EQ(BoxCloser::captions, "qxlib");
  }

  // Paths that cannot name a file fail silently: null, empty, and one of 263 characters, which is
  // over MAX_PATH.
  const BoxCloser closer;
  EXPECT_EQ(qxLoadStyleW(nullptr), nullptr);
  EXPECT_EQ(qxLoadStyle(""), nullptr);
  EXPECT_EQ(qxLoadStyleW((L"C:\\" + std::wstring(MAX_PATH, L'a')).c_str()), nullptr);
  EXPECT_EQ(BoxCloser::captions, "");
}

TEST(Skin, NeedsAThemeAndAPluginListInUtf16) {
  const std::string whole = "<qirra><theme/><vkplugin/></qirra>";
  EXPECT_TRUE(Opens(Utf16File(whole)));
  // Markup inside comments and CDATA is skipped, and a tag cut off after the two required elements
  // does no harm.
  EXPECT_TRUE(Opens(Utf16File("<!-- > <a> --><qirra>text<![CDATA[<a>]]><theme/><vkplugin/><broken x=")));
  EXPECT_FALSE(Opens(whole));
  EXPECT_FALSE(Opens(""));
  EXPECT_FALSE(Opens(Utf16File("<qirra><theme/></qirra>")));
  // Element names are case-sensitive.
  EXPECT_FALSE(Opens(Utf16File("<qirra><Theme/><vkplugin/></qirra>")));
}

// Where the parser stops before the root, nothing of the configuration is read, and the skin fails at
// its theme: no message box, and a new resource manager that holds nothing.
TEST(Skin, OpensOnlyAConfigurationWhoseRootParses) {
  const std::string config = SkinSource{}.Config();
  // Removing two bytes in the fourth case strips the UTF-16 byte order mark.
  const struct {
    const char* what;
    std::string file;
    bool opens;
  } cases[] = {
      {"plain", Utf16File(config), true},
      {"prolog", Utf16File("<?xml version='1.0'?>\r\n<!DOCTYPE qirra>\r\n<!-- > -->\r\n" + config), true},
      {"second mark", Utf16File(" \t\xEF\xBB\xBF\n" + config), true},  // white space to the parser
      {"no mark", Utf16File(config).substr(2), false},
      {"text first", Utf16File("text " + config), false},
      {"internal subset", Utf16File("<!DOCTYPE qirra [<!ENTITY e 'x'>]>" + config), false},
  };
  for (const auto& [what, file, opens] : cases) {
    const Library library;
    const TempFile skin(Zip({{"config.xml", file}}));
    const BoxCloser closer;
    EXPECT_EQ(qxLoadStyleW(skin.path()) != nullptr, opens) << what;
    // The manager and its resources exist even after a refusal, so it is the lookup of the group
    // that tells whether the configuration was read.
    qxResManager* resources = qxGetWinManager()->qxGetResManager();
    ASSERT_TRUE(resources);
    EXPECT_EQ(resources->qxGetResObj(L"red", qxResStyleGroup) != nullptr, opens) << what;
    EXPECT_EQ(BoxCloser::captions, "") << what;
    qxGetWinManager()->Destroy();
  }
}

TEST(Skin, RefusesNestingThatWouldExhaustTheStack) {
  const std::string start = "<qirra><theme/><vkplugin/>";
  // Depth is what counts: 200 levels pass, and so do 1000 siblings after them.
  EXPECT_TRUE(Opens(Utf16File(start + Repeat("<a>", 200) + Repeat("</a>", 200) + Repeat("<a/>", 1000))));
  const int levels = LibraryHeap() ? 5'000 : 100'000;  // the checked heap holds no more
  // Apart from the first, the forms hide tag ends or closing tags in attributes, comments or
  // instructions, where a plain count of brackets would take the nesting for closed.
  for (const char* level :
       {"<a>", "<a x='/>'>", "<a><!-- </a> -->", "<a><?xml version='></a>'?>", "<a x='&#'/></a>#1;'>"}) {
    // Some of these are cut short as malformed instead; none may be followed to the bottom.
    const bool opened = Opens(Utf16File(start + Repeat(level, levels)));
    EXPECT_TRUE(!opened || std::string(level).find_first_of("&?") != std::string::npos) << level;
  }
}

TEST(Skin, ARetryOpensItsOwnPath) {
  const TempFile bad(Zip({{"config.xml", Utf16File("<qirra><theme/></qirra>")}, {"which", "bad"}}));
  const SkinFile good({.files = {{"which", "good"}}}), later({});
  const Library library;
  EXPECT_EQ(qxLoadStyleW(bad.path()), nullptr);
  EXPECT_TRUE(qxLoadStyleW(good.path()));
  // The plug-in list comes from the good skin, since the bad one has none. Once a skin is open, a
  // further load succeeds but changes nothing, so the file read below is still the good one's.
  EXPECT_TRUE(qxGetWinManager()->qxGetPlugin(L"button"));
  EXPECT_TRUE(qxLoadStyleW(later.path()));
  EXPECT_EQ(ReadSkinFile(L"which"), "good");
}

TEST(Skin, DamagedEntriesReadAsNull) {
  SkinSource source{
      .files = {{"dir/ok", "fine"}, {"empty", ""}, {"flipped", "payload"}, {"sized", "0123456789"}}};
  // Stored without compression, so that the contents can be found and altered as plain text.
  std::string zip = Zip(source.AllEntries(), false);
  // One changed bit keeps the length but no longer fits the entry's checksum.
  zip[zip.find("payload")] ^= 1;
  // The name follows a 46-byte directory record whose size field is at 24, hence 22 back. In the
  // 30-byte entry header the field is at 22, hence 8 back. Both now say 11 for 10 bytes, so they
  // agree with each other but not with the data.
  ++zip[zip.rfind("sized") - 22];  // the size in the directory
  ++zip[zip.find("sized") - 8];    // and in the entry's own header
  const TempFile file(zip);
  const Library library;
  ASSERT_TRUE(qxLoadStyleW(file.path()));
  // Lookup ignores case but wants forward slashes. An empty entry gives empty text, unlike a
  // failed read, which gives null.
  EXPECT_EQ(ReadSkinFile(L"DIR/OK"), "fine");
  EXPECT_EQ(ReadSkinFile(L"empty"), "");
  for (const wchar_t* name : {L"flipped", L"sized", L"dir\\ok", L"missing", L""})
    EXPECT_EQ(ReadSkinFile(name), "(null)");
  EXPECT_EQ(qxGetWinManager()->qxReadSkinFile(L"dir/ok", nullptr), nullptr);
}

TEST(Skin, KeepsTextOutsideTheAnsiCodePage) {
  const SkinSource source{
      .controls = "<button name='名' text='Ж😀 &#x4E2D;&#1046; &#x1F600; &#xD83D;&#xDE00; &lt;'/>"};
  // The declared encoding is wrong for a UTF-16 file and has to be ignored.
  const std::string config = "<?xml version='1.0' encoding='windows-1252'?>" + source.Config();
  const TempFile file(Zip({{"config.xml", Utf16File(config)}, {"файл", "found"}}), L"-皮肤.zip");
  const Library library;
  ASSERT_TRUE(qxLoadStyleW(file.path()));
  EXPECT_EQ(ReadSkinFile(L"файл"), "found");

  const HWND hwnd = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(qxGetWinManager()->qxAttach(hwnd, L"w"));
  // The references &#xD83D; and &#xDE00; are the two halves of one surrogate pair and must join
  // into the same character as &#x1F600;.
  EXPECT_STREQ(qxGetWinManager()->qxGetWindow(hwnd)->GetPluginByName(L"名")->get_text(), L"Ж😀 中Ж 😀 😀 <");
  DestroyWindow(hwnd);
}

TEST(Skin, LoadsThePluginLibrariesThatItCan) {
  Host host({.controls = "<rating name='r' style='states' value='1' width='50' height='10'/><lost><button "
                         "name='inside'/></lost>",
             .script = "function w_r_Rated(r, value) { host.log(value + '=' + r.value); }",
             .plugins =
                 "<p type='lost' dll='missing.dll' proc='X'/><p type='lost' dll='rating.dll' proc='X'/>"
                 "<p type='rating' dll='rating.dll' proc='CreateRating'/><p type='rating' dll='qxlib.dll' "
                 "proc='qxCreateObject'/>"});
  // Neither entry for lost can be loaded, so the element is dropped together with the button
  // inside it.
  EXPECT_EQ(host.Get(L"inside"), nullptr);
  host.Click(25, 5);
  // The click at 25 of 50 lands in the third of five steps of 10. The handler's argument and the
  // property agree, so the value is set before the event is raised.
  EXPECT_EQ(host.TakeLog(), "3=3");
  EXPECT_EQ(host.Paint().BoundsOf(StateColor(qxStateChecked)), (RECT{0, 0, 30, 10}));
}

// What CoInitialize answers on a thread after the work, which leaves COM as it found it.
HRESULT ComAfter(const std::function<void()>& work) {
  HRESULT answer = E_FAIL;
  // A new thread starts without COM, so CoInitialize answers S_FALSE only if the work has started
  // it there.
  std::thread([&] {
    work();
    answer = CoInitialize(nullptr);
    CoUninitialize();
    // S_FALSE also counts as a successful start and needs its own undoing; this second call then
    // undoes the one made by the work.
    if (answer == S_FALSE) CoUninitialize();
  }).join();
  return answer;
}

TEST(Skin, StartsComForAScriptEvenWithoutOne) {
  Entries entries = SkinSource().AllEntries();
  entries.erase("Qirra.js");
  const TempFile skin(Zip(entries), L".zip"), other(Zip(entries), L".zip");
  const Library library;
  // Ends any manager there is, so that the first step below really makes one.
  qxGetWinManager()->Destroy();
  EXPECT_EQ(ComAfter([] { qxGetWinManager(); }), S_FALSE) << "made";
  EXPECT_EQ(ComAfter([&] { EXPECT_TRUE(qxGetWinManager()->qxOpenSkin(skin.path())); }), S_FALSE) << "opened";
  EXPECT_EQ(ComAfter([&] { EXPECT_TRUE(qxGetWinManager()->ChangeSkin(other.path())); }), S_FALSE)
      << "changed";
}

}  // namespace
}  // namespace qxtest
