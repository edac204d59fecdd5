#include "tests/support/host.h"

namespace qxtest {
namespace {

constexpr char kBox[] = "<checkbox name='c' style='states' graydisable='true' width='50' height='20'/>";

TEST(CheckBox, ShowsBothSetsOfStatesAndTogglesOnRelease) {
  Host host({.controls = kBox, .script = "function w_c_CkClick(c, on) { host.log(on + ':' + c.checked); }"});
  const struct {
    qxStateMask over, press, released;
    const char *event, *log;
  } clicks[] = {{qxStateOver, qxStatePress, qxStateCheckedFocus, "c.CkClick(1,0)", "1:true"},
                {qxStateCheckedOver, qxStateCheckedPress, qxStateFocus, "c.CkClick(0,0)", "0:false"}};
  for (const auto& click : clicks) {
    host.Move(10, 10);
    EXPECT_EQ(host.Pixel(10, 10), StateColor(click.over));
    host.Press();
    EXPECT_EQ(host.Pixel(10, 10), StateColor(click.press));
    host.Release();
    EXPECT_EQ(host.Pixel(10, 10), StateColor(click.released));
    EXPECT_EQ(host.TakeEvents(), click.event);
    EXPECT_EQ(host.TakeLog(), click.log);
    host.Move(100, 50);
  }
}

TEST(CheckBox, KeepsItsFlagThroughAReleaseWithoutAPress) {
  Host host({.controls = kBox});
  host.Eval("$('c').checked = true");
  EXPECT_EQ(host.Pixel(10, 10), StateColor(qxStateChecked));
  host.Move(10, 10);
  host.Press();
  host.Move(100, 50);
  host.Move(10, 10);
  host.Release();
  host.Mouse(WM_LBUTTONDBLCLK);
  host.Release();
  EXPECT_EQ(host.TakeEvents(), "");
  EXPECT_TRUE(host.Get<qxCheckBox>(L"c")->get_checked());
}

TEST(CheckBox, TogglesWithTheSpaceKeyButNotWhileDisabled) {
  Host host({.controls = kBox});
  auto* box = host.Get<qxCheckBox>(L"c");
  box->put_focus(TRUE);
  for (const UINT key : {VK_SPACE, VK_RETURN, VK_SPACE, VK_SPACE}) host.Key(key);
  EXPECT_EQ(host.TakeEvents(), "c.CkClick(1,0) c.CkClick(0,0) c.CkClick(1,0)");

  box->put_disable(TRUE);
  host.Key(VK_SPACE);
  host.Click(10, 10);
  EXPECT_EQ(host.TakeEvents(), "");
  EXPECT_EQ(host.Pixel(10, 10), StateColor(qxStateCheckedDisable));

  box->put_checked(FALSE);
  const COLORREF gray = host.Pixel(10, 10);
  EXPECT_EQ(gray, RGB(GetRValue(gray), GetRValue(gray), GetRValue(gray)));
}

// Called directly, so that the window has no hold on the box.
TEST(CheckBox, MayBeRemovedByItsOwnEvent) {
  Host host({.controls = kBox});
  host.on_event = [&](qxPlugin*, const qxEventParam&) { host.window()->RemovePlugin(L"c"); };
  host.Get(L"c")->OnMouseLDown(nullptr);
  host.Get(L"c")->OnMouseLUp(nullptr);
  EXPECT_EQ(host.TakeEvents(), "c.CkClick(1,0)");
  EXPECT_EQ(host.Pixel(10, 10), kWhite);
}

}  // namespace
}  // namespace qxtest
