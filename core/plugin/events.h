// The script's side of events: their names, and the calls of their functions.
#pragma once

#include <forward_list>
#include <string>

#include "qx/plugin.h"

namespace qx {

struct qxEventInfo {
  qxEventId id;
  const wchar_t* name;
  const qxVarType* type1;
  const qxVarType* type2;
};

// The events that one plug-in has a script name for: the common ones, and those it registered.
class EventTable {
 public:
  // Refuses an empty name, and an id that has a name already.
  bool Register(const qxEventInfo& event);
  const qxEventInfo* FindEvent(qxEventId id) const;

 private:
  struct Registered {
    std::wstring name;
    qxEventInfo info;
  };
  std::forward_list<Registered> registered_;
};

// Calls the function <window>_<source>_<event>, if the script has one.
void FireScriptEvent(qxPlugin& window, qxPlugin& source, const qxEventInfo& event, WPARAM value1,
                     LPARAM value2);

}  // namespace qx
