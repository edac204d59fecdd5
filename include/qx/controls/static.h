// The "static" control.
#pragma once

#include "qx/plugin.h"

// A label or a backdrop: every style of its group is drawn, whatever the state.
class qxStatic : public qxPlugin {
 protected:
  ~qxStatic() = default;
};
