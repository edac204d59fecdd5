#include "controls/factory.h"

#include "core/window/window.h"

namespace qx {
namespace {

struct Type {
  std::wstring_view name;
  qxPlugin* (*make)();
};

// clang-format off
constexpr Type kTypes[] = {
    {L"qxwindow", MakeControl<Window>},
    {L"button", MakeButton},
    {L"layout", MakeLayout},
    {L"checkbox", MakeCheckBox},
    {L"hwndobj", MakeHwndObj},
    {L"edit", MakeEdit},
    {L"combobox", MakeComboBox},
    {L"scrollbar", MakeScroll},
    {L"listbox", MakeListBox},
    {L"menubar", MakeMenuBar},
    {L"tabbutton", MakeTabButton},
    {L"static", MakeStatic},
    {L"radio", MakeRadio},
    {L"grouppanel", MakeGroupPanel},
    {L"listboxex", MakeListBoxEx},
    {L"impanelnode", MakePanelNode},
    {L"progress", MakeProgress},
    {L"slider", MakeSlider},
    {L"splitter", MakeSplitter},
};
// clang-format on

}  // namespace

qxPlugin* CreateBuiltIn(std::wstring_view type) {
  for (const Type& known : kTypes) {
    if (known.name == type) return known.make();
  }
  return nullptr;
}

}  // namespace qx
