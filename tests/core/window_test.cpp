// Attaching, the plug-in list, cloning and removal.
#include "tests/support/probe.h"

namespace qxtest {
namespace {

// Gives the names in list order, one space apart. An unnamed plug-in still takes its place and
// shows as a double space: y, an unnamed one and w give "y  w".
std::string Listed(qxWindow* window) {
  std::string names;
  for (int i = 0; i < window->GetPluginCount(); ++i)
    names += (i ? " " : "") + Utf8(window->GetPluginAt(i)->get_name());
  return names;
}

// Owns a bare window at 3,4 of 150 by 50 pixels. Declare it after the Host, so that it is
// destroyed first, while the manager and any parent window still exist.
class NativeWindow {
 public:
  explicit NativeWindow(DWORD style, HWND parent = nullptr)
      : hwnd(CreateWindowExW(WS_EX_CLIENTEDGE, L"qxtest", L"", style, 3, 4, 150, 50, parent, nullptr, nullptr,
                             nullptr)) {}
  ~NativeWindow() { DestroyWindow(hwnd); }

  const HWND hwnd;
};

TEST(Attach, StripsTheFrameAndRefusesWhatItCannotBuild) {
  Host host({});
  const NativeWindow other(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
  // The attach fails, yet the checks below find the frame and the client edge gone: the styles
  // change before the build is known to fail, and are not put back.
  EXPECT_FALSE(host.manager()->qxAttach(other.hwnd, L"W"));
  EXPECT_EQ(GetWindowLongW(other.hwnd, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN), 0);
  EXPECT_EQ(GetWindowLongW(other.hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  EXPECT_TRUE(GetClassLongW(other.hwnd, GCL_STYLE) & CS_DBLCLKS);

  qxWindow* first = host.window();
  EXPECT_FALSE(host.manager()->qxAttach(host.hwnd(), L"w"));
  EXPECT_FALSE(host.manager()->qxAttach(nullptr, L"w"));
  EXPECT_FALSE(host.manager()->qxAddWindow(other.hwnd, first));
  EXPECT_EQ(host.manager()->GetWindowCount(), 1);
  EXPECT_EQ(host.manager()->GetWindowAt(0), first);
  EXPECT_EQ(host.manager()->GetWindowAt(1), nullptr);

  EXPECT_TRUE(host.manager()->qxDetach(host.hwnd()));
  EXPECT_FALSE(host.manager()->qxDetach(host.hwnd()));
  // The host's own procedure is back in place. GWL_WNDPROC and the cast to LONG need pointers of
  // 32 bits.
  EXPECT_EQ(GetWindowLongW(host.hwnd(), GWL_WNDPROC), reinterpret_cast<LONG>(&Host::WindowProc));
}

// A host may destroy its window without detaching it first. The window then ends as a detach ends it, just
// before the host hears the last of it.
TEST(Attach, EndsWithTheNativeWindow) {
  std::string heard[2];
  for (const bool detach : {true, false}) {
    Host host({.controls = "<probe name='p' width='50' height='50'/><probe name='q' left='60' width='9' "
                           "height='9'/>"},
              Probe::Register);
    bool listening = false;
    std::string& what = heard[detach];
    // Opening throws away the calls and events gathered so far, and closing adds those that came
    // since. The exchange makes a second close add nothing, as when WM_NCDESTROY follows a detach.
    const auto listen = [&](bool on) {
      if (on) {
        Probe::TakeCalls();
        host.TakeEvents(Events::kAll);
      } else if (std::exchange(listening, false)) {
        what += Probe::TakeCalls() + " | " + host.TakeEvents(Events::kAll);
      }
      listening = on;
    };
    host.on_message = [&](UINT message, WPARAM, LPARAM) {
      // The manager must have let go of the window by now. Listening stops first, so that the
      // number of this message stays out of the text.
      if (message == WM_NCDESTROY) {
        listen(false);
        EXPECT_EQ(host.manager()->qxGetWindow(host.hwnd()), nullptr);
        EXPECT_EQ(GetWindowLongW(host.hwnd(), GWL_WNDPROC), reinterpret_cast<LONG>(&Host::WindowProc));
      }
      if (listening) what += " " + std::to_string(message);
      return std::nullopt;
    };
    Probe* q = host.Get<Probe>(L"q");
    // The filter hears WM_NCDESTROY before the window's end is carried out, so it marks where
    // listening starts if nobody detaches. After a detach the filter is gone, and the later
    // DestroyWindow records nothing.
    q->AddMessageFilter();
    q->on_filter = [&](qxPlugin*, UINT message, BOOL*) {
      if (message == WM_NCDESTROY) listen(true);
      return 0;
    };
    host.Click(5, 5);
    host.Get<Probe>(L"p")->SetTimer(7, 10'000);
    // Ending the window then lets the mouse go, which the host hears.
    host.Get<Probe>(L"p")->SetCapture();
    host.Eval("kept = $('p')");

    if (detach) {
      listen(true);
      host.manager()->qxDetach(host.hwnd());
      listen(false);
    }
    DestroyWindow(host.hwnd());
    EXPECT_EQ(host.manager()->GetWindowCount(), 0);
    EXPECT_EQ(host.Eval("kept.name"), "error");
  }
  EXPECT_EQ(heard[true], " " + std::to_string(WM_CAPTURECHANGED) + " | ");
  EXPECT_EQ(heard[false], heard[true]);
}

TEST(Attach, AScriptCanRegisterOnlyAPluginLibrarysExportAsAFactory) {
  Host host({.plugins = "<p type='rating' dll='rating.dll' proc='CreateRating'/>"});
  host.manager()->qxDeletePlugin(L"static");
  host.manager()->qxDeletePlugin(L"rating");
  const auto add = [](const char* type, const void* address) {
    return "winManager.qxAddPlugin('" + std::string(type) + "', " + Number(address) + ")";
  };
  const auto exported = [](const wchar_t* module, const char* name) {
    return reinterpret_cast<const void*>(GetProcAddress(GetModuleHandleW(module), name));
  };
  // The refused addresses come closer and closer to a factory: a plain number, a function of the
  // test program, an export of a system library and a different export of qxlib.dll itself.
  const std::pair<std::string, const char*> cases[] = {
      {add("static", reinterpret_cast<const void*>(4660)), "false"},
      {add("static", reinterpret_cast<const void*>(&Host::WindowProc)), "false"},
      {add("static", exported(L"kernel32.dll", "GetTickCount")), "false"},
      {add("static", exported(L"qxlib.dll", "qxGetWinManager")), "false"},
      {add("static", exported(L"qxlib.dll", "qxCreateObject")), "true"},
      {add("rating", exported(L"rating.dll", "CreateRating")), "true"},
  };
  for (const auto& [code, answer] : cases) EXPECT_EQ(host.Eval(code), answer) << code;
  EXPECT_EQ(
      host.Eval("[winManager.qxCreatePlugin('static') != null, winManager.qxCreatePlugin('rating') != null]"),
      "true,true");
}

TEST(Attach, PlacesTheNativeWindow) {
  // An x of 10 moves a popup to 10,0, as the missing y counts as 0. A child stays at 3,4 and takes
  // only the size, which gives 3 + 60 = 63 and 4 + 40 = 44.
  const struct {
    const char* place;
    DWORD style;
    RECT expected;
    bool visible;
  } cases[] = {{"", WS_POPUP, {3, 4, 63, 44}, true},
               {"x='10'", WS_POPUP, {10, 0, 70, 40}, false},
               {"x='10'", WS_CHILD, {3, 4, 63, 44}, false}};
  for (const auto& c : cases) {
    Host host({.window = "width='60' height='40' " + std::string(c.place)});
    const HWND parent = c.style == WS_CHILD ? host.hwnd() : nullptr;
    const NativeWindow other(c.style | WS_VISIBLE, parent);
    ASSERT_TRUE(host.manager()->qxAttach(other.hwnd, L"w"));
    RECT rect;
    GetWindowRect(other.hwnd, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect, c.expected);
    EXPECT_EQ(IsWindowVisible(other.hwnd) != 0, c.visible);
  }
}

TEST(Attach, TheWindowsScriptMembersHaveTheirIdsAndTypes) {
  Host host({.window = "width='200' height='100' captionheight='30' rgn='a'"});
  const std::pair<const wchar_t*, DISPID> members[] = {
      {L"Resize", 0xE33},
      {L"captionheight", 1},
      {L"minwidth", 2},
      {L"minheight", 3},
      {L"maxwidth", 4},
      {L"maxheight", 5},
      {L"x", 6},
      {L"y", 7},
      {L"bordersize", 8},
      {L"rgn", 9},
      {L"WindowProc", 0xA},
      {L"GetPluginByName", 0xB},
      {L"RemovePlugin", 0xC},
      {L"SetFocusPlugin", 0xD},
      {L"GetFocusPlugin", 0xE},
      {L"GetHotPlugin", 0xF},
      {L"GetCapturePlugin", 0x10},
      {L"GetWndProc", 0x11},
      {L"GetPluginCount", 0x12},
      {L"GetPluginAt", 0x13},
      {L"visible", 0xE04}};  // and the plug-in's, through the chain
  for (auto [name, id] : members) {
    DISPID found = 0;
    EXPECT_EQ(host.window()->GetIDsOfNames(IID_NULL, const_cast<LPOLESTR*>(&name), 1, 0, &found), S_OK);
    EXPECT_EQ(found, id) << Utf8(name);
  }
  // The join makes 200 letters, of which rgn keeps 127. Null and undefined become empty text in
  // the answer, hence the gap for GetPluginAt(-1) and the trailing comma for Resize. The one
  // plug-in counted is the window itself.
  EXPECT_EQ(host.Eval("w = W(); w.rgn = Array(201).join('r'); [w.rgn.length, w.captionheight, "
                      "w.maxwidth = -1, typeof w.GetWndProc(), w.GetPluginAt(-1), w.GetPluginCount(), "
                      "w.RemovePlugin('none'), w.Resize(1234)]"),
            "127,30,-1,number,,1,true,");
}

TEST(PluginList, IsSortedByZorderAndThenBreadthFirst) {
  Host host(
      {.controls = "<probe name='a'><probe name='deep'/></probe><probe name='low' zorder='-2'/><probe "
                   "name='b'/><probe name='top' zorder='1'/>",
       .script =
           "function w_b_OnCreate(b, x, y) { host.log([b.name, typeof x, typeof y, $('deep').name]); }"},
      Probe::Register);
  // The higher zorder comes first. At zorder 0, a and b come before deep, which is a level further
  // down, and the window w follows its own descendants.
  EXPECT_EQ(Listed(host.window()), "top a b deep w low");
  EXPECT_EQ(Probe::TakeCalls(), "top.OnCreate a.OnCreate b.OnCreate deep.OnCreate low.OnCreate");
  EXPECT_EQ(host.TakeLog(), "b,undefined,undefined,deep");
  EXPECT_EQ(host.window()->GetPluginAt(-1), nullptr);
}

TEST(PluginList, ANameStaysWithItsFirstHolder) {
  Host host({.controls = "<button name='x' text='first'/><button name='x' text='second' zorder='1'/><button "
                         "name='old'/><button/>"});
  EXPECT_EQ(host.Get(L""), nullptr);
  // The zorder puts the second button ahead in the list, so it holds the name although it comes
  // later in the markup. Its removal passes the name to the first.
  EXPECT_TRUE(host.window()->RemovePlugin(L"x"));
  EXPECT_STREQ(host.Get(L"x")->get_text(), L"first");

  // A new name changes what get_name gives and what RemovePlugin goes by, but not what Get finds.
  // After these two lines the button found as old is called x and the one found as x is called y,
  // so removing x ends the button found as old.
  host.Get(L"old")->put_name(L"x");
  host.Get(L"x")->put_name(L"y");
  EXPECT_TRUE(host.Get(L"old"));
  EXPECT_TRUE(host.window()->RemovePlugin(L"x"));
  EXPECT_EQ(host.Get(L"old"), nullptr);
  EXPECT_STREQ(host.Get(L"x")->get_text(), L"first");

  EXPECT_TRUE(host.window()->RemovePlugin(L"unknown"));
  EXPECT_FALSE(host.window()->RemovePlugin(nullptr));
  EXPECT_FALSE(host.window()->RemovePlugin(L"w"));
  EXPECT_EQ(Listed(host.window()), "y  w");
}

#ifdef QX_CHECKED
// The router looks its plug-ins up by name after every call that it makes.
TEST(PluginList, LookingUpANameAllocatesNothing) {
  // Names too long to fit inside a string object.
  Host host({.controls = "<button name='the first one'/><button name='the second one'/>"});
  CheckedHeap& heap = *LibraryHeap();
  // Set to fail at the next allocation. The lookups must leave the count at 1, and the exchange at
  // the end puts it back to 0 before the host ends.
  heap.fail_in = 1;
  qxPlugin* second = host.Get(L"the second one");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->GetPluginByName(L"the first one"), host.Get(L"the first one"));
  EXPECT_EQ(host.Get(L"the third one"), nullptr);
  EXPECT_EQ(std::exchange(heap.fail_in, 0), 1);
}
#endif

TEST(PluginList, AWindowInsideAWindowIsOnlyAPanel) {
  Host host(
      {.controls = "<qxwindow name='inner' style='red' width='10' height='10'><probe name='p'/></qxwindow>"},
      Probe::Register);
  EXPECT_EQ(Probe::TakeCalls(), "p.OnCreate");
  EXPECT_EQ(host.window()->GetWndProc(), &Host::WindowProc);
  EXPECT_EQ(host.Paint().BoundsOf(kRed), (RECT{0, 0, 10, 10}));
  EXPECT_EQ(host.Get(L"inner")->Clone(host.window(), 1), nullptr);
  EXPECT_EQ(host.window()->Clone(host.Get(L"p"), 1), nullptr);
}

TEST(Clone, NumbersAndCreatesTheNamedPlugins) {
  Host host({.controls = "<probe name='row' height='10'><probe text='label'><probe name='icon' "
                         "zorder='2'/></probe></probe>",
             .script = "function w_icon7_OnCreate(icon) { host.log(icon.name); }"},
            Probe::Register);
  Probe::TakeCalls();
  EXPECT_EQ(host.Eval("$('row').Clone(W(), 7).name"), "row7");
  EXPECT_EQ(Probe::TakeCalls(), "icon7.OnCreate row7.OnCreate");
  EXPECT_EQ(host.TakeLog(), "icon7");
  // The double space is the unnamed probe of the original; that of the copy is missing. Copies
  // follow the plug-ins of equal zorder but stay ahead of the window.
  EXPECT_EQ(Listed(host.window()), "icon icon7 row  row7 w");

  // The copy's element has the new names, and outlives the plug-in at its root.
  EXPECT_STREQ(host.Get(L"row7")->Clone(host.window(), 1)->get_name(), L"row71");
  host.Get(L"row7")->GetItemBase()->Destroy();
  EXPECT_STREQ(host.Get(L"icon7")->Clone(host.window(), 2)->get_name(), L"icon72");

  EXPECT_EQ(host.Eval("label = $('row71').GetFirstChild(); label.text"), "label");
  host.window()->RemovePlugin(L"row71");
  EXPECT_EQ(host.Eval("label.text"), "error");

  // Unnamed copies are in no list, but they go with the window all the same.
  EXPECT_EQ(host.Eval("label = $('row').Clone(W(), 3).GetFirstChild(); label.text"), "label");
  host.manager()->qxDetach(host.hwnd());
  EXPECT_EQ(host.Eval("label.text"), "error");
}

TEST(Clone, TakesTheNamesAndTheWindowAsTheyAre) {
  Host host({.controls = "<probe name='row'><probe name='cell'/></probe>"}, Probe::Register);
  qxPlugin* row = host.Get(L"row");
  qxPlugin* first = row->Clone(host.window(), 5);
  EXPECT_STREQ(row->Clone(host.window(), 5)->get_name(), L"row5");
  EXPECT_EQ(host.Get(L"row5"), first);
  EXPECT_EQ(host.Get(L"cell5"), first->GetFirstChild());

  // Under a native window that is not attached, a copy is in no window's lists.
  Probe::TakeCalls();
  row->put_hwnd(nullptr);
  // Such a copy keeps the plain name row, cannot be found as row6 and gets no OnCreate.
  EXPECT_STREQ(row->Clone(host.window(), 6)->get_name(), L"row");
  EXPECT_EQ(host.Get(L"row6"), nullptr);
  EXPECT_EQ(Probe::TakeCalls(), "");
}

TEST(Clone, EachPluginGetsOneOnCreateWhateverItsHandlersDo) {
  Host host({.controls = "<probe name='a'/><probe name='b'/><probe name='c' zorder='-5'/><probe name='d'/>",
             .script = "function w_a_OnCreate(a) { $('d').Clone(W(), 1); W().RemovePlugin('b'); "
                       "W().RemovePlugin('a'); }"},
            Probe::Register);
  // d1 gets its call inside a's handler and no second one when the walk goes on. b is removed
  // before its turn and gets none, while d and c are still reached.
  EXPECT_EQ(Probe::TakeCalls(), "a.OnCreate d1.OnCreate d.OnCreate c.OnCreate");
}

TEST(Removal, TakesAwayTheCaptureTheFocusTheTimersAndTheFilter) {
  Host host({.controls = "<probe name='outer' width='50' height='50'><probe name='p' zorder='1' width='50' "
                         "height='50'/></probe>"},
            Probe::Register);
  Probe* p = host.Get<Probe>(L"p");
  // Keeps the object alive past its removal, because the test still sets a filter on it
  // afterwards.
  const qxKeepAlive alive(*p);
  host.Click(5, 5);
  p->SetCapture();
  p->SetTimer(7, 10'000);
  p->AddMessageFilter();
  Probe::TakeCalls();

  host.window()->RemovePlugin(L"outer");
  p->on_filter = [](auto...) {
    ADD_FAILURE() << "an ended filter was called";
    return 0;
  };
  // The timer's period is too long to wait for, so its message is sent by hand. Of all this p
  // hears nothing; its one call came from the removal.
  host.Send(WM_TIMER, 7);
  host.Key('A');
  host.Release();
  EXPECT_EQ(Probe::TakeCalls(), "p.Capture:none");
  EXPECT_EQ(host.window()->GetHotPlugin(), nullptr);
  EXPECT_EQ(host.window()->GetFocusPlugin(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(KillTimer(host.hwnd(), 7));
}

// Runs a tour of every path that calls out, once for each call, and commits the deed at that call.
TEST(Removal, IsSafeFromEveryHandler) {
  const std::function<void(Host&, qxPlugin*)> deeds[] = {
      [](Host& host, qxPlugin* p) { host.window()->RemovePlugin(p->get_name()); },
      [](Host& host, qxPlugin*) { host.window()->RemovePlugin(L"outer"); },
      [](Host& host, qxPlugin* p) { p->Clone(host.window(), 9); },
      [](Host& host, qxPlugin*) { host.manager()->qxDetach(host.hwnd()); },
      [](Host& host, qxPlugin*) { host.manager()->Destroy(); },
  };
  const SkinSource skin{.controls =
                            "<probe name='outer' width='40' height='40'><probe name='a' zorder='1' "
                            "width='50' height='20'/></probe>"
                            "<probe name='b' left='100' width='20' height='20'/>"};
  for (const auto& deed : deeds) {
    // A round that reaches its chosen call k counts at least k + 1 calls, so the loop goes on. The
    // first round that does not reach it does no deed, runs the whole tour and ends the loop. With
    // 45 calls, rounds 0 to 44 would do the deed and round 45 would be the plain one.
    int calls = 0;
    for (int chosen = 0; chosen <= calls; ++chosen) {
      calls = 0;
      Host host(skin, [&](Host& h) {
        Probe::Register(h);
        // The hooks below outlive this function, so they copy visit; what it refers to lives as
        // long as the host. The count goes up before the deed, so calls that the deed causes get
        // later numbers and cannot start it again.
        const auto visit = [&](qxPlugin* p) {
          if (calls++ == chosen) deed(h, p);
        };
        h.on_event = [=](qxPlugin* p, auto&) { visit(p); };
        Probe::on_call = [=](Probe& p, const std::string& handler) {
          EXPECT_TRUE(p.GetParent()) << handler << " reached a plug-in that has ended";
          visit(&p);
        };
      });
      // Looks the probe up anew for each step, since the deed may have ended it, and skips the
      // step if so.
      const auto with = [&](const wchar_t* name, auto use) {
        if (Probe* p = host.Get<Probe>(name)) use(p);
      };
      host.Click(5, 5);
      host.Key('A');
      with(L"a", [](Probe* a) { a->SetCapture(); });
      with(L"b", [](Probe* b) { b->SetCapture(); });
      with(L"b", [](Probe* b) { b->ReleaseCapture(); });
      host.Click(105, 5);
      with(L"a", [](Probe* a) { a->put_visible(TRUE); });
      with(L"outer", [&](Probe* outer) { outer->Clone(host.window(), 1); });
      host.SetSize(300, 100);
      // The hook is shared by all probes and refers to this round's host, so it must be gone
      // before the host is destroyed.
      Probe::on_call = {};
    }
    EXPECT_GT(calls, 40);
  }
}

}  // namespace
}  // namespace qxtest
