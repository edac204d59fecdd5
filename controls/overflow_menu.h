#pragma once

#include "core/support/handles.h"
#include "core/support/text.h"

namespace qx {

Name MenuItemText(HMENU menu, int position);

// A popup menu with an entry for each of the menu's items from `first` on, over a copy of that item's
// sub-menu. Null if there is no such menu.
UniqueMenu BuildOverflowMenu(HMENU menu, int first);

}  // namespace qx
