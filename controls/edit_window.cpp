#include "controls/edit_window.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include "core/support/geometry.h"
#include "core/support/guarded.h"
#include "core/support/lock.h"
#include "core/support/subclass.h"

namespace qx {
namespace {

using UniqueHook = Unique<HHOOK, UnhookWindowsHookEx>;

// What the EDIT keeps for itself, since it may outlive its owner. It goes with the window, or after it,
// when the outermost of the messages that the window was destroyed in returns.
struct EditState {
  WNDPROC original = nullptr;
  int depth = 0;         // of the messages that the window is in
  bool closing = false;  // its owner has let it go, or a host has destroyed it: it goes when it is free
  bool destroyed = false;
  HWND left = nullptr;  // the window that it was moved out of, as that was being destroyed
  bool was_shown = false;
  DWORD thread = GetCurrentThreadId();
  UniqueFont font;
};

// The hook of a thread that has EDITs of ours, and how many.
struct Watch {
  UniqueHook hook;
  UniqueFile thread;  // which has the id, to tell it from a later one
  int edits = 0;
};

// Our EDITs by window, and the threads that have any. Each message looks its EDIT up here, so the table
// lives in memory, under a lock of its own that is held for no call out. A thread touches only its own
// EDITs and its own watch. The table exists only while it has entries, so that loading and unloading the
// library need run no code.
struct Edits {
  std::map<HWND, EditState*> states;
  std::map<DWORD, Watch> watches;
};

constinit Edits* g_edits = nullptr;
constinit SRWLOCK g_edits_lock = SRWLOCK_INIT;

struct EditsLock : ExclusiveLock {
  EditsLock() : ExclusiveLock(g_edits_lock) {}
  ~EditsLock() {
    if (g_edits && g_edits->states.empty() && g_edits->watches.empty())
      delete std::exchange(g_edits, nullptr);
  }
};

EditState* StateOf(HWND hwnd) {
  const EditsLock lock;
  if (!g_edits) return nullptr;
  const auto entry = g_edits->states.find(hwnd);
  return entry == g_edits->states.end() ? nullptr : entry->second;
}

bool OnOwnThread(HWND hwnd) { return GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId(); }

// A host may destroy a busy EDIT from a notification that it sends. That is refused, and the EDIT goes as
// soon as it is free. A window's destruction that takes an EDIT along reaches it as WM_DESTROY instead.
LRESULT CALLBACK WatchEnds(int code, WPARAM wparam, LPARAM lparam) {
  const LRESULT refused = CallNextHookEx(nullptr, code, wparam, lparam);
  if (code != HCBT_DESTROYWND || refused) return refused;
  const HWND ending = reinterpret_cast<HWND>(wparam);
  EditState* state = OnOwnThread(ending) ? StateOf(ending) : nullptr;
  if (!state || state->depth == 0 || state->destroyed) return 0;
  state->closing = true;
  ShowWindow(ending, SW_HIDE);
  return TRUE;
}

// The hook of a thread that has ended went with it, and its handle may be another hook's by now.
bool LetGoIfEnded(Watch& watch) {
  if (WaitForSingleObject(watch.thread.get(), 0) != WAIT_OBJECT_0) return false;
  (void)watch.hook.release();
  return true;
}

// A hook left at unload would call into code that is gone. Only an EDIT that outlives the library can
// leave one, and a window of ours left behind faults at its next message anyway; but the thread's other
// windows need not. Registered after the library's start, this runs before the runtime's end of it, while
// the table's memory is still there.
void UnhookAtUnload() {
  const EditsLock lock;
  if (!g_edits) return;
  for (auto& [thread, watch] : g_edits->watches) LetGoIfEnded(watch);
  g_edits->watches.clear();
}

constinit bool g_unhooks_at_unload = false;

// A thread that ends with EDITs of ours takes them and its hook along without a message, and a later
// thread may be given its id. That one must not take the watch for its own, or a host could destroy its
// EDIT under its feet: the watch and the states are dropped instead.
bool HasWatch(DWORD thread) {
  const EditsLock lock;
  if (!g_edits) return false;
  const auto watch = g_edits->watches.find(thread);
  if (watch == g_edits->watches.end()) return false;
  if (!LetGoIfEnded(watch->second)) return true;
  g_edits->watches.erase(watch);
  std::erase_if(g_edits->states, [&](const auto& entry) {
    if (entry.second->thread != thread) return false;
    const std::unique_ptr<EditState> gone(entry.second);
    return true;
  });
  return false;
}

// The thread's first EDIT sets the hook, which every later one shares. That is done outside the lock, as
// only this thread touches its own watch. Throws if memory runs out.
bool Register(HWND hwnd, EditState* state) {
  const DWORD thread = GetCurrentThreadId();
  UniqueHook hook;
  if (!HasWatch(thread)) {
    hook.reset(SetWindowsHookExW(WH_CBT, &WatchEnds, nullptr, thread));
    if (!hook) return false;
  }
  const EditsLock lock;
  if (!std::exchange(g_unhooks_at_unload, true)) std::atexit(&UnhookAtUnload);
  if (!g_edits) g_edits = new Edits;
  // One that had the handle before was lost with its thread.
  const std::unique_ptr<EditState> lost(std::exchange(g_edits->states[hwnd], state));
  Watch* watch = Guarded([&] { return &g_edits->watches[thread]; });
  if (!watch) {
    g_edits->states.erase(hwnd);
    return false;
  }
  if (hook) {
    watch->hook = std::move(hook);
    watch->thread.reset(OpenThread(SYNCHRONIZE, FALSE, thread));
  }
  ++watch->edits;
  return true;
}

// On the EDIT's own thread, as it is destroyed. The last EDIT of the thread takes the hook with it.
void Unregister(HWND hwnd) {
  UniqueHook hook;
  const EditsLock lock;
  if (!g_edits || !g_edits->states.erase(hwnd)) return;
  const auto watch = g_edits->watches.find(GetCurrentThreadId());
  if (watch == g_edits->watches.end() || --watch->second.edits > 0) return;
  hook = std::move(watch->second.hook);
  g_edits->watches.erase(watch);
}

// A window above the busy EDIT is being destroyed: it takes its children with it before it returns, and
// the EDIT's code cannot survive that under its feet. Every window of the tree is told before any goes,
// so the EDIT is moved out of the way, and goes when it is free; unless the window that it was in is
// still there by then, and it goes back.
void MoveOut(HWND hwnd, EditState& state) {
  if (!state.left) {
    state.left = GetParent(hwnd);
    state.was_shown = GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE;
  }
  ShowWindow(hwnd, SW_HIDE);
  SetParent(hwnd, HWND_MESSAGE);
}

// Once the EDIT is free. It may be destroyed in here, by a host that hears of its return too, which frees
// the state: nothing of it is read after the first call out.
void Settle(HWND hwnd, EditState& state) {
  const HWND left = std::exchange(state.left, nullptr);
  const bool shown = state.was_shown;
  if (std::exchange(state.closing, false) || (left && !IsWindow(left))) {
    DestroyWindow(hwnd);
  } else if (left) {
    SetParent(hwnd, left);
    if (shown) ShowWindow(hwnd, SW_SHOWNA);
  }
}

}  // namespace

std::wstring WindowText(HWND hwnd) {
  std::wstring text(std::max(GetWindowTextLengthW(hwnd), 0), L'\0');
  text.resize(std::max(GetWindowTextW(hwnd, text.data(), text.size() + 1), 0));
  return text;
}

EditWindow::EditWindow(HWND parent, const RECT& place, int id) {
  auto state = std::make_unique<EditState>();
  hwnd_ = CreateWindowExW(0, L"EDIT", nullptr, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, place.left, place.top,
                          Width(place), Height(place), parent, reinterpret_cast<HMENU>(id),
                          reinterpret_cast<HINSTANCE>(GetWindowLongW(parent, GWL_HINSTANCE)), nullptr);
  if (!hwnd_) return;
  state->original = reinterpret_cast<WNDPROC>(GetWindowLongW(hwnd_, GWL_WNDPROC));
  if (!Guarded([&] { return Register(hwnd_, state.get()); })) {
    DestroyWindow(std::exchange(hwnd_, nullptr));
    return;
  }
  state.release();
  Subclass(hwnd_, &Procedure);
}

EditWindow::~EditWindow() {
  if (!IsWindow(hwnd_)) return;
  EditState* state = OnOwnThread(hwnd_) ? StateOf(hwnd_) : nullptr;
  if (state && state->depth > 0) {
    state->closing = true;
    ShowWindow(hwnd_, SW_HIDE);
    return;
  }
  // Only its own thread can destroy a window, and that one may be waiting for a lock that we hold.
  if (!DestroyWindow(hwnd_)) SendNotifyMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void EditWindow::SetFont(HFONT font, bool redraw) {
  EditState* state = StateOf(hwnd_);
  LOGFONTW description;
  if (!state || GetObjectType(font) != OBJ_FONT || !GetObjectW(font, sizeof description, &description))
    return;
  const UniqueFont old = std::exchange(state->font, UniqueFont(CreateFontIndirectW(&description)));
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(state->font.get()), redraw);
}

LRESULT CALLBACK EditWindow::Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  EditState* state = StateOf(hwnd);
  if (!state) return DefWindowProcW(hwnd, message, wparam, lparam);
  // Not passed on: for the EDIT, nothing is being destroyed.
  if (message == WM_DESTROY && state->depth > 0) {
    MoveOut(hwnd, *state);
    return 0;
  }
  ++state->depth;
  const LRESULT result = CallWindowProcW(state->original, hwnd, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    Unregister(hwnd);
    state->destroyed = true;
  }
  if (--state->depth > 0) return result;
  if (state->destroyed) {
    const std::unique_ptr<EditState> gone(state);
  } else {
    Settle(hwnd, *state);
  }
  return result;
}

}  // namespace qx
