// The script's side of events: their names, and the calls of their functions.
#pragma once

#include <forward_list>
#include <string>

#include "core/support/handles.h"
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

// How many event deliveries may be under way on one thread, each inside the handler of the one before. A
// handler that raises its own event again would otherwise recurse until the stack overflows and takes the
// host's process with it. Through the script a level costs about 4 KB of stack, so this many stay far from
// a 1 MB stack even with a plug-in's or a host's own frames in each level, and far above the few levels
// that real skins nest.
constexpr int kMaxEventNesting = 32;

// Held while an event's handler runs (an ancestor's filter, the script or the host), so that the events
// which that handler raises count as nested in it. The counts are each thread's, as a stack is: a handler
// that waits on one thread, in a message box say, is no reason to drop what another raises. Handlers that
// send each other's windows messages across threads nest on both stacks, and each stack counts its own.
class EventNesting : Scoped {
 public:
  EventNesting();
  ~EventNesting();
};

// How many handlers of events are running on this thread, each inside the one before.
int HandlersRunning();

// Held from where an event is raised until it has been delivered, and deciding whether it is. The bound
// alone limits depth, not breadth: a handler that raises its event twice has each level deliver two more,
// some 2^32 deliveries before the host gets its call back. So once one has been dropped for its depth,
// every event raised after it on the same thread is dropped too, until that thread's outermost has been
// delivered. A runaway cascade then costs a delivery or two for each level, and the next event is heard
// again.
class RaisedEvent : Scoped {
 public:
  RaisedEvent();
  ~RaisedEvent();
  // Then no filter, script or host is to hear of it.
  bool dropped() const { return dropped_; }

 private:
  bool dropped_;
};

// Raises an event that only the script hears of, OnCreate, with no values: it may be dropped as any other
// event, and then its function is never called.
void RaiseScriptEvent(qxPlugin& window, qxPlugin& source, const qxEventInfo& event);

// Calls the function <window>_<source>_<event>, if the script has one, for an event that is being
// delivered.
void FireScriptEvent(qxPlugin& window, qxPlugin& source, const qxEventInfo& event, WPARAM value1,
                     LPARAM value2);

}  // namespace qx
