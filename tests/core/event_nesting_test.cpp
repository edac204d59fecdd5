// Events raised from inside the handlers of other events.
#include <algorithm>
#include <memory>

#include "tests/support/probe.h"

namespace qxtest {
namespace {

// How many deliveries may nest, as docs/scripting.md promises.
constexpr int kBound = 32;

constexpr char kOk[] = "<button name='ok' left='150' width='20' height='20'/>";
constexpr char kOkHandler[] = "function w_ok_BtnClick() { host.log('ok'); }\n";

int CountWords(const std::string& text, const std::string& word) {
  int count = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++count;
  return count;
}

// The script and the host both still hear of a click. The script logs to the Host that opened the skin.
void ExpectUsable(Host& host, Host& first) {
  host.TakeEvents();
  first.TakeLog();
  host.Click(155, 5);
  EXPECT_EQ(host.TakeEvents(), "ok.BtnClick(0,0)");
  EXPECT_EQ(first.TakeLog(), "ok");
}
void ExpectUsable(Host& host) { ExpectUsable(host, host); }

// Handlers that raise again what they hear, once each or twice. Twice would be some 2^32 deliveries if
// only the depth were bound: every case has to come back at once, on the stack that most hosts have.
TEST(EventNesting, ReentryStopsAtTheBoundWhateverItsBreadth) {
  struct Case {
    const char* name;
    std::string controls, handler;
    // Gives the host its part, if it has one, and starts; `raised` counts what the host raises.
    std::function<void(Host&, int& raised)> start;
    std::string after, expected;
    int deliveries;  // of the script's handlers and of the host's raises, together
  };
  const auto show = [](Host& host, int&) { host.Eval("$('a').visible = true"); };
  const auto clone = [](Host& host, int&) { host.Eval("$('a').Clone(W(), 1)"); };
  const auto raise_shown = [](Host& host, int& raised) {
    host.on_event = [&](qxPlugin* source, const qxEventParam& event) {
      if (event.id != qxEventShowControl) return;
      ++raised;
      source->put_visible(TRUE);
    };
    host.Get(L"a")->put_visible(TRUE);
  };
  const std::string a = "<button name='a' width='10' height='10'/>";
  const std::string clones = "[W().GetPluginCount(), $('a1').GetParent() == W(), $('a').name]";
  const Case cases[] = {
      {"visible", a, "function w_a_ShowControl(a) { host.log('x'); a.visible = true; }", show,
       "[$('a').visible, $('a').name]", "true,a", kBound},
      {"tab",
       "<tabbutton name='t' tabpage='p' width='10' height='10'/>"
       "<static name='p' top='20' width='10' height='10'/>",
       "function w_t_TbbSelected(t, on) { host.log('x'); if (on) t.selected = true; }",
       [](Host& host, int&) { host.Click(5, 5); }, "[$('t').selected, $('p').visible, $('t').state]",
       "true,true,1024", kBound},
      // The window, a, ok, the first clone and one from each handler.
      {"clone", a, "function w_a1_OnCreate(c) { host.log('x'); $('a').Clone(W(), 1); }", clone, clones,
       std::to_string(3 + 1 + kBound) + ",true,a", kBound},
      {"visible twice", a,
       "function w_a_ShowControl(a) { host.log('x'); a.visible = true; a.visible = true; }", show,
       "[$('a').visible, $('a').name]", "true,a", kBound},
      {"clone twice", a,
       "function w_a1_OnCreate(c) { host.log('x'); $('a').Clone(W(), 1); $('a').Clone(W(), 1); }", clone,
       clones, std::to_string(3 + 1 + 2 * kBound) + ",true,a", kBound},
      {"attach twice", a,
       "function w_a_OnCreate(a) {\n"
       "  if (typeof storm == 'undefined') return;\n"
       "  host.log('x');\n"
       "  qxDeleteWindow(hwnd); qxAttach(hwnd, 'w'); qxDeleteWindow(hwnd); qxAttach(hwnd, 'w');\n"
       "}",
       [](Host& host, int&) { host.Eval("storm = true; qxDeleteWindow(hwnd); qxAttach(hwnd, 'w')"); },
       "[GetWindowCount(), W().GetPluginCount(), $('a').GetParent() == W()]", "1,3,true", kBound},
      // No script hears of RectChanged. The host's own resize reports both controls at the outermost
      // level, and each report starts a cascade of its own.
      {"resize from two controls",
       "<static name='l' top='30' height='10' horzanchor='2' right='0'/>"
       "<static name='r' top='50' width='10' vertanchor='2' bottom='0'/>",
       "",
       [](Host& host, int& raised) {
         host.on_event = [&](qxPlugin* source, const qxEventParam& event) {
           if (event.id == qxEventRectChanged && source != host.Get(L"ok"))
             host.SetSize(++raised % 2 ? 201 : 200, 100);
         };
         host.SetSize(210, 100);
       },
       "[$('l').right == W().right, $('r').bottom == W().bottom, W().right < 202]", "true,true,true",
       2 * kBound},
      {"script and host", a, "function w_a_ShowControl(a) { host.log('x'); a.visible = true; }", raise_shown,
       "[$('a').visible, $('a').name]", "true,a", 2 * kBound},
  };
  for (const Case& c : cases) {
    Host host({.controls = c.controls + kOk, .script = kOkHandler + c.handler});
    int raised = 0;
    c.start(host, raised);
    host.on_event = {};
    EXPECT_EQ(CountWords(host.TakeLog(), "x") + raised, c.deliveries) << c.name;
    EXPECT_EQ(host.Eval(c.after), c.expected) << c.name;
    ExpectUsable(host);
  }
}

TEST(EventNesting, SoIsAHostOrAPluginThatDoes) {
  const std::function<void(Host&, std::function<void(qxPlugin*)>)> raisers[] = {
      [](Host& host, auto raise) {
        host.on_event = [=](qxPlugin* source, const qxEventParam& event) {
          if (event.id == qxEventShowControl) raise(source);
        };
      },
      [](Host& host, auto raise) {
        host.Get<Probe>(L"outer")->on_filter = [=](qxPlugin* source, UINT event, BOOL*) {
          if (event == qxEventShowControl) raise(source);
          return 0;
        };
      },
  };
  for (const auto& install : raisers) {
    Host host({.controls = "<probe name='outer' width='50' height='50'><button name='a' width='10' "
                           "height='10'/></probe>" +
                           std::string(kOk),
               .script = kOkHandler},
              Probe::Register);
    int raised = 0;
    install(host, [&](qxPlugin* source) {
      ++raised;
      source->put_visible(TRUE);
    });
    qxPlugin* a = host.Get(L"a");
    a->put_visible(TRUE);
    EXPECT_EQ(raised, kBound);
    EXPECT_EQ(CountWords(host.TakeEvents(Events::kInput), "a.ShowControl(1,0)"), kBound);
    host.on_event = {};
    host.Get<Probe>(L"outer")->on_filter = {};
    EXPECT_EQ(host.Get(L"a"), a);
    EXPECT_TRUE(a->get_visible());
    ExpectUsable(host);
  }
}

TEST(EventNesting, OrdinaryNestingDeliversEveryEventInOrder) {
  Host host({.controls = std::string(kOk) + "<tabbutton name='t' tabpage='p' width='10' height='10'/>"
                                            "<static name='p' top='20' width='10' height='10'/>"
                                            "<static name='a' left='20' width='10' height='10'/>"
                                            "<static name='b' left='40' width='10' height='10'/>",
             .script = R"(
      function w_ok_BtnClick() { host.log('ok'); $('t').selected = true; }
      function w_t_TbbSelected(t, on) { host.log('t' + on); $('a').visible = false; }
      function w_a_ShowControl(a, shown) { host.log('a' + shown); $('b').visible = false; }
      function w_b_ShowControl(b, shown) { host.log('b' + shown); })"});
  host.Move(155, 5);
  host.Press();
  host.TakeEvents();
  host.Release();
  EXPECT_EQ(host.TakeLog(), "ok t1 a0 b0");
  EXPECT_EQ(host.TakeEvents(Events::kInput),
            "ok.MouseLUp(155,5) b.ShowControl(0,0) a.ShowControl(0,0) t.TbbSelected(1,0) "
            "p.ShowControl(1,0) ok.BtnClick(0,0)");
}

using Event = std::unique_ptr<void, decltype(&CloseHandle)>;
Event MakeEvent() { return {CreateEventW(nullptr, TRUE, FALSE, nullptr), &CloseHandle}; }

const std::string kA = "<button name='a' width='10' height='10'/>";

// A storm is its thread's alone. Another thread hears its clicks while it waits in a handler, as in a
// message box, and while the storm's outermost handler runs; a click of this thread's own heard there would
// be one of a modal loop inside the storm, and is dropped.
TEST(EventNesting, AStormDeafensOnlyItsOwnThread) {
  Host host({.controls = kA + kOk, .script = kOkHandler});
  const Event waiting = MakeEvent(), release = MakeEvent();
  HostThread thread(host);
  Host& waiter = thread.host();
  bool wait = true;
  waiter.on_event = [&](qxPlugin*, const qxEventParam& event) {
    if (event.id != qxEventBtnClick || !std::exchange(wait, false)) return;
    SetEvent(waiting.get());
    RunMessagesUntil(release.get());
  };
  for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP})
    PostMessageW(waiter.hwnd(), message, 0, MAKELPARAM(155, 5));
  ASSERT_EQ(WaitForSingleObject(waiting.get(), 30'000), WAIT_OBJECT_0);

  std::string inside, there;
  int raised = 0;
  host.on_event = [&](qxPlugin* source, const qxEventParam& event) {
    if (event.id != qxEventShowControl) return;
    const bool outermost = raised++ == 0;
    source->put_visible(TRUE);
    source->put_visible(TRUE);
    if (!outermost) return;
    host.TakeEvents();
    host.TakeLog();
    host.Click(155, 5);
    inside = host.TakeEvents(Events::kInput) + host.TakeLog();
    waiter.TakeEvents();
    waiter.Click(155, 5);
    there = waiter.TakeEvents() + " " + host.TakeLog();
  };
  host.Get(L"a")->put_visible(TRUE);
  host.on_event = {};
  EXPECT_EQ(raised, kBound);
  EXPECT_EQ(inside, "");
  EXPECT_EQ(there, "ok.BtnClick(0,0) ok");
  ExpectUsable(host);
  ExpectUsable(waiter, host);
  SetEvent(release.get());
}

// Hosts on two threads that raise events on each other's windows: by sending the other a message that it
// answers with a change, or by changing the other's control themselves, whose event then reaches the other
// host through SendMessage. Each level nests on both stacks, and each thread bounds its own depth and,
// once it drops, its own breadth.
TEST(EventNesting, ThreadsThatRaiseOnEachOthersWindowsAreBoundedOnEach) {
  constexpr UINT kChange = WM_APP;
  const struct {
    const char* name;
    bool by_message;
    int breadth;
    // By this thread's host and by the other's. Changing the other's control, a thread raises the event
    // that starts it all on its own window, and the rest on the other's.
    int heard[2];
  } cases[] = {
      {"by message", true, 1, {kBound, kBound}},
      {"by message twice", true, 2, {kBound, 2 * kBound}},
      {"on the control", false, 1, {kBound, kBound - 1}},
      {"on the control twice", false, 2, {2 * kBound - 1, kBound - 1}},
  };
  for (const auto& c : cases) {
    Host host({.controls = kA + kOk, .script = kOkHandler});
    HostThread thread(host);
    Host* sides[] = {&host, &thread.host()};
    int heard[2] = {};
    size_t deepest[2] = {};
    for (const int side : {0, 1}) {
      Host& self = *sides[side];
      Host& other = *sides[1 - side];
      self.on_message = [&self](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != kChange) return std::nullopt;
        self.Get(L"a")->put_visible(TRUE);
        return 0;
      };
      self.on_event = [&, side](qxPlugin*, const qxEventParam& event) {
        if (event.id != qxEventShowControl) return;
        ++heard[side];
        deepest[side] = std::max(deepest[side], StackDepth());
        for (int i = 0; i < c.breadth; ++i) {
          if (c.by_message) {
            other.Send(kChange);
          } else {
            other.Get(L"a")->put_visible(TRUE);
          }
        }
      };
    }
    host.Get(L"a")->put_visible(TRUE);
    for (Host* side : sides) {
      side->on_event = {};
      side->on_message = {};
    }
    EXPECT_EQ(heard[0], c.heard[0]) << c.name;
    EXPECT_EQ(heard[1], c.heard[1]) << c.name;
    // Each stack holds its thread's 32 levels, and no more, with room to spare for the host's own frames.
    for (const size_t depth : deepest) EXPECT_LT(depth, HostThread::kStackSize / 4) << c.name;
    ExpectUsable(host);
    ExpectUsable(thread.host(), host);
  }
}

// OnSkinChange is the manager's call, not an event of a control's: it is made wherever the change is asked
// for, inside a storm too, where what it raises is dropped; and what it raises elsewhere is bounded as what
// a host raises at the outermost level.
TEST(EventNesting, OnSkinChangeIsCalledEvenInsideAStorm) {
  const struct {
    const char* name;
    bool inside;  // asked for by the innermost handler of a storm, else by the host at the outermost level
    const char* raises;
    int raised;
  } cases[] = {
      {"inside", true, "$('a').visible = true;", kBound},
      {"outside, raising twice", false, "$('a').visible = true; $('a').visible = true;", 2 * kBound},
  };
  for (const auto& c : cases) {
    const SkinFile next(
        {.controls = kA + kOk,
         .script =
             kOkHandler + std::string("function OnSkinChange() { host.log('changed'); ") + c.raises + " }"});
    Host host({.controls = kA + kOk, .script = kOkHandler});
    int raised = 0;
    bool changed = false;
    host.on_event = [&](qxPlugin* source, const qxEventParam& event) {
      if (event.id != qxEventShowControl) return;
      const int before = ++raised;
      source->put_visible(TRUE);
      if (c.inside && raised == before && !std::exchange(changed, true))
        changed = host.manager()->ChangeSkin(next.path());
    };
    if (c.inside) {
      host.Get(L"a")->put_visible(TRUE);
    } else {
      changed = host.manager()->ChangeSkin(next.path());
    }
    host.on_event = {};
    EXPECT_TRUE(changed) << c.name;
    EXPECT_EQ(raised, c.raised) << c.name;
    EXPECT_EQ(host.TakeLog(), "changed") << c.name;
    ExpectUsable(host);
  }
}

}  // namespace
}  // namespace qxtest
