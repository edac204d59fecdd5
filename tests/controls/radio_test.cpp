/*
 * Checks which controls a radio button unchecks when it is clicked or set from code. The skin puts
 * near misses around the group: another group id, a checkbox, a probe that only claims the type,
 * and a radio of the same group under another parent. Checked lists whatever is still on after
 * each action.
 */
#include "tests/support/probe.h"

namespace qxtest {
namespace {

constexpr char kRadios[] = R"(
  <radio name='a' style='states' groupid='1' width='20' height='20'/>
  <radio name='b' style='states' groupid='1' left='20' width='20' height='20'/>
  <radio name='other' groupid='2'/>
  <checkbox name='box'/>
  <probe name='impostor'/>
  <static name='panel'><radio name='nephew' groupid='1'/></static>)";

std::string Checked(Host& host) {
  std::string names;
  for (const wchar_t* name : {L"a", L"b", L"other", L"box", L"impostor", L"nephew"}) {
    qxPlugin* plugin = host.Get(name);
    if (plugin && plugin->get_state() & qxStateCheckedGroup) names += Utf8(name) + ' ';
  }
  return names;
}

TEST(Radio, AClickUnchecksOnlyItsOwnGroup) {
  Host host({.controls = kRadios,
             .script = "function w_b_RadioClick(b, on) { host.log(on + ':' + $('a').checked); }"},
            Probe::Register);
  host.Get(L"impostor")->SetType(L"radio");
  // put_state checks each one without touching its group, which put_checked would reset.
  for (const wchar_t* name : {L"a", L"other", L"box", L"impostor", L"nephew"})
    host.Get(name)->put_state(qxStateChecked);

  host.Click(30, 10);
  EXPECT_EQ(host.TakeEvents(), "b.RadioClick(1,0)");
  EXPECT_EQ(host.TakeLog(), "1:false");
  EXPECT_EQ(Checked(host), "b other box impostor nephew ");
  EXPECT_EQ(host.Pixel(10, 10), StateColor(qxStateNormal));
  EXPECT_EQ(host.Pixel(30, 10), StateColor(qxStateCheckedFocus));

  // The key raises no event, and a second click turns a checked radio off again.
  host.Key(VK_SPACE);
  host.Click(30, 10);
  EXPECT_EQ(host.TakeEvents(), "b.RadioClick(0,0)");
  EXPECT_EQ(Checked(host), "other box impostor nephew ");
}

TEST(Radio, APutResetsTheGroupSilently) {
  Host host({.controls = kRadios}, Probe::Register);
  // Joining a group does not reset it, so b and other stay on together. Putting false on a, which
  // is already off, still clears both of them.
  const std::pair<const char*, const char*> steps[] = {
      {"$('a').checked = true", "a "},
      {"$('b').checked = $('other').checked = true", "b other "},
      {"$('other').groupid = 1", "b other "},
      {"$('a').checked = false", ""}};
  for (const auto& [code, expected] : steps) {
    host.Eval(code);
    EXPECT_EQ(Checked(host), expected) << code;
  }
  EXPECT_EQ(host.TakeEvents(), "");

  auto* orphan = static_cast<qxRadio*>(host.manager()->qxCreatePlugin(L"radio"));
  // A radio without a parent has no group to look through and stays unchecked.
  orphan->put_checked(TRUE);
  EXPECT_FALSE(orphan->get_checked());
}

TEST(Radio, MayBeEndedByItsOwnEvent) {
  for (const Ending how : kEndings) {
    Host host({.controls = kRadios}, Probe::Register);
    host.Eval("$('b').checked = true");
    host.on_event = [&](qxPlugin*, const qxEventParam& event) {
      if (event.id == qxEventRadioClick) host.End(how, L"a");
    };
    host.Click(10, 10);
    EXPECT_EQ(host.TakeEvents(), "a.RadioClick(1,0)");
    // The event comes after b was unchecked, so with a removed nothing is left on.
    if (how == Ending::kRemove) {
      EXPECT_EQ(Checked(host), "");
      EXPECT_EQ(host.Pixel(10, 10), kWhite);
    }
  }
}

}  // namespace
}  // namespace qxtest
