#include "tests/support/host.h"

namespace qxtest {
namespace {

BOOL FullDrag() {
  BOOL on = FALSE;
  SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &on, 0);
  return on;
}

void SetFullDrag(BOOL on) { SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, on, nullptr, 0); }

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
