#include "tests/support/host.h"

namespace qxtest {
namespace {

// The text area is (14, 12, 90, 48).
SkinSource ComboSkin(const std::string& attributes = "font='f'", const std::string& more = {}) {
  return {.controls =
              "<combobox name='c' style='states' text='HH' resid='5' textcolor='RGB(255,0,0)' left='10' "
              "top='10' width='100' height='40' leftborder='4' topborder='2' rightborder='20' "
              "bottomborder='2' " +
              attributes + "/>" + more,
          .script = "function w_c_ComboList(c) { host.log(c.name); }",
          .resources = "<vkfont><font name='f' height='20' weight='700' fontface='Tahoma'/></vkfont>"};
}

HWND EditOf(const Host& host) { return host.Get<qxComboBox>(L"c")->GetEditHwnd(); }

TEST(ComboBox, DrawsItsStateAndItsTextInsideTheBorders) {
  Host host(ComboSkin());
  EXPECT_EQ(host.Eval("var c = $('c'); [c.editable, c.resid, c.leftborder, c.topborder, c.rightborder, "
                      "c.bottomborder, c.font, c.textcolor]"),
            "true,5,4,2,20,2,f,255");
  RECT text = host.Paint().BoundsOf(kRed);
  EXPECT_TRUE(text.left >= 14 && text.left < 18 && text.top > 20 && text.bottom < 40);
  host.Eval("$('c').leftborder += 7; $('c').topborder += 6");
  OffsetRect(&text, 7, 3);
  EXPECT_EQ(host.Paint().BoundsOf(kRed), text);
  host.Eval("$('c').font = 'none'");
  EXPECT_EQ(host.Paint().BoundsOf(kRed), RECT{});

  host.Move(11, 11);
  EXPECT_EQ(host.Pixel(11, 11), StateColor(qxStateOver));
  host.Click(11, 11);
  EXPECT_EQ(host.Pixel(11, 11), StateColor(qxStatePress));
  host.Click(150, 80);
  EXPECT_EQ(host.Pixel(11, 11), StateColor(qxStateNormal));
}

TEST(ComboBox, APressEditsOrAsksForTheList) {
  const struct {
    const char* attributes;
    int x;
    bool lists, edits;
  } cases[] = {{"", 13, false, false},
               {"", 14, false, true},
               {"", 89, false, true},
               {"", 90, true, false},
               {"editable='false'", 13, true, false},
               {"editable='false'", 50, true, false}};
  for (const auto& [attributes, x, lists, edits] : cases) {
    SCOPED_TRACE(x);
    Host host(ComboSkin(attributes));
    host.Click(x, 20);
    EXPECT_EQ(host.TakeEvents() + host.TakeLog(), lists ? "c.ComboList(0,0)c" : "");
    EXPECT_EQ(EditOf(host) != nullptr, edits);
  }
}

TEST(ComboBox, TakesTheWholeTypedTextWhenTheFocusGoes) {
  Host host(ComboSkin("font='f'", "<edit name='e' top='60' width='50' height='20'/>"));
  host.Eval("$('e').focus = true");
  host.Click(50, 20);
  const HWND edit = EditOf(host);
  ASSERT_EQ(GetFocus(), edit);
  EXPECT_EQ(GetDlgCtrlID(edit), 5);
  EXPECT_EQ(PlaceOf(edit).top, 20);
  EXPECT_EQ(PlaceOf(edit).bottom, 40);

  host.Eval("resManager.qxGetResObj('f', 2).height = 9; resManager.qxGetResObj('f', 2).CreateFont()");
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_EQ(font.lfHeight, 20);

  for (int i = 0; i < 300; ++i) SendMessageW(edit, WM_CHAR, 'x', 1);
  EXPECT_EQ(host.Eval("$('c').text"), "HH");
  RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const RECT place = PlaceOf(edit);
  const int width = place.right - place.left, height = place.bottom - place.top;
  const Pixels shown(width, height);
  const HDC screen = GetWindowDC(edit);
  BitBlt(shown.dc, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  ReleaseDC(edit, screen);
  EXPECT_NE(shown.BoundsOf(kRed), RECT{}) << "the EDIT writes in the text colour";
  host.Click(150, 80);
  EXPECT_EQ(host.Eval("$('c').text"), std::string(300, 'x'));
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(EditOf(host), edit);
  EXPECT_EQ(host.TakeEvents(), "");
}

// Edits, and ends the control at the EDIT's notification of that number. False if there are fewer.
bool EndAtNotification(Ending ending, int number) {
  Host host(ComboSkin());
  int heard = 0;
  host.on_message = [&](UINT message, WPARAM, LPARAM) {
    if ((message == WM_PARENTNOTIFY || message == WM_COMMAND) && heard++ == number) host.End(ending, L"c");
    return std::nullopt;
  };
  host.Click(50, 20);
  SendMessageW(GetFocus(), WM_CHAR, 'x', 1);
  SetFocus(host.hwnd());
  EXPECT_EQ(GetWindow(host.hwnd(), GW_CHILD), nullptr) << number;
  return heard > number;
}

TEST(ComboBox, MayEndAtAnyPointOfAnEdit) {
  for (const Ending ending : kEndings) {
    int number = 0;
    while (EndAtNotification(ending, number)) ++number;
    EXPECT_GE(number, 5) << "the EDIT is made, focused, typed in, left and destroyed";

    Host host(ComboSkin());
    host.Click(50, 20);
    host.End(ending, L"c");
    EXPECT_EQ(GetWindow(host.hwnd(), GW_CHILD), nullptr);
  }
}

}  // namespace
}  // namespace qxtest
