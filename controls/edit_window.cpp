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
  // Of the messages that the window is in. Only its own thread counts them, under the lock, as the thread
  // of an owner that lets it go reads them there.
  int depth = 0;
  bool closing = false;  // its owner has let it go, or a host has destroyed it: it goes when it is free
  bool destroyed = false;
  bool given_back = false;  // its owner on another thread has let it go: it gets its procedure back when free
  HWND left = nullptr;      // the window that it was moved out of, as that was being destroyed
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
// lives in memory, under a lock of its own, held for no call that sends a message or waits. While a thread
// lives, only its own code touches its EDITs, but for an owner on another thread that lets one go; what is
// left of a thread that has ended is dropped by the next that comes here. The table exists only while it
// has entries, so that loading and unloading the library need run no code.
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

// Under the lock.
EditState* Find(HWND hwnd) {
  if (!g_edits) return nullptr;
  const auto entry = g_edits->states.find(hwnd);
  return entry == g_edits->states.end() ? nullptr : entry->second;
}

EditState* StateOf(HWND hwnd) {
  const EditsLock lock;
  return Find(hwnd);
}

bool OnOwnThread(HWND hwnd) { return GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId(); }

// A host may destroy a busy EDIT from a notification that it sends. That is refused, and the EDIT goes as
// soon as it is free. A window's destruction that takes an EDIT along reaches it as WM_DESTROY instead.
LRESULT CALLBACK WatchEnds(int code, WPARAM wparam, LPARAM lparam) {
  const LRESULT refused = CallNextHookEx(nullptr, code, wparam, lparam);
  if (code != HCBT_DESTROYWND || refused) return refused;
  const HWND ending = reinterpret_cast<HWND>(wparam);
  if (!OnOwnThread(ending)) return 0;
  {
    const EditsLock lock;
    EditState* state = Find(ending);
    if (!state || state->depth == 0 || state->destroyed) return 0;
    state->closing = true;
  }
  ShowWindow(ending, SW_HIDE);
  return TRUE;
}

// A thread that ends takes its windows and its hook along without a message, and a later thread may be
// given its id. Its hook's handle may be another hook's by now, so it is let go of, not unhooked. Under
// the lock.
void DropEndedThreads() {
  if (!g_edits) return;
  for (auto watch = g_edits->watches.begin(); watch != g_edits->watches.end();) {
    if (WaitForSingleObject(watch->second.thread.get(), 0) != WAIT_OBJECT_0) {
      ++watch;
      continue;
    }
    (void)watch->second.hook.release();
    std::erase_if(g_edits->states, [ended = watch->first](const auto& edit) {
      if (edit.second->thread != ended) return false;
      const std::unique_ptr<EditState> gone(edit.second);
      return true;
    });
    watch = g_edits->watches.erase(watch);
  }
}

// A hook left at unload would call into code that is gone. Only an EDIT that outlives the library can
// leave one, and a window of ours left behind faults at its next message anyway; but the thread's other
// windows need not. Nor need its state be lost. Registered after the library's start, this runs before
// the runtime's end of it, while the table's memory is still there.
void ForgetAtUnload() {
  const EditsLock lock;
  DropEndedThreads();
  if (!g_edits) return;
  g_edits->watches.clear();
  for (const auto& [hwnd, state] : std::exchange(g_edits->states, {}))
    const std::unique_ptr<EditState> gone(state);
}

constinit bool g_forgets_at_unload = false;

// The thread's first EDIT sets the hook, which every later one shares. Throws if memory runs out.
bool Register(HWND hwnd, EditState* state) {
  const DWORD thread = GetCurrentThreadId();
  const EditsLock lock;
  if (!std::exchange(g_forgets_at_unload, true)) std::atexit(&ForgetAtUnload);
  if (!g_edits) g_edits = new Edits;
  DropEndedThreads();
  Watch& watch = g_edits->watches[thread];
  if (!watch.hook) {
    watch.hook.reset(SetWindowsHookExW(WH_CBT, &WatchEnds, nullptr, thread));
    watch.thread.reset(OpenThread(SYNCHRONIZE, FALSE, thread));
  }
  const bool registered =
      watch.hook && watch.thread && Guarded([&] {
        // One that had the handle before was lost with its thread.
        const std::unique_ptr<EditState> lost(std::exchange(g_edits->states[hwnd], state));
        return true;
      });
  if (registered) {
    ++watch.edits;
  } else if (watch.edits == 0) {
    g_edits->watches.erase(thread);
  }
  return registered;
}

// As the EDIT is destroyed or given back, from whichever thread. The last EDIT of a thread takes the hook
// with it. Under the lock.
void Unregister(HWND hwnd, DWORD thread) {
  if (!g_edits || !g_edits->states.erase(hwnd)) return;
  const auto watch = g_edits->watches.find(thread);
  if (watch != g_edits->watches.end() && --watch->second.edits == 0) g_edits->watches.erase(watch);
}

// Counts a message in. Only the EDIT's own thread counts its messages.
EditState* Enter(HWND hwnd) {
  const EditsLock lock;
  EditState* state = Find(hwnd);
  if (state) ++state->depth;
  return state;
}

