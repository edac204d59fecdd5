// The built-in plug-in types. A new plug-in has no item yet.
#pragma once

#include <string_view>

#include "qx/plugin.h"

namespace qx {

// Null for any other name.
qxPlugin* CreateBuiltIn(std::wstring_view type);

qxPlugin* MakeButton();
qxPlugin* MakeCheckBox();
qxPlugin* MakeComboBox();
qxPlugin* MakeEdit();
qxPlugin* MakeGroupPanel();
qxPlugin* MakeHwndObj();
qxPlugin* MakeLayout();
qxPlugin* MakeListBox();
qxPlugin* MakeListBoxEx();
qxPlugin* MakeMenuBar();
qxPlugin* MakePanelNode();
qxPlugin* MakeProgress();
qxPlugin* MakeRadio();
qxPlugin* MakeScroll();
qxPlugin* MakeSlider();
qxPlugin* MakeSplitter();
qxPlugin* MakeStatic();
qxPlugin* MakeTabButton();

}  // namespace qx
