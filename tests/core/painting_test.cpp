#include <algorithm>

#include "tests/support/probe.h"

namespace qxtest {
namespace {

TEST(Painting, DrawsByZorderAndClipsToTheAncestors) {
  Host host({.controls = "<button style='blue' zorder='3' left='15' top='5' width='10' height='10'/>"
                         "<button left='10' top='10' width='60' height='30'>"
                         "  <button style='red' zorder='1' top='5' width='100' height='20'>"
                         "    <button style='green' zorder='2' left='50' width='20' height='5'/>"
                         "  </button>"
                         "  <button style='black' left='70' width='10' height='10'/>"
                         "</button>"
                         "<button visible='false' width='9' height='9'><button style='black' width='9' "
                         "height='9'/></button>"});
  const Pixels pixels = host.Paint();
  EXPECT_EQ(pixels.BoundsOf(kRed), (RECT{10, 15, 70, 35}));
  EXPECT_EQ(pixels.BoundsOf(kGreen), (RECT{60, 15, 70, 20}));
  EXPECT_EQ(pixels.BoundsOf(kBlue), (RECT{15, 5, 25, 15}));
  EXPECT_EQ(pixels.BoundsOf(kBlack), RECT{});
}

// However large a plug-in, the part of it that shows is drawn; an inverted one draws nothing.
TEST(Painting, DrawsWhatShowsOfAPluginTooLargeForAnyBuffer) {
  const std::pair<const char*, RECT> cases[] = {
      {"left='center' top='center' width='40000' height='40000'", {0, 0, 400, 300}},
      {"left='150' top='100' width='40000' height='40000'", {150, 100, 400, 300}},
      {"width='2000000000' height='2000000000'", {0, 0, 400, 300}},
      {"left='500' width='-50' height='10'", {}},
  };
  for (const auto& [attributes, red] : cases) {
    Host host({.controls = "<static style='red' " + std::string(attributes) + "/>",
               .window = "width='400' height='300' style='white'"});
    EXPECT_EQ(host.Paint().BoundsOf(kRed), red) << attributes;
  }

  Host host({.controls = "<static style='red' width='40000' height='40000'/>"});
  host.SetSize(0, 0);
  host.window()->Redraw();
  EXPECT_TRUE(host.Pump());
}

TEST(Painting, LeavesVisibleNativeChildrenAlone) {
  Host host({});
  const auto child = [&](int x, DWORD style) {
    CreateWindowW(L"STATIC", L"", WS_CHILD | style, x, 10, 20, 20, host.hwnd(), nullptr, nullptr, nullptr);
  };
  child(10, WS_VISIBLE);
  child(20, WS_VISIBLE);
  child(100, 0);
  const Pixels pixels = host.Paint();
  EXPECT_EQ(pixels.BoundsOf(kBlack), (RECT{10, 10, 40, 30}));
  EXPECT_EQ(pixels.At(25, 15), kBlack);
}

TEST(Painting, ARedrawDuringAPaintBringsOneMore) {
  Host host({.controls = "<probe name='p'/>"}, Probe::Register);
  host.Pump();
  int paints = 0;
  Probe::on_call = [&](Probe& p, const std::string&) {
    ++paints;
    p.Redraw();
  };
  host.window()->Redraw();
  EXPECT_EQ(paints, 1);
  EXPECT_TRUE(host.Pump());
  EXPECT_EQ(paints, 2);
}

// Only a repaint of the window waits for the paint in progress; a picture of it into another target,
// which no one will ask for again, is taken at once.
TEST(Painting, APictureTakenDuringAPaintShowsTheWindow) {
  Host host({.controls = "<probe name='p' style='red' left='10' top='20' width='30' height='40'/>"},
            Probe::Register);
  host.Pump();
  std::optional<Pixels> picture;
  Probe::on_call = [&](Probe&, const std::string&) {
    if (picture) return;
    picture.emplace(200, 100, kBlack);
    EXPECT_TRUE(PrintWindow(host.hwnd(), picture->dc, 0));
  };
  host.window()->Redraw();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->BoundsOf(kRed), (RECT{10, 20, 40, 60}));
  EXPECT_EQ(picture->At(100, 50), kWhite);
  EXPECT_TRUE(host.Pump());
}

// What a filter's own repaints ask for is made once, when it returns; what it has drawn at once is not
// held: a paint of the update region, which takes that region away, or a picture into a target of its own.
// A paint that has shown what was held leaves nothing to make again.
TEST(Painting, AFilterHoldsOnlyTheRepaintsThatItAsksFor) {
  const auto shown = [](Host& host) { return ShownPixel(host.hwnd(), 15, 25); };
  const auto update = [](Host& host) {
    InvalidateRect(host.hwnd(), nullptr, FALSE);
    UpdateWindow(host.hwnd());
  };
  const struct {
    const char* what;
    std::function<COLORREF(Host&, Probe&)> act;  // what the filter does, and the colour that it then sees
    COLORREF seen, shown_after;
  } cases[] = {
      {"a redraw", [&](Host& host, Probe& p) { return p.Redraw(), shown(host); }, kRed, kGreen},
      {"an update", [&](Host& host, Probe&) { return update(host), shown(host); }, kGreen, kGreen},
      {"a redraw and an update", [&](Host& host, Probe& p) { return p.Redraw(), update(host), shown(host); },
       kGreen, kGreen},
      {"a picture",
       [](Host& host, Probe&) {
         const Pixels picture(200, 100, kBlack);
         SendMessageW(host.hwnd(), WM_PRINT, WPARAM(picture.dc), PRF_CLIENT);
         return picture.At(15, 25);
       },
       kGreen, kRed},
  };
  for (const auto& c : cases) {
    Host host({.controls = "<probe name='p' style='red' left='10' top='20' width='30' height='40'/>"},
              Probe::Register);
    host.Pump();
    auto* p = host.Get<Probe>(L"p");
    p->AddMessageFilter();
    int draws = 0;
    Probe::on_call = [&](Probe&, const std::string& handler) { draws += handler == "DrawObject"; };
    COLORREF seen_inside = 0;
    p->on_filter = [&](qxPlugin*, UINT message, BOOL*) {
      if (message == WM_APP) {
        p->put_style(L"green");
        seen_inside = c.act(host, *p);
      }
      return 0;
    };
    host.Send(WM_APP);
    EXPECT_EQ(seen_inside, c.seen) << c.what;
    EXPECT_EQ(draws, 1) << c.what;
    EXPECT_EQ(shown(host), c.shown_after) << c.what;
    EXPECT_TRUE(host.Pump());
    EXPECT_EQ(draws, 1) << c.what;
    Probe::on_call = {};
  }
}

// A second window of the same skin, beside the host's.
class OtherWindow {
 public:
  explicit OtherWindow(Host& host)
      : hwnd(CreateWindowW(L"qxtest", L"", WS_POPUP | WS_VISIBLE, 300, 20, 10, 10, nullptr, nullptr, nullptr,
                           nullptr)) {
    EXPECT_TRUE(host.manager()->qxAttach(hwnd, L"w"));
  }
  ~OtherWindow() { DestroyWindow(hwnd); }

