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
    {L"checkbox", MakeCheckBox},
    {L"grouppanel", MakeGroupPanel},
    {L"impanelnode", MakePanelNode},
    {L"layout", MakeLayout},
    {L"progress", MakeProgress},
    {L"radio", MakeRadio},
    {L"splitter", MakeSplitter},
    {L"static", MakeStatic},
    {L"tabbutton", MakeTabButton},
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
