// All of qxlib's public interface.
#pragma once

#include "qx/controls/button.h"
#include "qx/controls/check_box.h"
#include "qx/controls/combo_box.h"
#include "qx/controls/edit.h"
#include "qx/controls/group_panel.h"
#include "qx/controls/hwnd_obj.h"
#include "qx/controls/layout.h"
#include "qx/controls/menu_bar.h"
#include "qx/controls/panel_node.h"
#include "qx/controls/progress.h"
#include "qx/controls/radio.h"
#include "qx/controls/splitter.h"
#include "qx/controls/static.h"
#include "qx/controls/tab_button.h"
#include "qx/exports.h"