  const HWND hwnd;
};

// A plug-in may take a picture in every draw: of its own window, or of another whose plug-in pictures the
// first. The picture inside a paint is drawn, and one asked for inside that picture draws nothing: the
// target that it was for is gone by the time the paint could come back to it.
TEST(Painting, APictureTakenInEveryDrawIsDrawnOnlyOneDeep) {
  const std::pair<const char*, std::function<void(HWND own, HWND other, HDC)>> cases[] = {
      {"PrintWindow", [](HWND own, HWND, HDC dc) { PrintWindow(own, dc, 0); }},
      {"WM_PRINT", [](HWND own, HWND, HDC dc) { SendMessageW(own, WM_PRINT, WPARAM(dc), PRF_CLIENT); }},
      {"the other window", [](HWND, HWND other, HDC dc) { PrintWindow(other, dc, 0); }},
  };
  for (const auto& [name, take] : cases) {
    Host host({.controls = "<probe name='p' style='red' left='10' top='20' width='30' height='40'/>"},
              Probe::Register);
    const OtherWindow other(host);
    host.Pump();
    int depth = 0, deepest = 0;
    std::string pictures;  // as each is finished: its depth, and whether it shows the window or nothing
    Probe::on_call = [&](Probe& p, const std::string& handler) {
      if (handler != "DrawObject") return;
      deepest = std::max(deepest, ++depth);
      Pixels picture(200, 100, kBlack);
      take(p.get_hwnd(), p.get_hwnd() == host.hwnd() ? other.hwnd : host.hwnd(), picture.dc);
      const bool window = picture.BoundsOf(kRed) == RECT{10, 20, 40, 60} && picture.At(100, 50) == kWhite;
      const bool nothing = picture.BoundsOf(kBlack) == picture.area;
      pictures += (pictures.empty() ? "" : " ") + std::to_string(depth--);
      pictures += window ? ":window" : nothing ? ":nothing" : ":other";
    };
    const Pixels shown = host.Paint();
    EXPECT_EQ(deepest, 2) << name;
    EXPECT_EQ(pictures, "2:nothing 1:window") << name;
    EXPECT_EQ(shown.BoundsOf(kRed), (RECT{10, 20, 40, 60})) << name;
    EXPECT_EQ(shown.At(100, 50), kWhite) << name;

    // And so on the screen, for both windows.
    for (const HWND hwnd : {host.hwnd(), other.hwnd}) InvalidateRect(hwnd, nullptr, FALSE);
    deepest = 0;
    EXPECT_TRUE(host.Pump()) << name;
    EXPECT_EQ(deepest, 2) << name;
    for (const HWND hwnd : {host.hwnd(), other.hwnd}) {
      EXPECT_EQ(ShownPixel(hwnd, 15, 25), kRed) << name;
      EXPECT_EQ(ShownPixel(hwnd, 100, 50), kWhite) << name;
    }
    Probe::on_call = {};
  }
}

// A repaint of another window asked for inside a paint is drawn at once; one asked for inside a picture,
// which is already a paint inside a paint, is drawn when the queue comes to it.
TEST(Painting, AnotherWindowRepaintedInsideAPaintIsDrawnAtOnceOrOneDeeperLater) {
  Host host({.controls = "<probe name='p' style='red' left='10' top='20' width='30' height='40'/>"},
            Probe::Register);
  const OtherWindow other(host);
  host.Pump();
  qxPlugin* other_probe = host.manager()->qxGetWindow(other.hwnd)->GetPluginByName(L"p");
  int depth = 0;
  std::vector<COLORREF> shown;
  Probe::on_call = [&](Probe& p, const std::string& handler) {
    if (handler != "DrawObject" || p.get_hwnd() != host.hwnd()) return;
    const int level = ++depth;
    other_probe->put_style(level == 1 ? L"green" : L"blue");
    RedrawWindow(other.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    shown.push_back(ShownPixel(other.hwnd, 15, 25));
    if (level == 1) PrintWindow(host.hwnd(), Pixels(200, 100).dc, 0);
    --depth;
  };
  host.Paint();
  Probe::on_call = {};
  EXPECT_EQ(shown, (std::vector{kGreen, kGreen}));
  EXPECT_TRUE(host.Pump());
  EXPECT_EQ(ShownPixel(other.hwnd, 15, 25), kBlue);
}

// As the edit control has it: the EDIT draws its background only when it paints.
WNDPROC g_edit_procedure = nullptr;
LRESULT CALLBACK PaintOnlyEdit(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return message == WM_ERASEBKGND ? 1 : CallWindowProcW(g_edit_procedure, hwnd, message, wparam, lparam);
}

// Containers show, hide and move hosted windows as they arrange, at every paint. The window settles its
// own update region, but a child that the paint has shown still paints itself.
TEST(Painting, NativeChildrenThatThePaintShowsAndHidesAskForNoMore) {
  // A window of another colour than the EDIT's, which would show where the EDIT had not painted.
  Host host({.controls = "<probe name='p'/>", .window = "width='200' height='100' style='red'"},
            Probe::Register);
  const auto child = [&](const wchar_t* type, int x) {
    return CreateWindowW(type, L"", WS_CHILD, x, 10, 30, 20, host.hwnd(), nullptr, nullptr, nullptr);
  };
  const HWND toggled = child(L"STATIC", 10), shown = child(L"EDIT", 60);
  g_edit_procedure =
      reinterpret_cast<WNDPROC>(SetWindowLongW(shown, GWL_WNDPROC, reinterpret_cast<LONG>(&PaintOnlyEdit)));
  host.Pump();
  int paints = 0;
  Probe::on_call = [&](Probe&, const std::string& handler) {
    if (handler != "DrawObject") return;
    ++paints;
    ShowWindow(toggled, SW_SHOW);
    ShowWindow(toggled, SW_HIDE);
    ShowWindow(shown, SW_SHOWNA);
  };
  InvalidateRect(host.hwnd(), nullptr, FALSE);
  EXPECT_TRUE(host.Pump());
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(ShownPixel(host.hwnd(), 75, 20), GetSysColor(COLOR_WINDOW));
}

}  // namespace
}  // namespace qxtest
