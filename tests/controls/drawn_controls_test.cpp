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

}  // namespace
}  // namespace qxtest
