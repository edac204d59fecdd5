#include "tests/support/host.h"

namespace qxtest {
namespace {

// What a user does, through the system's queue of input: not sent to any window in particular.
void ClickAt(Host& host, int x, int y) {
  host.PlaceCursor(x, y);
  INPUT clicks[2] = {};
  for (INPUT& click : clicks) click.type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, clicks, sizeof(INPUT));
}

void Type(const std::string& letters) {
  for (const char letter : letters) {
    INPUT keys[2] = {};
    for (INPUT& key : keys) {
      key.type = INPUT_KEYBOARD;
      key.ki.wVk = std::toupper(letter);
    }
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
  }
}

// Runs the queue as a program's loop does, until `done`. False after some seconds.
bool RunUntil(const std::function<bool()>& done) {
  for (const DWORD start = GetTickCount(); GetTickCount() - start < 10000;) {
    for (MSG message; TakeMessage(message);) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (done()) return true;
    Sleep(10);
  }
  return false;
}

TEST(Typing, GoesIntoTheEditAndTheComboBox) {
  Host host({.controls = "<edit name='e' style='states' text='ab' width='100' height='30' leftborder='3' "
                         "topborder='4' rightborder='20' bottomborder='5'/>"
                         "<combobox name='c' style='states' text='cd' top='40' width='100' height='30' "
                         "leftborder='4' topborder='2' rightborder='20' bottomborder='2'/>"});
  SetForegroundWindow(host.hwnd());
  ClickAt(host, 50, 15);
  Type("xy");
  const auto text_is = [&](const char* name, const std::string& text) {
    return [&host, name, text] { return Utf8(host.Get(Wide(name).c_str())->get_text()) == text; };
  };
  EXPECT_TRUE(RunUntil(text_is("e", "abxy"))) << host.Eval("$('e').text");

  ClickAt(host, 50, 55);
  auto* combo = host.Get<qxComboBox>(L"c");
  ASSERT_TRUE(RunUntil([&] { return combo->GetEditHwnd() && GetFocus() == combo->GetEditHwnd(); }))
      << "no EDIT to type in";
  Type("zz");
  ClickAt(host, 150, 90);
  EXPECT_TRUE(RunUntil(text_is("c", "zz"))) << host.Eval("$('c').text");
  EXPECT_FALSE(IsWindow(combo->GetEditHwnd()));
  EXPECT_EQ(host.Eval("$('e').text"), "abxy");
}

}  // namespace
}  // namespace qxtest
