/*
 * Checks which plug-in of a window hears each mouse, key, wheel and timer message, and in what
 * order. The tests drive one host window with a fixed layout of probes; Sequence runs an action
 * and joins the host's events and the probes' own calls into one line of text to compare. Words
 * with parentheses are events at the host, the others are calls of a probe. The hot, focus and
 * capture roles outlast a single message, so later steps of a test depend on earlier ones.
 */
#include "tests/support/probe.h"

namespace qxtest {
namespace {

class Routing : public testing::Test {
 protected:
  // The members are made before this body runs, so it discards the calls that building the host
  // caused.
  Routing() { Probe::TakeCalls(); }

  // Events at the host and calls of the probes, in one sequence.
  std::string Sequence(const std::function<void()>& action) {
    std::string sequence;
    const auto add = [&](const std::string& word) {
      if (!word.empty()) sequence += (sequence.empty() ? "" : " ") + word;
    };
    // What earlier steps left behind is dropped first, so that the text covers the action alone.
    Probe::TakeCalls();
    host.TakeEvents();
    host.on_event = [&](auto...) {
      // Calls made before this event go in ahead of it, which keeps both sources in their true
      // order; those after the last event are added once the action is over.
      add(Probe::TakeCalls());
      add(host.TakeEvents(Events::kInput));
    };
    action();
    host.on_event = {};
    add(Probe::TakeCalls());
    return sequence;
  }

