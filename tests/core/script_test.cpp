// The script host, skin changes and shut-down.
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "tests/support/host.h"

namespace qxtest {
namespace {

constexpr char kButton[] = "<button name='b' style='face' width='20' height='20'/>";

// A skin whose button b fills with the given colour in every state, so one pixel inside it, such
// as 5,5, tells which skin is in force. The image i is 8 pixels wide.
SkinSource Colored(const char* color, const std::string& script = {}) {
  return {.controls = kButton,
          .script = script,
          .styles = "<group name='face'><rect state='all' fillcolor='" + std::string(color) +
                    "'/><text state='all' font='f'/></group>",
          .resources = "<vkfont><font name='f'/></vkfont><vkimage><image name='i' value='i.bmp'/></vkimage>",
          .files = {{"color", color}, {"i.bmp", BmpFile(8, 8, [](int, int) { return kRed; })}}};
}

// Makes a script literal of the text. Quotes and backslashes are escaped, which Windows paths
// need, but line breaks are not, so the text must be a single line.
std::string Quoted(const std::string& text) { return (std::ostringstream() << std::quoted(text)).str(); }

// Tries the lock from a second thread, because the calling thread might get a lock that it already
// holds. A wait of 30 seconds without success counts as not free.
bool IsLockFree() {
  const HANDLE thread = CreateThread(
      nullptr, 0,
      [](void*) WINAPI -> DWORD {
        qxGetWinManager()->qxGlobalLock();
        qxGetWinManager()->qxReleaseLock();
        return 0;
      },
      nullptr, 0, nullptr);
  const bool done = WaitForSingleObject(thread, 30'000) == WAIT_OBJECT_0;
  CloseHandle(thread);
  return done;
}

TEST(Script, HandlersGetTheirEventsValues) {
  Host host({.controls = kButton, .script = R"(
      function w_b_MouseLDown(b, x, y) { host.log([b.name, x, y]); }
      function w_b_KillFocus(b, next, none) { host.log([next == null ? 'nobody' : next.name, typeof none]); }
      function w_b_ShowControl(b, shown) { host.log(typeof shown + shown); throw new Error('unheard'); })"});
  // The first click gives b the focus, and the second takes it to the window w, which the script
  // sees as the next holder. Later the focus is dropped with no successor, so next is null. The
  // third parameter is never filled, hence undefined.
  host.Click(3, 4);
  host.Click(100, 50);
  host.Get(L"b")->put_focus(TRUE);
  host.Get(L"b")->put_focus(FALSE);
  // The event comes although b was visible already. The error that its handler throws after
  // logging must not reach this caller.
  host.Get(L"b")->put_visible(TRUE);
  EXPECT_EQ(host.TakeLog(), "b,3,4 w,undefined nobody,undefined number1");
  EXPECT_FALSE(host.manager()->qxCallScript(L"Undefined", 0, nullptr));
}

TEST(Script, SeesThePublishedObjectsOnlyAfterItsGlobalCode) {
  // Declared outside the host's block, so that the objects outlive the host and the count can be
  // read after it is gone.
  ScriptObject late, second;
  late.members[L"answer42"] = [](const wchar_t*) { return 42; };
  {
    Host host({.script = "var early = typeof winManager;"});
    EXPECT_EQ(host.Eval("early"), "undefined");
    // A colour value holds red in its lowest byte, so 0x030201 has a green of 2.
    EXPECT_EQ(
        host.Eval(
            "[GetGreen(0x030201), GetWindowCount(), qxGetResObjCount(5) == resManager.qxGetResObjCount(5)]"),
        "2,1,true");
    EXPECT_TRUE(host.manager()->qxAddScriptObject(L"late", &late));
    // A name can be published once; the second object is refused and the first stays, as the sum
    // below shows. There 42 comes once through the object's name and once as a global function,
    // which makes 84.
    EXPECT_FALSE(host.manager()->qxAddScriptObject(L"late", &second));
    EXPECT_EQ(host.Eval("late.answer42() + answer42()"), "84");
    EXPECT_GT(late.references, 0);
  }
  EXPECT_EQ(late.references, 0);
}

TEST(Script, OneThatDoesNotParseLeavesAWorkingSkin) {
  Host host({.controls = kButton, .script = "function ("});
  // With no script to handle it, the click still raises its event at the host, while Eval gets no
  // answer.
  host.Click(5, 5);
  EXPECT_EQ(host.TakeEvents(), "b.BtnClick(0,0)");
  EXPECT_EQ(host.Eval("1"), "no answer");
}

TEST(Script, WrapsThePlatformsWindowCalls) {
  Host host({});
  std::vector<std::pair<UINT, WPARAM>> posted;
  // Answering both messages here keeps the window from being minimized or closed, so the test can
  // go on using it.
  host.on_message = [&](UINT message, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_CLOSE && message != WM_SYSCOMMAND) return std::nullopt;
    posted.emplace_back(message, wparam);
    return 0;
  };
  EXPECT_EQ(host.Eval("winManager.OutputDebugString('%s%n%s'); [ShowWindow(hwnd, 6), DestroyWindow(hwnd), "
                      "SetWindowPos(hwnd, 0, 0, 0, 80, 60, 2), W().width]"),
            "true,true,true,80");
  // Minimizing and destroying are only queued while the script runs, and arrive in order with the
  // next pump. The resize has taken effect at once, as the width of 80 shows.
  EXPECT_TRUE(posted.empty());
  host.Pump();
  EXPECT_EQ(posted, (decltype(posted){{WM_SYSCOMMAND, SC_MINIMIZE}, {WM_CLOSE, 0}}));
}

TEST(Script, CannotReleaseALockThatItDoesNotHold) {
  Host host(
      {.controls = kButton, .script = "function w_b1_OnCreate() { qxReleaseLock(); qxReleaseLock(); }"});
  // Three situations are covered: a release with nothing locked, two releases in the creation
  // handler of the clone b1, which runs inside Clone, and a nested pair of locks that is properly
  // undone. A lock count gone wrong in either direction could leave the lock held here.
  host.Eval(
      "qxReleaseLock(); $('b').Clone(W(), 1); qxGlobalLock(); qxGlobalLock(); qxReleaseLock(); "
      "qxReleaseLock();");
  EXPECT_TRUE(IsLockFree());
}

TEST(ChangeSkin, ReplacesTheThemeAndTheScriptButNotTheWindows) {
  SkinSource source =
      Colored("RGB(0,0,255)",
              "function OnSkinChange(old) { kept = old; host.log(old.qxGetResObj('face', 5).name); }");
  // The new skin describes other controls, so the test can tell whether the layout is taken from
  // it.
  source.controls = "<button name='other'/>";
  const SkinFile blue(source);
  Host host(Colored("RGB(255,0,0)", "var first = true;"));
  host.Pump();
  ASSERT_TRUE(host.manager()->ChangeSkin(blue.path()));
  // The change asks for a repaint; this has to be checked before Pixel.
  EXPECT_TRUE(GetUpdateRect(host.hwnd(), nullptr, FALSE));
  EXPECT_EQ(host.Pixel(5, 5), kBlue);
  EXPECT_EQ(host.TakeLog(), "face");
  EXPECT_EQ(host.Eval("typeof first"), "undefined");
  // The old resources can be read inside OnSkinChange, but a script that keeps them finds them
  // dead once the change is over.
  EXPECT_EQ(host.Eval("kept.qxGetResObjCount(5)"), "error");

  // Even a window attached afresh still gets b, so the layout remains that of the first skin.
  host.manager()->qxDetach(host.hwnd());
  ASSERT_TRUE(host.manager()->qxAttach(host.hwnd(), L"w"));
  EXPECT_TRUE(host.Get(L"b"));
}

TEST(ChangeSkin, AFailureLeavesTheOldSkinWhole) {
  // One file is no archive at all, the other is a sound archive whose configuration lacks the
  // theme, so they fail at different stages.
  const TempFile text("not an archive"), no_theme(Zip({{"config.xml", Utf16File("<qirra/>")}}));
  Host host(Colored("RGB(255,0,0)", "var first = true;"));
  for (const wchar_t* path : {text.path(), no_theme.path(), L"C:\\no\\such.zip", L""}) {
    EXPECT_FALSE(host.manager()->ChangeSkin(path));
    // The script variable shows that the old engine still runs, and the width of 8 that the old
    // archive's image is still usable.
    EXPECT_EQ(host.Eval("var i = resManager.qxGetResObj('i', 1); i.value = 'i.bmp'; [first, i.GetWidth()]"),
              "true,8");
    EXPECT_EQ(host.Pixel(5, 5), kRed);
  }
}

TEST(ChangeSkin, ToASkinWithoutAScriptLeavesEventsToTheHost) {
  Entries entries = Colored("RGB(0,0,255)").AllEntries();
  // Without this entry the new skin has no script. The old handler must not live on: the click
  // goes to the host, and nothing is logged.
  entries.erase("Qirra.js");
  const TempFile blue(Zip(entries), L".zip");
  Host host(Colored("RGB(255,0,0)", "function w_b_BtnClick() { host.log('old script'); }"));
  ASSERT_TRUE(host.manager()->ChangeSkin(blue.path()));
  host.Click(5, 5);
  EXPECT_EQ(host.TakeEvents(), "b.BtnClick(0,0)");
  EXPECT_EQ(host.TakeLog(), "");
  EXPECT_EQ(host.Pixel(5, 5), kBlue);
}

TEST(ChangeSkin, TheOldResourcesCannotBeSetBack) {
  const SkinFile blue(Colored("RGB(0,0,255)"));
  Host host(Colored("RGB(255,0,0)"));
  qxResManager* old = qxGetResManager();
  // This reference keeps the old manager alive past the change, so that a valid pointer can be
  // offered back; the release at the end balances it.
  old->AddRef();
  ASSERT_TRUE(host.manager()->ChangeSkin(blue.path()));
  qxResManager* current = qxGetResManager();
  host.manager()->qxSetResManager(old);
  host.manager()->qxSetResManager(nullptr);
  EXPECT_EQ(qxGetResManager(), current);
  EXPECT_EQ(host.Pixel(5, 5), kBlue);
  old->Release();
}

// A change asked for while another is under way is refused: by OnSkinChange, which would otherwise recurse
// until the stack overflows, by a handler of an event that it raises, or by the host that hears of it.
TEST(ChangeSkin, OneAskedForDuringAnotherChangesNothing) {
  const SkinFile red(Colored("RGB(255,0,0)"));
  // The path must exist before the contents do, because the script inside the archive names its
  // own archive.
  const TempFile self("", L".zip");
  const std::string to_self = "String(ChangeSkin(" + Quoted(Utf8(self.path())) + "))";
  const std::string to_red = "String(ChangeSkin(" + Quoted(Utf8(red.path())) + "))";
  // The text leaves the function open; each case appends its calls and the closing brace.
  const std::string log = "function OnSkinChange(old) { host.log('changed'); ";
  const struct {
    std::string script;
    const char* log;
    std::string host;  // what the host's own ChangeSkin gave, when it heard of ShowControl
  } cases[] = {
      {log + "host.log(" + to_self + "); }", "changed false", ""},
      {log + "host.log(" + to_self + "); host.log(" + to_self + "); }", "changed false false", ""},
      {log + "host.log(" + to_red + "); }", "changed false", ""},
      {log + "$('b').visible = true; }\nfunction w_b_ShowControl(b) { host.log(" + to_self + "); }",
       "changed false", "false"},
  };
  for (const auto& c : cases) {
    // The stream is a temporary, closed at the end of this statement, so the archive is complete
    // on disk before ChangeSkin opens it.
    std::ofstream(std::filesystem::path(self.path()), std::ios::binary)
        << Zip(Colored("RGB(0,0,255)", c.script).AllEntries());
    // Green at the start, blue for the change that counts and red for the refused one: the pixel
    // shows which of them took effect.
    Host host(Colored("RGB(0,255,0)"));
    std::string heard;
    // Only the last case raises ShowControl, by setting visible, so there both the script and the
    // host ask and are refused. In the others heard stays empty.
    host.on_event = [&](qxPlugin*, const qxEventParam& event) {
      if (event.id == qxEventShowControl) heard = host.manager()->ChangeSkin(self.path()) ? "true" : "false";
    };
    EXPECT_TRUE(host.manager()->ChangeSkin(self.path()));
    host.on_event = {};
    EXPECT_EQ(host.TakeLog(), c.log) << c.script;
    EXPECT_EQ(heard, c.host) << c.script;
    EXPECT_EQ(host.Pixel(5, 5), kBlue) << c.script;
    EXPECT_EQ(host.manager()->GetWindowCount(), 1);
    EXPECT_EQ(host.Eval("$('b').GetParent() == W()"), "true");

    // The refusals end with the change that caused them: one asked for afterwards works.
    EXPECT_TRUE(host.manager()->ChangeSkin(red.path()));
    EXPECT_EQ(host.Pixel(5, 5), kRed);
  }
}

TEST(ChangeSkin, OnSkinChangeMayEndTheManager) {
  const SkinFile red(Colored("RGB(255,0,0)"));
  const SkinFile ending(Colored("RGB(0,0,255)", R"(function OnSkinChange(old) {
      host.call('destroy');
      try { old.qxGetResObjCount(5); } catch (e) { host.log('ended'); } })"));
  Host host(Colored("RGB(0,255,0)"));
  bool next_changed = false;
  // The next manager's change is not the one under way.
  host.on_call = [&](auto&) {
    host.manager()->Destroy();
    // After Destroy, qxGetWinManager gives a new manager, which opens and changes a skin while the
    // old one's ChangeSkin is still on the stack.
    next_changed = qxGetWinManager()->qxOpenSkin(red.path()) && qxGetWinManager()->ChangeSkin(red.path());
  };
  host.manager()->ChangeSkin(ending.path());
  EXPECT_EQ(host.TakeLog(), "ended");
  EXPECT_TRUE(next_changed);
  // The window has its own procedure back, so ending the manager in mid-change also detached it.
  EXPECT_EQ(GetWindowLongW(host.hwnd(), GWL_WNDPROC), reinterpret_cast<LONG>(&Host::WindowProc));
}

// Each piece of code removes something that the running event still uses, then mostly touches it
// again. The expected text is the value or the error that the script gets; the click and the paint
// must survive it.
TEST(HostileHandlers, EndWhatIsInUseWithoutHarm) {
  const SkinFile blue(Colored("RGB(0,0,255)", "function OnSkinChange() { host.log('changed'); }"));
  const std::string change = "ChangeSkin(" + Quoted(Utf8(blue.path())) + ")";
  const std::pair<std::string, const char*> cases[] = {
      {"W().RemovePlugin('b'); b.text", "error"},
      {"var w = W(); w.RemovePlugin('b'); w.SetFocusPlugin(b)", "error"},
      {"var w = W(); qxDeleteWindow(hwnd); w.Redraw()", "error"},
      {"qxDeleteWindow(hwnd); qxAttach(hwnd, 'w')", "true"},
      {"kept = b.GetResObj('face', 5).GetStyle(0); qxDeleteResObj('face', 5); kept.left", "error"},
      {change, "changed true"},
      {change + " && " + change + "; resManager.qxGetResObjCount(1)", "changed changed error"},
      {"host.call('destroy'); b.text", "error"},
      {"host.call('destroy'); winManager.GetWindowCount()", "error"},
      {"qxGlobalLock(); host.call('destroy')", "0"},
  };
  // One click raises all four events in b, so the same code strikes at four different stages of
  // its handling.
  for (const char* event : {"MouseIn", "MouseLDown", "SetFocus", "BtnClick"}) {
    for (const auto& [code, expected] : cases) {
      // The handler acts once, since one click may call it again. It asks for this.done because a
      // bare name not yet assigned would throw.
      Host host(Colored("RGB(255,0,0)", "function w_b_" + std::string(event) + R"((b) {
          if (this.done) return;
          done = true;
          try { host.log(String(eval(code))); } catch (e) { host.log('error'); }
        }
        var code = )" + Quoted(code)));
      host.on_call = [&](auto&) { host.manager()->Destroy(); };
      host.Click(5, 5);
      // Painting afterwards uses whatever is left of the window and its plug-ins.
      host.Paint();
      EXPECT_EQ(host.TakeLog(), expected) << event << ": " << code;
    }
  }
}

TEST(Shutdown, UnloadsPluginLibrariesOnlyFromOutsideAnEvent) {
  Host host({.controls = "<rating name='r' width='50' height='10'/>",
             .plugins = "<p type='rating' dll='rating.dll' proc='CreateRating'/>"});
  host.on_event = [&](auto...) { host.manager()->Destroy(); };
  POINT point{5, 5};
  host.Get(L"r")->OnMouseLDown(&point);  // the library's code is then the outermost on the stack
  // Ending the manager inside the event detaches the window and drops the resources at once. The
  // library stays loaded, because its function has yet to return into its own code.
  EXPECT_EQ(GetWindowLongW(host.hwnd(), GWL_WNDPROC), reinterpret_cast<LONG>(&Host::WindowProc));
  EXPECT_EQ(qxGetResManager(), nullptr);
  EXPECT_TRUE(GetModuleHandleW(L"rating.dll"));
  // No library code is running any more, so a second Destroy can unload it.
  host.manager()->Destroy();
  EXPECT_FALSE(GetModuleHandleW(L"rating.dll"));
}

TEST(Shutdown, NothingIsLostOverSkinChangesAndManagers) {
  // The script holds the old resources, a plug-in and a font in a global, and its click handler
  // throws: references and errors that each change has to clear away.
  const SkinSource source = Colored("RGB(0,0,255)", R"(
      function OnSkinChange(old) { kept = [old, $('b'), resManager.qxGetResObj('f', 2)]; return 'a result'; }
      function w_b_BtnClick(b) { b.text = 'text'; throw new Error('thrown'); })");
  const SkinFile other(source);
  const auto run = [&](int changes) {
    {
      // The inner block ends the host before the counts are taken.
      Host host(source);
      for (int i = 0; i < changes; ++i) {
        EXPECT_TRUE(host.manager()->ChangeSkin(other.path()));
        host.Click(5, 5);
      }
    }
    return std::pair(CountHeapBlocks(), CountGdiObjects());
  };
  run(20);  // the system fills its caches
  const auto [blocks, objects] = run(20);
  // Ten times as many changes may not raise either count. A single block lost per change would
  // show as 180 more.
  const auto [blocks_after, objects_after] = run(200);
  EXPECT_LE(blocks_after, blocks);
  EXPECT_LE(objects_after, objects);
}

#ifdef QX_CHECKED
TEST(Shutdown, NoAllocationFailureEscapesOrLeaks) {
  SkinSource source = Colored("RGB(0,0,255)");
  source.controls = "<button name='b' style='face' width='20' height='20'><button name='c'/></button>";
  CheckedHeap& heap = *LibraryHeap();
  int failures = 0;
  // Each round lets a later allocation fail than the round before. If the steps made 30
  // allocations, round 31 would be the first without a failure, and would end the loop.
  for (bool failed = true; failed; ++failures) {
    Host host(source, [&](Host&) { heap.fail_in = failures + 1; });
    host.Click(5, 5);
    host.Eval("$('b').Clone(W(), 1).text = 'long enough to allocate'; W().RemovePlugin('b1')");
    host.SetSize(100, 100);
    host.manager()->qxDetach(host.hwnd());
    // A remaining count of zero means that the failure was reached. Clearing it here lets the host
    // be taken down without further failures.
    failed = std::exchange(heap.fail_in, 0) == 0;
  }
  // Guards against a loop that ends early because hardly anything was allocated.
  EXPECT_GT(failures, 20);
}
#endif

}  // namespace
}  // namespace qxtest
