// What holds for every control that draws itself.
#include "tests/support/host.h"

namespace qxtest {
namespace {

// An edit control hands on its mouse messages without a point, which lies in nothing.
TEST(DrawnControls, TakeInputWithoutAPoint) {
  const std::pair<const char*, const char*> cases[] = {
      {"<button name='x'/>", "x.BtnClick(0,0) x.BtnDbClick(0,0)"},
      {"<checkbox name='x'/>", "x.CkClick(1,0)"},
      {"<radio name='x'/>", "x.RadioClick(1,0)"},
      {"<tabbutton name='x' hasclose='true' closebtnwidth='9' closebtnheight='9'/>", "x.TbbSelected(1,0)"},
      {"<static name='x'/>", ""},
      {"<progress name='x'/>", ""},
      {"<slider name='x' maxpos='10' thumbwidth='4' thumbheight='4' width='50' height='10'/>", ""},
      {"<scrollbar name='x' maxpos='10' page='2' arrowheight='5' width='10' height='50'/>", "x.VScroll(7,1)"},
      {"<listbox name='x' itemheight='10' width='50' height='50'/>", ""}};
  for (const auto& [element, events] : cases) {
    Host host({.controls = element});
    qxPlugin* x = host.Get(L"x");
    if (!wcscmp(x->GetType(), L"listbox")) static_cast<qxListBox*>(x)->InsertItem(-1, L"item");
    x->OnMouseIn(nullptr);
    x->OnMouseMove(nullptr);
    x->OnMouseLDown(nullptr);
    x->OnMouseMove(nullptr);
    x->OnMouseLUp(nullptr);
    x->OnMouseDbClick(nullptr);
    x->OnMouseLUp(nullptr);
    x->OnMouseRDown(nullptr);
    x->OnMouseRUp(nullptr);
    x->OnMouseHover(nullptr);
    x->OnMouseWheel(0, -WHEEL_DELTA, nullptr);
    x->OnMouseLeave(nullptr);
    EXPECT_EQ(host.TakeEvents(), events) << element;
  }
}

// Sets each property from the script, in turn, and reads them all back.
std::string PutAndGet(Host& host, const std::string& names, const std::string& values) {
  return host.Eval("var o = $('x'), n = [" + names + "], v = [" + values +
                   "], r = []; for (var i in n) o[n[i]] = v[i]; for (var i in n) r.push(o[n[i]]); r.join()");
}

template <class Button>
std::string IconAndMargins(Host& host) {
  auto* button = host.Get<Button>(L"x");
  std::string fields;
  for (const int value : {button->get_iconx(), button->get_icony(), button->get_iconwidth(),
                          button->get_iconheight(), button->get_fixleft(), button->get_fixright()})
    fields += std::to_string(value) + ' ';
  return fields;
}

TEST(DrawnControls, ScriptPropertiesReachTheirOwnFields) {
  const std::pair<const char*, std::string (*)(Host&)> buttons[] = {
      {"button", IconAndMargins<qxButton>},
      {"checkbox", IconAndMargins<qxCheckBox>},
      {"radio", IconAndMargins<qxRadio>},
      {"tabbutton", IconAndMargins<qxTabButton>}};
  for (const auto& [type, fields] : buttons) {
    Host host({.controls = "<" + std::string(type) + " name='x'/>"});
    EXPECT_EQ(PutAndGet(host, "'iconx','icony','iconwidth','iconheight','fixleft','fixright'", "1,2,3,4,5,6"),
              "1,2,3,4,5,6")
        << type;
    EXPECT_EQ(fields(host), "1 2 3 4 5 6 ") << type;
  }

  const struct {
    const char *element, *names, *values;
  } others[] = {
      {"<progress name='x'/>",
       "'position','leftborder','topborder','rightborder','bottomborder','progressstyle'", "2.5,3,4,5,6,'p'"},
      {"<slider name='x' width='100'/>", "'thumbwidth','thumbheight','maxpos','pos','forestyle'",
       "2,3,50,4,'f'"},
      {"<scrollbar name='x'/>",
       "'maxpos','page','pos','arrowheight','step','upstyle','downstyle','thumbstyle'",
       "50,5,4,3,2,'u','d','t'"}};
  for (const auto& [element, names, values] : others) {
    Host host({.controls = element});
    std::string unquoted = values;
    std::erase(unquoted, '\'');
    EXPECT_EQ(PutAndGet(host, names, values), unquoted) << element;
  }
}

}  // namespace
}  // namespace qxtest