  // Probe a spans x 0 to 20 and b 50 to 70; the unnamed one starts at 100. The child wide is twice
  // as wide as its parent a.
  Host host{
      {.controls =
           "<probe name='a' width='20' height='20'><probe name='wide' zorder='1' top='10' width='40' "
           "height='10'/></probe>"
           "<probe name='b' left='50' width='20' height='20'/><probe left='100' width='20' height='20'/>"
           "<probe name='hidden' zorder='9' visible='false' width='200' height='100'/>"},
      Probe::Register};
  Probe* const a = host.Get<Probe>(L"a");
  Probe* const b = host.Get<Probe>(L"b");
};

TEST_F(Routing, TheMouseChangesTheHotPlugin) {
  EXPECT_EQ(Sequence([&] { host.Move(5, 5); }), "a.MouseIn(5,5) a.In a.Move");
  EXPECT_EQ(Sequence([&] { host.Move(6, 5); }), "a.Move");
  // A point left of the window brings no leave: a stays hot and hears the move.
  EXPECT_EQ(Sequence([&] { host.Move(-1, 5); }), "a.Move");
  EXPECT_EQ(Sequence([&] { host.Move(55, 5); }), "a.MouseLeave(55,5) a.Leave b.MouseIn(55,5) b.In b.Move");
  EXPECT_EQ(Sequence([&] { host.Send(WM_MOUSELEAVE); }), "b.MouseLeave(0,0) b.Leave");
  EXPECT_EQ(host.window()->GetHotPlugin(), host.window());

  // At x 19 the point is still inside a, where wide lies on top. At x 20 wide is clipped by its
  // parent's edge, so the window itself is hot.
  host.Move(19, 15);
  EXPECT_EQ(host.window()->GetHotPlugin(), host.Get(L"wide"));
  host.Move(20, 15);
  EXPECT_EQ(host.window()->GetHotPlugin(), host.window());
}

TEST_F(Routing, TheUnnamedAndTheRenamedCannotKeepARole) {
  host.Move(5, 5);
  EXPECT_EQ(Sequence([&] { host.Move(105, 5); }), "a.MouseLeave(105,5) a.Leave .MouseIn(105,5)");
  // The unnamed probe was told that the mouse came in, but the role stays with a.
  EXPECT_EQ(host.window()->GetHotPlugin(), a);

  a->SetTimer(7, 10'000);
  a->put_name(L"new");
  EXPECT_EQ(Sequence([&] { host.Release(); }), "new.MouseLUp(105,5)");
  EXPECT_EQ(host.window()->GetHotPlugin(), nullptr);
  EXPECT_EQ(Sequence([&] { host.Send(WM_TIMER, 7), host.Send(WM_TIMER, 7); }), "new.Timer:7");

  // It hears that it has the focus, but neither keeps it nor looks as if it had.
  qxPlugin* unnamed = host.window()->GetPluginAt(host.window()->GetPluginCount() - 2);
  // The unnamed probe is second from the end, since the hidden one comes last.
  ASSERT_STREQ(unnamed->get_name(), L"");
  EXPECT_EQ(Sequence([&] { unnamed->put_focus(TRUE); }), ".SetFocus(0,0)");
  EXPECT_EQ(host.window()->GetFocusPlugin(), nullptr);
  EXPECT_FALSE(unnamed->get_focus());
}

TEST_F(Routing, ButtonsGoToTheHotPlugin) {
  host.Move(5, 5);
  // Each message is sent where the last move ended, so all report 5,5. Only the left press also
  // moves the focus.
  const std::pair<UINT, const char*> cases[] = {
      {WM_LBUTTONUP, "a.MouseLUp(5,5) a.LUp"},
      {WM_LBUTTONDBLCLK, "a.MouseDbClick(5,5) a.DbClick"},
      {WM_RBUTTONDOWN, "a.MouseRDown(5,5) a.RDown"},
      {WM_RBUTTONUP, "a.MouseRUp(5,5) a.RUp"},
      {WM_MOUSEHOVER, "a.MouseHover(5,5) a.Hover"},
      {WM_LBUTTONDOWN, "a.MouseLDown(5,5) a.LDown a.SetFocus(0,0) a.SetFocus"}};
  for (const auto& [message, expected] : cases) EXPECT_EQ(Sequence([&] { host.Mouse(message); }), expected);
}

TEST_F(Routing, KeysAndTheWheelFollowTheFocus) {
  EXPECT_EQ(Sequence([&] { host.Key(65), host.Wheel(120); }), "");
  // The press takes the keyboard focus for the native window, and the move of the focus paints once.
  SetFocus(nullptr);
  int drawn = 0;
  Probe::on_call = [&](Probe&, const std::string& handler) { drawn += handler == "DrawObject"; };
  host.Click(5, 5);
  Probe::on_call = {};
  EXPECT_EQ(GetFocus(), host.hwnd());
  // One paint draws the four visible probes: a, wide, b and the unnamed one. A second paint would
  // make it 8.
  EXPECT_EQ(drawn, 4);
  host.Move(55, 5);
  EXPECT_EQ(
      Sequence([&] { host.Key(65), host.Send(WM_CHAR, 65), host.Send(WM_KEYUP, 65), host.Wheel(-120); }),
      "a.KeyDown:65 a.KeyUp:65 a.Wheel:-120");

  // A disabled plug-in hears the press but does not take the focus. One disabled while it has the
  // focus is still told when it loses it.
  b->put_disable(TRUE);
  EXPECT_EQ(Sequence([&] { host.Press(); }), "b.MouseLDown(55,5) b.LDown");
  b->put_disable(FALSE);
  a->put_disable(TRUE);
  EXPECT_EQ(Sequence([&] { host.Press(); }),
            "b.MouseLDown(55,5) b.LDown a.KillFocus(b,0) a.KillFocus b.SetFocus(0,0) b.SetFocus");
  EXPECT_FALSE(a->get_focus());
  EXPECT_EQ(Sequence([&] { b->put_focus(FALSE); }), "b.KillFocus(0,0) b.KillFocus");
}

TEST_F(Routing, AFocusHandlerMayMoveTheFocusOn) {
  host.Eval("w_a_SetFocus = function(a) { a.focus = true; $('b').focus = true; }");
  EXPECT_EQ(Sequence([&] { a->put_focus(TRUE); }),
            "a.SetFocus(0,0) a.SetFocus a.KillFocus(b,0) a.KillFocus b.SetFocus(0,0) b.SetFocus");

  // Now each handler passes the focus to the other, which could go on forever. Which one wins is
  // left open; exactly one must have it, and the window must agree.
  host.Eval("w_b_SetFocus = function() { $('a').focus = true; }");
  a->put_focus(TRUE);
  EXPECT_NE(a->get_focus(), b->get_focus());
  EXPECT_TRUE(host.window()->GetFocusPlugin()->get_focus());
}

TEST_F(Routing, TheCaptureTakesAllMouseInputWhileTheWindowHasIt) {
  host.Move(5, 5);
  EXPECT_EQ(Sequence([&] { a->SetCapture(), b->SetCapture(); }), "a.Capture:b");
  EXPECT_EQ(Sequence([&] { host.Click(6, 6), host.Wheel(120); }),
            "b.Move b.MouseLDown(6,6) b.LDown b.MouseLUp(6,6) b.LUp b.Wheel:120");
  // This is the system's call: the native capture ends, and moves go by position again, but b is
  // told only when a plug-in releases the capture.
  ReleaseCapture();
  EXPECT_EQ(Sequence([&] { host.Move(7, 7); }), "a.Move");
  EXPECT_EQ(Sequence([&] { a->ReleaseCapture(); }), "b.Capture:none");
}

TEST_F(Routing, ATimerHasOneOwner) {
  EXPECT_TRUE(a->SetTimer(7, 10'000));
  EXPECT_FALSE(b->SetTimer(7, 10'000));
  EXPECT_EQ(Sequence([&] { host.Send(WM_TIMER, 7), host.Send(WM_TIMER, 8); }), "a.Timer:7");
  EXPECT_TRUE(b->KillTimer(7));
  EXPECT_FALSE(a->KillTimer(7));
}

TEST_F(Routing, AFilterCanEndAMessage) {
  std::string seen;
  for (Probe* p : {a, b, a}) {
    p->AddMessageFilter();
    p->on_filter = [&, p](qxPlugin* source, UINT message, BOOL* proceed) {
      if (source == p && message >= WM_APP) seen += Utf8(p->get_name());
      *proceed = message != WM_APP;
      return 5;
    };
  }
  host.on_message = [&](UINT message, WPARAM, LPARAM) {
    if (message >= WM_APP || message == WM_ERASEBKGND) seen += "h";
    return std::nullopt;
  };
  // WM_APP stops at the first filter, which gives "a" and the answer 5. WM_APP + 1 passes a and b
  // and reaches the host, which gives "abh"; a is asked once although it was added twice. The
  // erase message adds nothing, so the host never saw it.
  EXPECT_EQ(host.Send(WM_APP), 5);
  EXPECT_EQ(host.Send(WM_APP + 1), 0);
  EXPECT_EQ(host.Send(WM_ERASEBKGND), 1);
  EXPECT_EQ(seen, "aabh");
}

TEST_F(Routing, AScriptCanSendInputButNoAddresses) {
  EXPECT_EQ(host.Eval("W().WindowProc(host.hwnd, 0x200, 0, 5 + (5 << 16))"), "0");
  EXPECT_EQ(host.window()->GetHotPlugin(), a);
  // WM_GETMINMAXINFO, WM_SETTEXT and the event message point to what they carry.
  for (const std::string message : {"0x24", "0xC", "0x588"})
    EXPECT_EQ(host.Eval("W().WindowProc(host.hwnd, " + message + ", 1, 1)"), "0") << message;
  // Nor another window, whose procedure is not the host's.
  const HWND other = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(host.Eval("W().WindowProc(" + Number(other) + ", 0x10, 0, 0)"), "0");
  EXPECT_TRUE(IsWindow(other));
  DestroyWindow(other);
}

TEST_F(Routing, TheHotPluginSetsTheCursor) {
  auto* cursor = static_cast<qxCursor*>(qxGetResManager()->qxCreateResObj(L"hand", qxResCursor));
  // The copy has a handle of its own, so the comparison cannot match a shared system cursor by
  // chance.
  cursor->put_hCursor(CopyIcon(LoadCursorW(nullptr, IDC_HAND)));
  qxGetResManager()->qxAddResObj(cursor);
  a->put_cursor(L"hand");
  const auto shown = [&] { return reinterpret_cast<HCURSOR>(GetClassLongW(host.hwnd(), GCL_HCURSOR)); };
  host.Move(5, 5);
  EXPECT_EQ(shown(), cursor->get_hCursor());
  host.Move(55, 5);
  EXPECT_EQ(shown(), LoadCursorW(nullptr, IDC_ARROW));
}

}  // namespace
}  // namespace qxtest
