#include "tests/support/host.h"
#include "tests/support/probe.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace qxtest {
namespace {

constexpr int kId = 77;

// The text area is (3, 4, 80, 25) of the EDIT's window.
SkinSource EditSkin(const std::string& children = {}) {
  return {.controls =
              "<edit name='e' style='states' text='ab' resid='77' font='f' textcolor='RGB(0,255,0)' "
              "left='10' top='10' width='100' height='30' leftborder='3' topborder='4' "
              "rightborder='20' bottomborder='5'>" +
              children + "</edit>",
          .resources = "<vkfont><font name='f' height='17' fontface='Tahoma'/></vkfont>"};
}

HWND EditOf(const Host& host) { return GetDlgItem(host.hwnd(), kId); }

// At a point of the EDIT's window.
void SendMouse(const Host& host, UINT message, int x, int y) {
  SendMessageW(EditOf(host), message, 0, MAKELPARAM(x - 3, y - 4));
}

TEST(Edit, HostsAnEditInsideItsBorders) {
  Host host(EditSkin());
  const HWND edit = EditOf(host);
  EXPECT_EQ(host.Eval("var e = $('e'); [e.resid, e.leftborder, e.topborder, e.rightborder, e.bottomborder, "
                      "e.font, e.textcolor, e.GetAttach(), e.WindowProc(e.GetAttach(), 0x84, 0, 0)]"),
            "77,3,4,20,5,f,65280," + Number(edit) + ",1");
  EXPECT_EQ(PlaceOf(edit), (RECT{10, 10, 110, 40}));
  const auto text_area = [&] {
    RECT area{};
    GetClientRect(edit, &area);
    MapWindowPoints(edit, host.hwnd(), reinterpret_cast<POINT*>(&area), 2);
    return area;
  };
  EXPECT_EQ(text_area(), (RECT{13, 14, 90, 35}));
  host.Eval("var e = $('e'); e.leftborder = 9; e.pos_width = 110; e.Resize(0)");
  EXPECT_EQ(text_area(), (RECT{19, 14, 100, 35}));
  EXPECT_EQ(host.Eval("var e = $('e'); e.Detach(); e.Attach(e.GetAttach())"), "true");
}

// A script's numbers are never addresses, so messages whose parameters would be taken for them are
// refused, and so is any window but the hosted one.
TEST(Edit, PassesAScriptOnlyMessagesThatHoldNoAddress) {
  Host host(EditSkin());
  const HWND edit = EditOf(host);
  const auto send = [&](HWND hwnd, int message, int wparam, int lparam) {
    return host.Eval("$('e').WindowProc(" + Number(hwnd) + ", " + std::to_string(message) + ", " +
                     std::to_string(wparam) + ", " + std::to_string(lparam) + ")");
  };
  EXPECT_EQ(send(edit, EM_SETSEL, 0, 1), "1");
  EXPECT_EQ(send(edit, EM_GETSEL, 0, 0), std::to_string(MAKELONG(0, 1)));
  const struct {
    HWND hwnd;
    int message, wparam, lparam;
  } kRefused[] = {{edit, WM_GETTEXT, 100, 1}, {edit, EM_GETSEL, 1, 2},   {edit, EM_REPLACESEL, 0, 1},
                  {edit, WM_SETTEXT, 0, 1},   {edit, WM_USER + 1, 1, 1}, {host.hwnd(), WM_KEYDOWN, 0, 0},
                  {nullptr, EM_SETSEL, 0, 0}};
  for (const auto& [hwnd, message, wparam, lparam] : kRefused) {
    EXPECT_EQ(send(hwnd, message, wparam, lparam), "0") << message;
  }
  EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELONG(0, 1));
}

TEST(Edit, SharesItsTextWithTheEdit) {
  Host host(EditSkin());
  int changes = 0;
  host.on_message = [&](UINT message, WPARAM wparam, LPARAM) {
    changes += message == WM_COMMAND && wparam == MAKEWPARAM(kId, EN_CHANGE);
    return std::nullopt;
  };
  SendMessageW(EditOf(host), WM_CHAR, 'x', 1);
  EXPECT_EQ(host.Eval("$('e').text"), "xab");
  EXPECT_EQ(changes, 1);
  host.Eval("$('e').text = 'put'");
  EXPECT_EQ(GetWindowTextLengthW(EditOf(host)), 3);

  DestroyWindow(EditOf(host));
  EXPECT_EQ(host.Eval("$('e').text + $('e').text"), "putput");
}

