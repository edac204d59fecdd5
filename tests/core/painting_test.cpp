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
