#include "core/plugin/events.h"

#include <cwchar>
#include <iterator>

#include "core/automation/invoke.h"
#include "core/support/text.h"
#include "core/support/thread_slot.h"
#include "core/window_manager.h"

namespace qx {
namespace {

// Each thread's, as the stack that they guard is.
const ThreadSlot<int> g_nesting;
// The events being delivered on this thread, and kDropping once one has been dropped since none was.
const ThreadSlot<int> g_raised;
constexpr int kDropping = 1 << 30;

constexpr const qxVarType* kInt = &kTypeCode<qxVarInt>;

constexpr qxEventInfo kCommonEvents[] = {
    {qxEventShowControl, L"ShowControl", &kTypeCode<qxVarBool>, nullptr},
    {qxEventMouseIn, L"MouseIn", kInt, kInt},
    {qxEventMouseLeave, L"MouseLeave", kInt, kInt},
    {qxEventMouseLDown, L"MouseLDown", kInt, kInt},
    {qxEventMouseLUp, L"MouseLUp", kInt, kInt},
    {qxEventMouseRDown, L"MouseRDown", kInt, kInt},
    {qxEventMouseRUp, L"MouseRUp", kInt, kInt},
    {qxEventMouseHover, L"MouseHover", kInt, kInt},
    {qxEventMouseDbClick, L"MouseDbClick", kInt, kInt},
    {qxEventKillFocus, L"KillFocus", &kTypeCode<qxVarObject>, nullptr},
    {qxEventSetFocus, L"SetFocus", nullptr, nullptr},
};

// The argument borrows what it points to: an object from the event, a text from `storage`.
VARIANT EventArgument(qxVarType type, LONG value, UniqueBstr& storage) {
  VARIANT argument{};
  argument.vt = type;
  argument.lVal = value;
  if (type == qxVarBool) {
    // A number, not a boolean: scripts compare it with 1.
    argument.vt = VT_I4;
    argument.lVal = value != 0;
  } else if (type == qxVarText) {
    storage.reset(SysAllocString(reinterpret_cast<const wchar_t*>(value)));
    argument.vt = VT_BSTR;
    argument.bstrVal = storage.get();
  }
  return argument;
}

}  // namespace

int HandlersRunning() { return g_nesting.get(); }

EventNesting::EventNesting() { g_nesting.set(g_nesting.get() + 1); }

EventNesting::~EventNesting() { g_nesting.set(g_nesting.get() - 1); }

RaisedEvent::RaisedEvent() {
  const int raised = g_raised.get();
  dropped_ = (raised & kDropping) || g_nesting.get() >= kMaxEventNesting;
  g_raised.set((raised + 1) | (dropped_ ? kDropping : 0));
}

// Dropping ends with the thread's outermost event. A message loop that a handler runs meanwhile on the
// same thread, a host's modal dialog say, hears nothing until then; other threads hear as usual.
RaisedEvent::~RaisedEvent() {
  const int raised = g_raised.get() - 1;
  g_raised.set(raised == kDropping ? 0 : raised);
}

void RaiseScriptEvent(qxPlugin& window, qxPlugin& source, const qxEventInfo& event) {
  const RaisedEvent raised;
  if (!raised.dropped()) FireScriptEvent(window, source, event, 0, 0);
}

bool EventTable::Register(const qxEventInfo& event) {
  if (IsEmpty(event.name) || FindEvent(event.id)) return false;
  registered_.push_front({Name(event.name).c_str(), event});
  registered_.front().info.name = registered_.front().name.c_str();
  return true;
}

const qxEventInfo* EventTable::FindEvent(qxEventId id) const {
  for (const qxEventInfo& event : kCommonEvents) {
    if (event.id == id) return &event;
  }
  for (const Registered& event : registered_) {
    if (event.info.id == id) return &event.info;
  }
  return nullptr;
}

void FireScriptEvent(qxPlugin& window, qxPlugin& source, const qxEventInfo& event, WPARAM value1,
                     LPARAM value2) {
  WindowManager* manager = WindowManager::Current();
  if (!manager || !manager->has_script()) return;

  wchar_t function[3 * qxNameCapacity] = {};
  _snwprintf(function, std::size(function) - 1, L"%s_%s_%s", window.get_name(), source.get_name(),
             event.name);
  UniqueBstr texts[2];
  VARIANT arguments[] = {EventArgument(GetTypeCode(event.type2), value2, texts[1]),
                         EventArgument(GetTypeCode(event.type1), value1, texts[0]),
                         {}};
  arguments[2].vt = VT_DISPATCH;
  arguments[2].pdispVal = &source;
  const EventNesting nesting;
  manager->qxCallScript(function, std::size(arguments), arguments);
}

}  // namespace qx