// Each EDIT tells of the text that it is given, an empty one too, before qxAttach has returned.
TEST(Edit, NotifiesTheHostWhileTheWindowIsAttached) {
  Host host({.controls = "<edit name='e' text='ab' resid='77' width='50' height='20'/>"
                         "<edit name='f' resid='78' top='30' width='50' height='20'/>"});
  host.manager()->qxDetach(host.hwnd());
  std::vector<std::pair<WPARAM, bool>> heard;  // and whether the window could be found then
  host.on_message = [&](UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_COMMAND) heard.emplace_back(wparam, host.window() != nullptr);
    return std::nullopt;
  };
  ASSERT_TRUE(host.manager()->qxAttach(host.hwnd(), L"w"));
  std::ranges::sort(heard);
  EXPECT_EQ(heard, (std::vector<std::pair<WPARAM, bool>>{{MAKEWPARAM(77, EN_CHANGE), true},
                                                         {MAKEWPARAM(78, EN_CHANGE), true},
                                                         {MAKEWPARAM(77, EN_UPDATE), true},
                                                         {MAKEWPARAM(78, EN_UPDATE), true}}));
}

TEST(Edit, PaintsItsFrameAndBackgroundForItsState) {
  Host host(
      EditSkin("<button name='b' style='red' left='85' top='2' width='10' height='10'/>"
               "<button name='c' style='blue' visible='false' width='3' height='3'/>"));
  const HWND edit = EditOf(host);
  const auto expect_look = [&](qxStateMask state) {
    RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(ShownPixel(edit, 1, 1), StateColor(state));
    EXPECT_EQ(ShownPixel(edit, 70, 15), StateColor(state));
    EXPECT_EQ(ShownPixel(edit, 85, 2), kRed);
  };
  host.Pump();
  expect_look(qxStateNormal);
  SendMouse(host, WM_MOUSEMOVE, 20, 10);
  expect_look(qxStateOver);
  host.PlaceCursor(11, 11);
  SendMessageW(edit, WM_MOUSELEAVE, 0, 0);
  expect_look(qxStateOver);
  host.PlaceCursor(150, 80);
  SendMessageW(edit, WM_MOUSELEAVE, 0, 0);
  expect_look(qxStateNormal);

  const int objects = CountGdiObjects();
  host.Eval("$('e').disable = true; $('e').Redraw()");
  expect_look(qxStateDisable);
  EXPECT_EQ(CountGdiObjects(), objects);

  const Pixels pixels(1, 1);
  host.Send(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(pixels.dc), reinterpret_cast<LPARAM>(edit));
  EXPECT_EQ(GetTextColor(pixels.dc), kGreen);
  EXPECT_EQ(GetBkMode(pixels.dc), TRANSPARENT);
}

