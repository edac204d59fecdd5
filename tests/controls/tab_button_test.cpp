#include "tests/support/probe.h"

namespace qxtest {
namespace {

// Three tabs, 40 wide, over their pages. Only the first has a close box.
std::string Strip(const std::string& second_tab = "") {
  return R"(
  <tabbutton name='a' style='states' tabpage='pa' selected='true' width='40' height='20' hasclose='true'
             closestyle='states' closebtnx='-12' closebtny='4' closebtnwidth='8' closebtnheight='6'/>
  <tabbutton name='b' style='states' tabpage='pb' left='40' width='40' height='20' )" +
         second_tab + R"(/>
  <tabbutton name='c' style='states' tabpage='pc' left='80' width='40' height='20'/>
  <static name='pa' style='red' top='20' width='120' height='40'/>
  <static name='pb' style='green' top='20' width='120' height='40'/>
  <static name='pc' style='blue' top='20' width='120' height='40'/>)";
}

TEST(TabButton, AReleaseSelectsItAndSwapsThePages) {
  Host host({.controls = Strip(),
             .script = "function w_b_TbbSelected(b, on) { host.log(on + ':' + b.selected); }"});
  EXPECT_EQ(host.Pixel(5, 5), StateColor(qxStateChecked));
  EXPECT_EQ(host.Pixel(5, 30), kRed);

  host.Click(50, 10);
  EXPECT_EQ(host.TakeEvents(), "a.TbbSelected(0,0) b.TbbSelected(1,0)");
  EXPECT_EQ(host.TakeLog(), "1:false");
  EXPECT_EQ(host.Pixel(5, 5), StateColor(qxStateNormal));
  EXPECT_EQ(host.Pixel(50, 5), StateColor(qxStateCheckedOver));
  EXPECT_EQ(host.Pixel(5, 30), kGreen);

  host.Click(50, 10);
  EXPECT_EQ(host.TakeEvents(), "");
  EXPECT_EQ(host.Pixel(50, 5), StateColor(qxStateCheckedPress));

  // It takes no press, and being disabled does not stop it.
  host.Get(L"c")->put_disable(TRUE);
  host.Move(90, 10);
  host.Release();
  EXPECT_EQ(host.Pixel(90, 5), StateColor(qxStateCheckedDisable));
  EXPECT_EQ(host.Pixel(5, 30), kBlue);
}

TEST(TabButton, AnnouncesEachChangeBeforeThePageFollows) {
  Host host({.controls = Strip("selected='true'") + "<probe name='impostor'/>"}, Probe::Register);
  host.Get(L"impostor")->SetType(L"tabbutton");
  const std::pair<const char*, const char*> steps[] = {
      {"$('c').selected = true",
       "a.TbbSelected(0,0) pa.ShowControl(0,0) b.TbbSelected(0,0) pb.ShowControl(0,0) "
       "c.TbbSelected(1,0) pc.ShowControl(1,0)"},
      {"$('c').selected = true",
       "c.TbbSelected(0,0) pc.ShowControl(0,0) c.TbbSelected(1,0) pc.ShowControl(1,0)"},
      {"$('a').selected = false", "a.TbbSelected(0,0)"},
      {"$('c').tabpage = $('pa')", ""},
      {"$('c').selected = false", "c.TbbSelected(0,0) pa.ShowControl(0,0)"}};
  for (const auto& [code, expected] : steps) {
    host.Eval(code);
    EXPECT_EQ(host.TakeEvents(Events::kInput), expected) << code;
  }
}

TEST(TabButton, HasACloseBoxWhileSelected) {
  Host host({.controls = Strip()});
  const RECT box{28, 4, 36, 10};
  host.Move(5, 5);
  EXPECT_EQ(host.Paint().BoundsOf(StateColor(qxStateOver)), box);
  host.Move(28, 4);
  host.Press();
  EXPECT_EQ(host.Paint().BoundsOf(StateColor(qxStatePress)), box);
  EXPECT_EQ(host.Pixel(5, 5), StateColor(qxStateCheckedOver));
  host.Release();
  EXPECT_EQ(host.Pixel(28, 4), StateColor(qxStateNormal));
  host.Click(36, 4);
  host.Get(L"a")->OnMouseLUp(nullptr);
  EXPECT_EQ(host.TakeEvents(), "a.TbbCloseClick(0,0)");

  host.Click(50, 10);
  host.Move(30, 5);
  EXPECT_EQ(host.Pixel(30, 5), StateColor(qxStateOver));
  host.TakeEvents();
  host.Click(30, 5);
  EXPECT_EQ(host.TakeEvents(), "b.TbbSelected(0,0) a.TbbSelected(1,0)");
}

TEST(TabButton, SurvivesHandlersThatRemoveTabsAndPages) {
  const struct {
    const wchar_t *on_event_of, *removed;
    COLORREF page;
  } cases[] = {{L"a", L"a", kGreen}, {L"a", L"pa", kGreen}, {L"a", L"b", kWhite},
               {L"b", L"b", kWhite}, {L"b", L"pb", kWhite}, {L"pb", L"b", kGreen}};
  for (const auto& each : cases) {
    SCOPED_TRACE(Utf8(each.on_event_of) + " removes " + Utf8(each.removed));
    Host host({.controls = Strip()});
    host.on_event = [&](qxPlugin* source, const qxEventParam&) {
      if (!wcscmp(source->get_name(), each.on_event_of)) host.window()->RemovePlugin(each.removed);
    };
    host.Get<qxTabButton>(L"b")->put_selected(TRUE);
    EXPECT_EQ(host.Get(each.removed), nullptr);
    EXPECT_EQ(host.Pixel(5, 30), each.page);
    if (auto* tab = host.Get<qxTabButton>(L"b")) {
      EXPECT_EQ(tab->get_tabpage(), host.Get(L"pb"));
    }
  }
}

}  // namespace
}  // namespace qxtest
