#include <sstream>

#include "tests/support/host.h"

namespace qxtest {
namespace {

BOOL FullDrag() {
  BOOL on = FALSE;
  SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &on, 0);
  return on;
}

void SetFullDrag(BOOL on) { SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, on, nullptr, 0); }

RECT WindowRectOf(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect;
}

// Real input, which the system hit-tests and feeds to its own move and size loops. Each step is queued
// before any is handled, so a loop finds the rest waiting, however slowly it runs.
class RealMouse {
 public:
  RealMouse& MoveTo(POINT screen) {
    // Rounded up, as the system scales back down.
    const auto scale = [](int pixel, int size) { return (pixel * 65536 + size - 1) / size; };
    INPUT& input = Add(INPUT_MOUSE);
    input.mi.dx = scale(screen.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = scale(screen.y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return *this;
  }
  RealMouse& Press() {
    Add(INPUT_MOUSE).mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    return *this;
  }
  RealMouse& Release() {
    Add(INPUT_MOUSE).mi.dwFlags = MOUSEEVENTF_LEFTUP;
    return *this;
  }
  RealMouse& Key(WORD key) {
    Add(INPUT_KEYBOARD).ki.wVk = key;
    INPUT& up = Add(INPUT_KEYBOARD);
    up.ki.wVk = key;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    return *this;
  }
  // Sends it all, and handles what comes of it.
  void Run() {
    EXPECT_EQ(SendInput(inputs_.size(), inputs_.data(), sizeof(INPUT)), inputs_.size());
    inputs_.clear();
    MSG message;
    for (int count = 0; count < 1000 && TakeMessage(message); ++count) {
      DispatchMessageW(&message);
    }
  }

 private:
  INPUT& Add(DWORD type) {
    INPUT& input = inputs_.emplace_back();
    input.type = type;
    return input;
  }

  std::vector<INPUT> inputs_;
};

class Frame : public testing::Test {
 protected:
  Frame() {
    host.on_message = [this](UINT message, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
      if (message == WM_SYSCOMMAND) commands.emplace_back(wparam, FullDrag());
      return message == WM_SYSCOMMAND || message == WM_NCLBUTTONDOWN ? std::optional(0) : std::nullopt;
    };
  }

  LRESULT HitTest(POINT point) {
    ClientToScreen(host.hwnd(), &point);
    return host.Send(WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
  }

  // Each system command, with the full-drag setting at its time.
  using Commands = std::vector<std::pair<WPARAM, BOOL>>;
  Commands commands;
  Host host{{.controls = "<button name='b' left='-20' width='20' height='20'/>",
             .resources = "<vkrgn><rgn name='round' type='roundrect' roundx='20' roundy='20'/></vkrgn>",
             .window = "width='200' height='100' bordersize='4' captionheight='30' minwidth='50' "
                       "minheight='40' maxwidth='300' maxheight='-1' rgn='round'"}};
};

TEST_F(Frame, TheBorderHasEightZones) {
  const std::pair<POINT, LRESULT> cases[] = {
      {{1, 1}, HTTOPLEFT},        {{198, 2}, HTTOPRIGHT}, {{3, 97}, HTBOTTOMLEFT},
      {{196, 96}, HTBOTTOMRIGHT}, {{100, 3}, HTTOP},      {{2, 50}, HTLEFT},
      {{198, 50}, HTRIGHT},       {{100, 98}, HTBOTTOM},  {{100, 4}, HTCLIENT}};
  for (const auto& [point, expected] : cases) EXPECT_EQ(HitTest(point), expected);
  EXPECT_EQ(host.Send(WM_SETCURSOR, 0, HTTOP), TRUE);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZENS));
  host.window()->put_bordersize(0);
  EXPECT_EQ(HitTest({0, 0}), HTCLIENT);
}

TEST_F(Frame, TheDragSettingIsOnlyBorrowed) {
  const BOOL users = FullDrag();
  SetFullDrag(FALSE);
  host.Send(WM_NCLBUTTONDOWN, HTBOTTOMRIGHT);
  EXPECT_EQ(commands, (Commands{{0xF008, TRUE}}));
  EXPECT_FALSE(FullDrag());

  for (const BOOL setting : {FALSE, TRUE}) {
    SetFullDrag(setting);
    host.Send(WM_ENTERSIZEMOVE);
    host.Send(WM_EXITSIZEMOVE);
    EXPECT_EQ(FullDrag(), setting);
  }
  SetFullDrag(users);
}

TEST_F(Frame, OnlyTheBareCaptionDrags) {
  for (const POINT point : {POINT{100, 30}, {190, 10}, {100, 2}, {100, 29}}) {
    EXPECT_TRUE(commands.empty());
    HitTest(point);
    host.Click(point.x, point.y);
  }
  EXPECT_EQ(commands, (Commands{{0xF019, FullDrag()}}));
}

TEST_F(Frame, LimitsTheSize) {
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  MINMAXINFO info{};
  host.Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ((RECT{info.ptMinTrackSize.x, info.ptMinTrackSize.y, info.ptMaxTrackSize.x, info.ptMaxSize.y}),
            (RECT{50, 40, 300, work.bottom - work.top}));
}

// The pointer stays over the window throughout: with no window manager, the keyboard focus follows it.
TEST_F(Frame, MovesAndSizesByTheRealMouse) {
  host.on_message = [&](UINT message, WPARAM wparam, LPARAM lparam) -> std::optional<LRESULT> {
    if (message != WM_SYSCOMMAND) return std::nullopt;
    commands.emplace_back(wparam, FullDrag());
    // As hosts do under Wine, whose move loop would not follow the mouse otherwise.
    return wparam == 0xF019 ? std::optional(DefWindowProcW(host.hwnd(), message, 0xF012, lparam))
                            : std::nullopt;
  };
  host.PlaceCursor(100, 50);  // so that the cursor goes back afterwards
  const RECT start = WindowRectOf(host.hwnd());
  const auto at = [&](int x, int y) { return POINT{start.left + x, start.top + y}; };

  // A click on the button in the band, which does not drag. Hovering depends on time, so it is left out.
  RealMouse().MoveTo(at(100, 60)).Run();  // away from the cursor, which is at (100, 50)
  host.TakeEvents();
  RealMouse().MoveTo(at(190, 10)).Press().Release().Run();
  std::string events, word;
  for (std::istringstream words(host.TakeEvents(Events::kInput)); words >> word;) {
    if (word.find(".MouseHover(") == std::string::npos) events += (events.empty() ? "" : " ") + word;
  }
  EXPECT_EQ(events,
            "w.MouseLeave(190,10) b.MouseIn(190,10) b.MouseLDown(190,10) b.SetFocus(0,0) b.MouseLUp(190,10) "
            "b.BtnClick(0,0)");

  RealMouse().MoveTo(at(100, 10)).Press().MoveTo(at(105, 15)).MoveTo(at(110, 20)).Release().Run();
  RECT moved = start;
  OffsetRect(&moved, 10, 10);
  EXPECT_EQ(WindowRectOf(host.hwnd()), moved);

  // The right edge, as the corners are cut off by the region. Then a click elsewhere, which a second
  // size loop would take for the end of its drag.
  const auto in = [&](int x, int y) { return POINT{moved.left + x, moved.top + y}; };
  RealMouse()
      .MoveTo(in(198, 50))
      .Press()
      .MoveTo(in(188, 50))
      .MoveTo(in(178, 50))
      .Release()
      .MoveTo(in(60, 60))
      .Press()
      .Release()
      .Run();
  EXPECT_EQ(WindowRectOf(host.hwnd()), (RECT{moved.left, moved.top, moved.left + 180, moved.bottom}));
  EXPECT_EQ(host.Get(L"b")->get_right(), 180);
  EXPECT_EQ(commands, (Commands{{0xF019, FullDrag()}, {0xF002, TRUE}}));
}

TEST_F(Frame, FollowsTheSizeLoopAndItsCancelling) {
  const auto shape_width = [&] {
    RECT box{};
    GetWindowRgnBox(host.hwnd(), &box);
    return box.right;
  };
  EXPECT_EQ(shape_width(), 200);
  host.Send(WM_ENTERSIZEMOVE);
  RECT dragged{20, 20, 270, 120};
  host.Send(WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&dragged));
  host.SetSize(200, 100);
  EXPECT_EQ(host.Get(L"b")->get_right(), 250);
  EXPECT_EQ(shape_width(), 250);
  host.Send(WM_EXITSIZEMOVE);
  EXPECT_EQ(host.Get(L"b")->get_right(), 200);
  EXPECT_EQ(shape_width(), 200);
}

}  // namespace
}  // namespace qxtest