// Counts a message out: whether an owner on another thread has let the EDIT go meanwhile. Once the
// outermost is out, that owner may free the state, unless the EDIT is destroyed or given back.
bool Leave(EditState& state) {
  const EditsLock lock;
  --state.depth;
  return state.given_back;
}

// What the EDIT's thread has asked for while it was busy, done once it is free.
struct Settling {
  bool close = false;
  HWND left = nullptr;  // the window that it was moved out of
  bool shown = false;
};

Settling TakeSettling(EditState& state) {
  return {std::exchange(state.closing, false), std::exchange(state.left, nullptr), state.was_shown};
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

void Settle(HWND hwnd, const Settling& settling) {
  if (settling.close || (settling.left && !IsWindow(settling.left))) {
    DestroyWindow(hwnd);
  } else if (settling.left) {
    SetParent(hwnd, settling.left);
    if (settling.shown) ShowWindow(hwnd, SW_SHOWNA);
  }
}

LRESULT CALLBACK EditProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// The EDIT stays, with the procedure that it had before ours, and without a font of ours. It may be
// another thread's, so that is asked for without waiting. The state is out of the table.
void GiveBack(HWND hwnd, std::unique_ptr<EditState> state, const Settling& settling) {
  if (reinterpret_cast<WNDPROC>(GetWindowLongW(hwnd, GWL_WNDPROC)) == &EditProcedure)
    Subclass(hwnd, state->original);
  Settle(hwnd, settling);
  if (state->font && IsWindow(hwnd)) SendNotifyMessageW(hwnd, WM_SETFONT, 0, FALSE);
}

// For an owner that cannot destroy its EDIT: one of another thread, which that thread may be running, or
// one that a host's hook keeps. Nothing of ours is left in it once this returns, even if the library is
// freed before its thread runs again; unless it is in a message of its own, and then its thread gives it
// back as the outermost returns.
void LetGo(HWND hwnd) {
  std::unique_ptr<EditState> state;
  {
    const EditsLock lock;
    EditState* found = Find(hwnd);
    if (!found) return;
    if (found->depth > 0) {
      found->given_back = true;
      return;
    }
    state.reset(found);
    Unregister(hwnd, found->thread);
  }
  GiveBack(hwnd, std::move(state), {});
}

LRESULT CALLBACK EditProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  EditState* state = Enter(hwnd);
  // Given back, by an owner on another thread, since the system took our procedure for this message.
  if (!state) {
    const auto own = reinterpret_cast<WNDPROC>(GetClassLongW(hwnd, GCL_WNDPROC));
    return CallWindowProcW(own, hwnd, message, wparam, lparam);
  }
  LRESULT result = 0;
  if (message == WM_DESTROY && state->depth > 1) {
    MoveOut(hwnd, *state);  // not passed on: for the EDIT, nothing is being destroyed
  } else {
    result = CallWindowProcW(state->original, hwnd, message, wparam, lparam);
  }
  if (message == WM_NCDESTROY) {
    const EditsLock lock;
    Unregister(hwnd, state->thread);
    state->destroyed = true;
  }
  // Read before the message is counted out, after which the state may be freed by another thread.
  const bool outermost = state->depth == 1;
  const bool destroyed = state->destroyed;
  const Settling settling = outermost ? TakeSettling(*state) : Settling{};
  const bool given_back = Leave(*state);
  if (!outermost) return result;
  if (destroyed) {
    const std::unique_ptr<EditState> gone(state);
  } else if (given_back) {
    {
      const EditsLock lock;
      Unregister(hwnd, state->thread);
    }
    GiveBack(hwnd, std::unique_ptr<EditState>(state), settling);
  } else {
    // It may be destroyed in here, by a host that hears of its return too, which frees the state.
    Settle(hwnd, settling);
  }
  return result;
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
  Subclass(hwnd_, &EditProcedure);
}

EditWindow::~EditWindow() {
  {
    const EditsLock lock;
    DropEndedThreads();
  }
  if (!IsWindow(hwnd_)) return;
  // Only its own thread can destroy a window, and that one may be waiting for a lock that we hold.
  if (!OnOwnThread(hwnd_)) {
    LetGo(hwnd_);
    return;
  }
  EditState* state = StateOf(hwnd_);
  if (state && state->depth > 0) {
    state->closing = true;
    Hide();
    return;
  }
  if (!DestroyWindow(hwnd_)) LetGo(hwnd_);
}

void EditWindow::Hide() {
  if (OnOwnThread(hwnd_)) {
    ShowWindow(hwnd_, SW_HIDE);
  } else {
    ShowWindowAsync(hwnd_, SW_HIDE);
  }
}

void EditWindow::SetFont(HFONT font, bool redraw) {
  EditState* state = StateOf(hwnd_);
  LOGFONTW description;
  if (!state || GetObjectType(font) != OBJ_FONT || !GetObjectW(font, sizeof description, &description))
    return;
  const UniqueFont old = std::exchange(state->font, UniqueFont(CreateFontIndirectW(&description)));
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(state->font.get()), redraw);
}

}  // namespace qx
