// A test's stand-in for a program that uses the DLL:
//
//   Host host({.controls = "<button name='ok' style='states' width='50' height='20'/>"});
//   host.Click(10, 10);
//   EXPECT_EQ(host.TakeEvents(), "ok.BtnClick(0,0)");
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "qx/qx.h"
#include "tests/support/checked_heap.h"
#include "tests/support/message_loop.h"
#include "tests/support/pixels.h"
#include "tests/support/script_object.h"
#include "tests/support/skin_file.h"

inline bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b); }
inline void PrintTo(const RECT& r, std::ostream* out) {
  *out << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
}

namespace qxtest {

// Null unless this is the checked build.
CheckedHeap* LibraryHeap();
int CountGdiObjects();
// In all the process's heaps, and in the checked one.
int CountHeapBlocks();

RECT RectOf(qxPlugin* plugin);
// A child window's rectangle in its parent.
RECT PlaceOf(HWND child);
// What is on the screen at a point of the window, counted from its outer corner.
COLORREF ShownPixel(HWND hwnd, int x, int y);
// A handle as a script writes it.
std::string Number(const void* handle);
// A file of the open skin, through qxReadSkinFile, or "(null)" if it gives none.
std::string ReadSkinFile(const wchar_t* name);

// Ends the library when it goes, and in the checked build fails the test if any memory is left.
class Library {
 public:
  Library() = default;
  Library(const Library&) = delete;
  ~Library();
};

enum class Events {
  kOwn,    // those that controls register
  kInput,  // and the common ones, except RectChanged
  kAll,
};

// The ways in which a handler can end a control.
enum class Ending { kRemove, kDetach, kDestroyManager };
constexpr Ending kEndings[] = {Ending::kRemove, Ending::kDetach, Ending::kDestroyManager};

// The bytes of a skin that need not open.
struct Archive {
  explicit Archive(std::string bytes) : bytes(std::move(bytes)) {}
  std::string bytes;
};

class Host {
 public:
  // Opens the skin and attaches a visible window to its "w"; `before_attach` runs between the two.
  explicit Host(const SkinSource& skin, const std::function<void(Host&)>& before_attach = {});
  explicit Host(const Archive& archive, const std::function<void(Host&)>& before_attach = {});
  // Attaches another window, of the calling thread, to the skin that `first` opened. The library ends with
  // `first`, after this one, and the script's `host` stays `first`.
  struct Another {};
  Host(Another, const Host& first);
  ~Host();

  HWND hwnd() const { return hwnd_; }
  qxWindowManager* manager() const { return qxGetWinManager(); }
  qxWindow* window() const { return manager()->qxGetWindow(hwnd_); }
  // Null if there is none, or no window any more.
  template <class Plugin = qxPlugin>
  Plugin* Get(const wchar_t* name) const {
    return window() ? static_cast<Plugin*>(window()->GetPluginByName(name)) : nullptr;
  }

  void End(Ending how, const wchar_t* name);

  // Input, as messages. Buttons act where the last move went.
  LRESULT Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    return SendMessageW(hwnd_, message, wparam, lparam);
  }
  void Move(int x, int y);
  void Mouse(UINT message) { Send(message, 0, mouse_); }
  void Press() { Mouse(WM_LBUTTONDOWN); }
  void Release() { Mouse(WM_LBUTTONUP); }
  void Click(int x, int y);
  void Wheel(int delta) { Send(WM_MOUSEWHEEL, MAKEWPARAM(0, delta), mouse_); }
  void Key(UINT key) { Send(WM_KEYDOWN, key, 1); }
  // Moves the real cursor, which goes back when the host does.
  void PlaceCursor(int x, int y);
  void SetSize(int width, int height);
  // Dispatches what is queued, except news of the real mouse. False if the queue never runs dry.
  bool Pump();

  // The events since the last call, the attaching not included: "name.Event(value1,value2) ...". A
  // plug-in as a value shows as its name.
  std::string TakeEvents(Events which = Events::kOwn);
  // What the script has passed to host.log, separated by spaces.
  std::string TakeLog() { return std::exchange(log_, {}); }
  // The value of JScript code as a text, or "error". W() is the window and $('name') a plug-in.
  std::string Eval(const std::string& code);

  // Has the window paint itself now.
  Pixels Paint();
  COLORREF Pixel(int x, int y) { return Paint().At(x, y); }

  std::function<void(qxPlugin* source, const qxEventParam& event)> on_event;
  // What the script's host.call('text') runs.
  std::function<void(const std::string& text)> on_call;
  // For messages that reach the host's own procedure. A result replaces DefWindowProc.
  std::function<std::optional<LRESULT>(UINT message, WPARAM wparam, LPARAM lparam)> on_message;
  // Published to the script as `host`.
  ScriptObject script_object;

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  struct Event {
    qxEventId id;
    std::string text;
  };

  void PublishScriptObject();
  void OnEvent(qxPlugin* source, const qxEventParam& event);

  TempFile skin_;
  bool opened_ = false;
  HWND hwnd_;
  LPARAM mouse_ = 0;
  std::optional<POINT> cursor_home_;
  std::vector<Event> events_;
  std::string log_, answer_;
  std::optional<Library> library_{std::in_place};
};

// A thread of the host's own, with a window of its own attached there and a message loop, for a scope. Its
// window's handlers run on that thread. It is told to end by an event of its own: a WM_QUIT could be taken
// by a loop that one of its handlers runs.
class HostThread {
 public:
  // The stack that the test programs link with, which the thread is given too.
  static constexpr SIZE_T kStackSize = 1 << 20;

  explicit HostThread(const Host& first);
  HostThread(const HostThread&) = delete;
  HostThread& operator=(const HostThread&) = delete;
  ~HostThread();

  // Messages that the thread's window is sent come to its handlers on that thread.
  Host& host() const { return *host_; }

 private:
  static DWORD WINAPI Run(void* self);

  const Host& first_;
  Host* host_ = nullptr;
  HANDLE ready_, stop_, thread_;
};

// How deep the calling thread's stack reaches where this is called, in bytes from its top.
size_t StackDepth();

}  // namespace qxtest
