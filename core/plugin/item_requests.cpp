// What the item passes on: events up the tree, and requests to the window or the manager.
#include "core/plugin/item.h"
#include "core/resource_lookup.h"
#include "core/support/guarded.h"
#include "core/support/lock.h"
#include "core/support/thread_slot.h"
#include "core/window/window.h"
#include "core/window_manager.h"

namespace qx {

BOOL qxItemBase::RegisterEvent(qxEventId id, const wchar_t* name, const qxVarType* type1,
                               const qxVarType* type2) {
  return Guarded([&] { return events_.Register({id, name, type1, type2}); });
}

namespace {

// The plug-in that FireEvent is passing an event on to, on this thread. Its own FireEvent carries the
// event on without taking it for a new one. Should another event be raised between, by a stranger's
// FireEvent, that one takes the mark away, and this one can then only be dropped early.
const ThreadSlot<qxPlugin*> g_passed_to;

bool TakePassedMark(const qxPlugin& plugin) {
  const bool passed_on = g_passed_to.get() == &plugin;
  g_passed_to.set(nullptr);
  return passed_on;
}

}  // namespace

// An event that is under way goes on if a handler ends its source, so that the host still hears of the
// click that closed a tab. It stops when a plug-in that is yet to carry it has ended; but once it has
// reached the root, the host hears of it even if the script detached the window. One that is dropped
// where it was raised goes nowhere: no filter, script or host hears of it.
LRESULT qxItemBase::FireEvent(qxPlugin* source, qxEventId id, WPARAM value1, LPARAM value2) {
  const bool passed_on = TakePassedMark(plugin_);
  if (ended()) return 0;
  if (passed_on) return CarryEvent(source, id, value1, value2);
  const RaisedEvent event;
  return event.dropped() ? 0 : CarryEvent(source, id, value1, value2);
}

LRESULT qxItemBase::CarryEvent(qxPlugin* source, qxEventId id, WPARAM value1, LPARAM value2) {
  const Pin pin(this);
  const PluginPin source_pin(source);

  if (qxPlugin* parent = parent_) {
    const PluginPin parent_pin(parent);
    BOOL proceed = TRUE;
    {
      const EventNesting nesting;
      parent->FilterMessage(source, hwnd_, id, value1, value2, &proceed);
    }
    g_passed_to.set(parent);
    const LRESULT result = parent->FireEvent(source, id, value1, value2);
    // A plug-in's own FireEvent need not pass the event on to its item, which then never took the mark.
    g_passed_to.set(nullptr);
    return result;
  }

  const qxEventInfo* event = HasEnded(source) ? nullptr : ItemOf(source)->events_.FindEvent(id);
  WindowManager* manager = WindowManager::Current();
  if (qxPlugin* window = event && manager ? manager->qxGetWindow(hwnd_) : nullptr) {
    FireScriptEvent(*window, *source, *event, value1, value2);
  }
  qxEventParam param{id, value1, value2};
  const EventNesting nesting;
  return SendMessageW(hwnd_, WM_PLUGINEVENT, reinterpret_cast<WPARAM>(source),
                      reinterpret_cast<LPARAM>(&param));
}

Window* qxItemBase::window() const { return ended() ? nullptr : WindowManager::WindowOf(hwnd_); }

void qxItemBase::put_focus(BOOL focus) {
  SetFocusFlag(focus);
  Window* owner = window();
  if (owner && (focus || owner->GetFocusPlugin() == &plugin_))
    owner->SetFocusPlugin(focus ? &plugin_ : nullptr);
}

qxPlugin* qxItemBase::GetPluginByName(const wchar_t* name) {
  Window* owner = window();
  return owner ? owner->plugins().Find(name) : nullptr;
}

void qxItemBase::Redraw() {
  const DWORD thread = GetWindowThreadProcessId(hwnd_, nullptr);
  if (!thread || !get_visible()) return;
  if (thread != GetCurrentThreadId()) {
    InvalidateRect(hwnd_, nullptr, TRUE);
  } else if (Window* owner = window()) {
    owner->Paint(ClientDc(hwnd_).get());
  }
}

void qxItemBase::AddMessageFilter() {
  const qxAutoLock lock;
  if (Window* owner = window()) Guarded([&] { owner->router().AddFilterPlugin(plugin_); });
}

qxPlugin* qxItemBase::SetCapture() {
  Window* owner = window();
  return owner ? owner->router().SetCapturePlugin(plugin_) : nullptr;
}

void qxItemBase::ReleaseCapture() {
  if (Window* owner = window()) owner->router().ReleaseCapturePlugin();
}

UINT_PTR qxItemBase::SetTimer(UINT_PTR id, UINT milliseconds) {
  Window* owner = window();
  return owner ? Guarded([&] { return owner->router().SetPluginTimer(plugin_, id, milliseconds); }) : 0;
}

BOOL qxItemBase::KillTimer(UINT_PTR id) {
  Window* owner = window();
  return owner && owner->router().KillPluginTimer(id);
}

qxResBase* qxItemBase::GetResObj(const wchar_t* name, qxResType type) { return LookUp(name, type); }

qxPlugin* qxItemBase::Clone(qxPlugin* parent, int number) {
  WindowManager* manager = WindowManager::Current();
  return manager ? manager->qxClone(&plugin_, parent, number) : nullptr;
}

}  // namespace qx
