// Finding resources in the current skin. Nobody keeps what is found: a skin change, or a script, may end
// it at the next event.
#pragma once

#include "qx/resources.h"

namespace qx {

// Null without a window manager or a skin.
qxResManager* CurrentResources();

inline qxResBase* LookUp(const wchar_t* name, qxResType type) {
  qxResManager* resources = CurrentResources();
  return resources ? resources->qxGetResObj(name, type) : nullptr;
}

template <class Resource>
Resource* LookUp(const wchar_t* name) {
  return static_cast<Resource*>(LookUp(name, Resource::kType));
}

}  // namespace qx