// The frame is a paint of its own, which a child may ask for again from inside its draw.
TEST(Edit, PaintsItsFrameOnceForAChildThatAsksForItInEveryDraw) {
  Host host(EditSkin("<probe name='p' style='red' left='85' top='2' width='10' height='10'/>"),
            Probe::Register);
  const HWND edit = EditOf(host);
  host.Pump();
  int depth = 0, deepest = 0;
  Probe::on_call = [&](Probe&, const std::string& handler) {
    if (handler != "DrawObject") return;
    deepest = std::max(deepest, ++depth);
    RedrawWindow(edit, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    --depth;
  };
  RedrawWindow(edit, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(deepest, 1);
  deepest = 0;
  // The window's paint draws the child too, and the frame that it asks for comes inside that.
  host.Paint();
  EXPECT_EQ(deepest, 2);
  EXPECT_TRUE(host.Pump());
  EXPECT_EQ(ShownPixel(edit, 85, 2), kRed);
  Probe::on_call = {};
}

// Each edit's child asks for the next edit's frame at once from inside its draw. Frames are paints, under
// the window's bound: one is drawn inside another, and the next waits for the queue.
TEST(Edit, PaintsAtMostOneFrameInsideAnother) {
  constexpr int kEdits = 4, kFirstId = 100;
  std::string controls;
  for (int i = 0; i < kEdits; ++i) {
    controls += "<edit name='e" + std::to_string(i) + "' resid='" + std::to_string(kFirstId + i) +
                "' style='white' top='" + std::to_string(20 * i) +
                "' width='100' height='20' rightborder='20'><probe name='p" + std::to_string(i) +
                "' style='red' left='85' top='2' width='10' height='10'/></edit>";
  }
  Host host({.controls = controls}, Probe::Register);
  host.Pump();
  const auto frame_of = [&](int edit) {
    RedrawWindow(GetDlgItem(host.hwnd(), kFirstId + edit), nullptr, nullptr,
                 RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  };
  int depth = 0, deepest = 0;
  Probe::on_call = [&](Probe& probe, const std::string& handler) {
    const int next = std::stoi(Utf8(probe.get_name()).substr(1)) + 1;
    if (handler != "DrawObject" || next == kEdits) return;
    deepest = std::max(deepest, ++depth);
    frame_of(next);
    --depth;
  };
  frame_of(0);
  EXPECT_EQ(deepest, 2);
  EXPECT_TRUE(host.Pump());
  Probe::on_call = {};
}

TEST(Edit, FeedsItsChildrenTheMouseInTheFrame) {
  Host host(EditSkin("<probe name='p' left='70' width='30' height='15'/>"
                     "<probe name='q' left='80' top='15' width='20' height='15'/>"),
            Probe::Register);
  const auto click = [&](int x, int y) {
    for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) SendMouse(host, message, x, y);
    return Probe::TakeCalls();
  };
  Probe::TakeCalls();
  EXPECT_EQ(click(79, 10), "p.In");
  EXPECT_EQ(click(80, 10), "p.LDown p.LUp");
  EXPECT_EQ(click(80, 15), "p.Leave q.In q.LDown q.LUp");
  SendMessageW(EditOf(host), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(Probe::TakeCalls(), "q.Leave");

  Probe::on_call = [&](Probe& probe, const std::string& handler) {
    if (handler == "LDown") host.window()->RemovePlugin(probe.get_name());
  };
  EXPECT_EQ(click(80, 15), "q.In q.LDown");
  SendMessageW(EditOf(host), EM_SETREADONLY, TRUE, 0);
  EXPECT_EQ(click(80, 10), "");
}

TEST(Edit, KeepsItsFontThroughASkinChange) {
  Host host(EditSkin());
  ASSERT_TRUE(host.manager()->ChangeSkin(SkinFile({}).path()));
  const auto font = reinterpret_cast<HFONT>(SendMessageW(EditOf(host), WM_GETFONT, 0, 0));
  LOGFONTW description{};
  GetObjectW(font, sizeof description, &description);
  EXPECT_EQ(description.lfHeight, 17);

  host.Eval("kept = $('e'); W().RemovePlugin('e')");
  EXPECT_EQ(EditOf(host), nullptr);
  EXPECT_EQ(GetObjectType(font), 0u);
}

TEST(Edit, MayEndInsideTheEditsProcedure) {
  struct Case {
    UINT trigger;
    bool detached;  // then the EDIT runs its own procedure alone
  };
  for (const Ending ending : kEndings) {
    for (const auto [trigger, detached] :
         {Case{WM_COMMAND, false}, {WM_PLUGINEVENT, false}, {WM_COMMAND, true}}) {
      Host host(EditSkin("<button name='b' left='80' width='20' height='30'/>"));
      const HWND edit = EditOf(host);
      if (detached) host.Eval("$('e').Detach()");
      SendMouse(host, WM_MOUSEMOVE, 90, 10);
      SendMouse(host, WM_LBUTTONDOWN, 90, 10);
      bool ended = false;
      host.on_message = [&](UINT message, WPARAM, LPARAM) {
        if (message == trigger && !std::exchange(ended, true)) {
          host.End(ending, L"e");
          EXPECT_TRUE(IsWindow(edit) && !IsWindowVisible(edit));
        }
        return std::nullopt;
      };
      SendMouse(host, WM_LBUTTONUP, 90, 10);
      SendMessageW(edit, WM_CHAR, 'x', 1);
      EXPECT_TRUE(ended);
      EXPECT_FALSE(IsWindow(edit));
    }
  }
}

// Threads of the host's that end with their windows attached take those windows, and the EDITs in them,
// along without a message. What the library kept for those EDITs goes as soon as it is next looked at:
// with the next EDIT that any thread makes or ends, or else with the manager. So while threads come and
// go, only what the last of them left is kept.
TEST(Edit, KeepsNothingOfThreadsThatEndedWithTheirWindows) {
  constexpr int kThreads = 20;
  for (const bool next_edit : {true, false}) {
    SCOPED_TRACE(next_edit ? "the next EDIT" : "the manager's end");
    Host host(EditSkin());
    std::vector<HWND> edits;
    for (int i = 0; i < kThreads; ++i) {
      std::thread([&] {
        const HWND hwnd =
            CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        if (host.manager()->qxAttach(hwnd, L"w")) edits.push_back(GetDlgItem(hwnd, kId));
      }).join();
    }
    ASSERT_EQ(edits.size(), size_t{kThreads});
    for (const HWND edit : edits) EXPECT_FALSE(IsWindow(edit));
    const CheckedHeap* heap = LibraryHeap();
    if (!next_edit || !heap) continue;
    const long kept = heap->live_blocks;
    { const Host another(Host::Another{}, host); }
    EXPECT_GT(kept - heap->live_blocks, 0);
    EXPECT_LT(kept - heap->live_blocks, kThreads);
  }
}

// What a program allocates as it goes on: blocks of many sizes, filled, from the heap that the system's
// own controls take their state from.
class Litter {
 public:
  Litter() {
    for (SIZE_T size = 16; size < 1600; size += 8) {
      if (void* block = HeapAlloc(GetProcessHeap(), 0, size)) blocks_.push_back(memset(block, 0xFF, size));
    }
  }
  ~Litter() {
    for (void* block : blocks_) HeapFree(GetProcessHeap(), 0, block);
  }

 private:
  std::vector<void*> blocks_;
};

constexpr int kComboId = 78;

// An edit and a combo box, in a host's window that may be a child of a frame of the host's.
class TwoEdits {
 public:
  explicit TwoEdits(bool framed)
      : host({.controls = "<edit name='e' resid='77' width='100' height='20'/><probe name='p'/>"
                          "<combobox name='c' resid='78' top='30' width='100' height='20'/>"},
             Probe::Register) {
    if (!framed) return;
    frame = CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr, nullptr,
                          nullptr);
    SetWindowLongW(host.hwnd(), GWL_STYLE, (GetWindowLongW(host.hwnd(), GWL_STYLE) & ~WS_POPUP) | WS_CHILD);
    SetParent(host.hwnd(), frame);
  }
  ~TwoEdits() { DestroyWindow(frame); }

  // The edit's EDIT, or the one that a press on the combo box opens, with the focus.
  HWND Open(bool combo) {
    if (combo) host.Click(50, 40);
    const HWND edit = combo ? host.Get<qxComboBox>(L"c")->GetEditHwnd() : EditOf(host);
    SetFocus(edit);
    return edit;
  }

  Host host;
  HWND frame = nullptr;
};

// A host or a plug-in may destroy the window while an EDIT in it tells of a change, and the program goes
// on, allocating as any program does, while the EDIT is still inside the typed character.
TEST(Edit, OutlivesItsWindowDestroyedFromANotification) {
  enum Who {
    kHost,
    kFilter,
    kHostAfterTheManager,
    kHostOnTheEdit,
    kHostOnTheEditAfterAnother,
    kHostOnTheFrame,
    kHostOnBoth
  };
  const struct {
    bool combo;
    WORD notification;
    Who who;
  } kCases[] = {{false, EN_UPDATE, kHost},
                {false, EN_CHANGE, kHost},
                {true, EN_UPDATE, kHost},
                {true, EN_CHANGE, kHost},
                {false, EN_UPDATE, kFilter},
                {true, EN_CHANGE, kFilter},
                {false, EN_CHANGE, kHostAfterTheManager},
                {true, EN_UPDATE, kHostAfterTheManager},
                {false, EN_CHANGE, kHostOnTheEdit},
                {true, EN_UPDATE, kHostOnTheEdit},
                {false, EN_CHANGE, kHostOnTheEditAfterAnother},
                {true, EN_CHANGE, kHostOnTheFrame},
                {false, EN_CHANGE, kHostOnBoth},
                {true, EN_UPDATE, kHostOnBoth}};
  for (const auto& [combo, notification, who] : kCases) {
    SCOPED_TRACE(std::string(combo ? "combo box" : "edit") +
                 (notification == EN_UPDATE ? " EN_UPDATE" : " EN_CHANGE") + " case " + std::to_string(who));
    TwoEdits edits(who == kHostOnTheFrame);
    Host& host = edits.host;
    // The combo box's EDIT goes as the other takes the focus: the thread's other EDIT is still watched.
    const HWND another = who == kHostOnTheEditAfterAnother ? edits.Open(true) : nullptr;
    const HWND edit = edits.Open(combo);
    ASSERT_TRUE(IsWindow(edit));
    ASSERT_FALSE(IsWindow(another));
    // The EDIT is the library's, and one that a host destroys there is made to wait.
    const bool on_the_edit = who == kHostOnTheEdit || who == kHostOnTheEditAfterAnother;
    HWND target = on_the_edit ? edit : who == kHostOnTheFrame ? edits.frame : host.hwnd();
    std::optional<Litter> litter;
    bool ended_both = false;
    const auto destroy = [&] {
      if (who == kHostAfterTheManager) host.manager()->Destroy();
      DestroyWindow(target);
      EXPECT_TRUE(IsWindow(edit) && !IsWindowVisible(edit));
      litter.emplace();
    };
    if (who == kFilter) {
      // A filter is not told the notification's code, but EN_UPDATE comes first.
      Probe* probe = host.Get<Probe>(L"p");
      probe->AddMessageFilter();
      int commands = 0;
      probe->on_filter = [&, probe](qxPlugin* source, UINT message, BOOL*) {
        if (source == probe && message == WM_COMMAND && commands++ == (notification == EN_UPDATE ? 0 : 1))
          destroy();
        return LRESULT{0};
      };
    } else {
      host.on_message = [&](UINT message, WPARAM wparam, LPARAM) {
        if (message == WM_COMMAND && wparam == MAKEWPARAM(combo ? kComboId : kId, notification) && !litter)
          destroy();
        // The window's end comes before its children's, and a host may end the EDIT there too.
        if (message == WM_DESTROY && who == kHostOnBoth) {
          EXPECT_FALSE(DestroyWindow(edit));
          ended_both = true;
        }
        return std::nullopt;
      };
    }
    SendMessageW(edit, WM_CHAR, 'x', 1);
    EXPECT_TRUE(litter);
    EXPECT_EQ(ended_both, who == kHostOnBoth);
    EXPECT_FALSE(IsWindow(target));
    EXPECT_FALSE(IsWindow(host.hwnd()) && !on_the_edit);
    EXPECT_FALSE(IsWindow(edit));
  }
}

// A host's hook, set after the library's, that lets the others see a window's destruction and refuses it.
class Refusal {
 public:
  explicit Refusal(HWND hwnd) : hook_(SetWindowsHookExW(WH_CBT, &Refuse, nullptr, GetCurrentThreadId())) {
    refused_ = hwnd;
  }
  ~Refusal() { UnhookWindowsHookEx(hook_); }

 private:
  static LRESULT CALLBACK Refuse(int code, WPARAM wparam, LPARAM lparam) {
    const LRESULT others = CallNextHookEx(nullptr, code, wparam, lparam);
    return code == HCBT_DESTROYWND && reinterpret_cast<HWND>(wparam) == refused_ ? TRUE : others;
  }

  inline static HWND refused_ = nullptr;
  HHOOK hook_;
};

// A destruction that a host asks for from a notification, and then refuses, destroys nothing: the EDIT
// stays where it was, shown and working. Nor does a WM_DESTROY that a host sends the EDIT itself, once or
// twice.
TEST(Edit, StaysWhereItWasWhenItsWindowIsNotDestroyed) {
  enum What { kWindowRefused, kFrameRefused, kDestroySent, kDestroySentTwice };
  const struct {
    bool combo;
    What what;
  } kCases[] = {{false, kWindowRefused}, {true, kWindowRefused}, {false, kFrameRefused},
                {true, kFrameRefused},   {false, kDestroySent},  {false, kDestroySentTwice}};
  for (const auto& [combo, what] : kCases) {
    SCOPED_TRACE(std::string(combo ? "combo box" : "edit") + " case " + std::to_string(what));
    TwoEdits edits(what == kFrameRefused);
    Host& host = edits.host;
    const HWND edit = edits.Open(combo);
    bool asked = false;
    host.on_message = [&](UINT message, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
      if (message != WM_COMMAND || wparam != MAKEWPARAM(combo ? kComboId : kId, EN_CHANGE) ||
          std::exchange(asked, true))
        return std::nullopt;
      if (what == kDestroySent || what == kDestroySentTwice) {
        SendMessageW(edit, WM_DESTROY, 0, 0);
        if (what == kDestroySentTwice) SendMessageW(edit, WM_DESTROY, 0, 0);
      } else {
        const HWND target = edits.frame ? edits.frame : host.hwnd();
        const Refusal refusal(target);
        EXPECT_FALSE(DestroyWindow(target));
      }
      return std::nullopt;
    };
    SendMessageW(edit, WM_CHAR, 'x', 1);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(IsWindowVisible(edit));
    EXPECT_EQ(GetParent(edit), host.hwnd());
    SendMessageW(edit, WM_CHAR, 'y', 1);
    if (combo) {
      EXPECT_EQ(GetFocus(), edit);
      SetFocus(host.hwnd());
      EXPECT_EQ(host.Eval("$('c').text"), "xy");
    } else {
      EXPECT_EQ(EditOf(host), edit);
      EXPECT_EQ(host.Eval("$('e').text"), "xy");
    }
  }
}

}  // namespace
}  // namespace qxtest
