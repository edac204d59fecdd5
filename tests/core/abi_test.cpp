// A host from another compiler: it has none of our headers, only export names and slot numbers.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/message_loop.h"
#include "tests/support/pixels.h"
#include "tests/support/skin_file.h"

namespace qxtest {
namespace {

template <class Result = int, class... Arguments>
Result Export(const char* name, Arguments... arguments) {
  const auto address = reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"qxlib.dll"), name));
  return reinterpret_cast<Result(__stdcall*)(Arguments...)>(address)(arguments...);
}

// Slots count from 1.
template <class Result = int, class... Arguments>
Result Slot(void* object, int slot, Arguments... arguments) {
  return (*static_cast<Result(__stdcall***)(void*, Arguments...)>(object))[slot - 1](object, arguments...);
}

constexpr int kDestroy = 8, kManager = 10, kPlugin = 82, kWindow = kPlugin + 33;

class Abi : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(module_); }
  void TearDown() override {
    Slot<void>(Export<void*>("qxGetWinManager"), kDestroy);
    FreeLibrary(module_);
    EXPECT_FALSE(GetModuleHandleW(L"qxlib.dll"));
  }

  template <class T>
  const T* At(DWORD offset) const {
    return reinterpret_cast<const T*>(reinterpret_cast<const char*>(module_) + offset);
  }
  DWORD Directory(int index) const {
    return At<IMAGE_NT_HEADERS32>(At<IMAGE_DOS_HEADER>(0)->e_lfanew)
        ->OptionalHeader.DataDirectory[index]
        .VirtualAddress;
  }

 private:
  const HMODULE module_ = LoadLibraryW(L"qxlib.dll");
};

TEST_F(Abi, ExportsSevenPlainNamesAndImportsOnlyTheSystem) {
  const auto* exports = At<IMAGE_EXPORT_DIRECTORY>(Directory(IMAGE_DIRECTORY_ENTRY_EXPORT));
  std::set<std::string> names;
  for (DWORD i = 0; i < exports->NumberOfNames; ++i)
    names.insert(At<char>(At<DWORD>(exports->AddressOfNames)[i]));
#ifdef QX_CHECKED
  names.erase("qxCheckedHeap");
#endif
  EXPECT_EQ(names,
            (std::set<std::string>{"qxCreateObject", "qxDrawByStyle", "qxGetResManager", "qxGetUnionTimerId",
                                   "qxGetWinManager", "qxLoadStyle", "qxLoadStyleW"}));

  const std::set<std::string> system{"comctl32.dll", "gdi32.dll",    "kernel32.dll", "msvcrt.dll",
                                     "ole32.dll",    "oleaut32.dll", "user32.dll"};
  for (auto* import = At<IMAGE_IMPORT_DESCRIPTOR>(Directory(IMAGE_DIRECTORY_ENTRY_IMPORT)); import->Name;
       ++import) {
    std::string name = At<char>(import->Name);
    EXPECT_TRUE(system.contains(CharLowerA(name.data()))) << name;
  }
}

TEST_F(Abi, TimerIdsStartAtAHundred) {
  for (int expected : {100, 101, 102}) EXPECT_EQ(Export("qxGetUnionTimerId"), expected);
}

TEST_F(Abi, OpensASkinAndReadsItsEntries) {
  const SkinFile skin({.files = {{"notes/a.txt", "hello"}}});
  void* manager = Export<void*>("qxLoadStyle", Utf8(skin.path()).c_str());
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager, Export<void*>("qxGetWinManager"));
  EXPECT_EQ(Slot<void*>(manager, kManager + 11), Export<void*>("qxGetResManager"));

  const std::wstring path = skin.path();
  EXPECT_EQ(Slot<const wchar_t*>(manager, kManager + 4), path.substr(0, path.rfind(L'\\') + 1));
  DWORD size = 0;
  char* content = Slot<char*>(manager, kManager + 5, L"NOTES/a.txt", &size);
  EXPECT_EQ(std::string(content, size), "hello");
  std::free(content);
  EXPECT_EQ(Slot(manager, kManager + 26, 0xFF030201), 1);
  EXPECT_EQ(Slot(manager, kManager + 28, 0xFF030201), 3);
}

TEST_F(Abi, DrawsOnlyWithAStyleGroupOfTheSkin) {
  const auto draw = [](const wchar_t* style) {
    return Export("qxDrawByStyle", style, nullptr, nullptr, nullptr, nullptr, 0, nullptr);
  };
  EXPECT_FALSE(draw(L"red"));  // before there is a skin
  const SkinFile skin({.resources = "<vkimage><image name='picture' value='missing.bmp'/></vkimage>"});
  ASSERT_TRUE(Export<void*>("qxLoadStyleW", skin.path()));
  for (const wchar_t* style : {L"", L"Red", L"picture"}) EXPECT_FALSE(draw(style)) << Utf8(style);
}

TEST_F(Abi, ReachesAStrangersPluginAndItsWindowBySlot) {
  const SkinFile skin(
      {.controls = "<rating name='r' text='t' zorder='3' left='10' top='20' width='50' height='10'/>",
       .window = "width='200' height='100' minwidth='5' rgn='shape'",
       .plugins = "<p type='rating' dll='rating.dll' proc='CreateRating'/>"});
  void* manager = Export<void*>("qxLoadStyleW", skin.path());
  const HWND hwnd = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(Slot(manager, kManager + 2, hwnd, L"w"));
  EXPECT_EQ(Slot(manager, kManager + 30), 1);
  void* window = Slot<void*>(manager, kManager + 8, hwnd);
  void* rating = Slot<void*>(window, 70, L"r");
  ASSERT_TRUE(rating);

  EXPECT_EQ(Slot<void*>(Slot<void*>(rating, 10), 10), rating);
  EXPECT_STREQ(Slot<const wchar_t*>(rating, 12), L"r");
  EXPECT_STREQ(Slot<const wchar_t*>(rating, 16), L"t");
  EXPECT_EQ(Slot<HWND>(rating, 26), hwnd);
  EXPECT_STREQ(Slot<const wchar_t*>(rating, 30), L"rating");
  EXPECT_EQ(Slot(rating, 32), 3);
  EXPECT_EQ(Slot(rating, 40), 20);
  EXPECT_EQ(Slot(rating, 41), 10);
  EXPECT_EQ(Slot(rating, 47), 10);
  EXPECT_EQ(Slot<void*>(rating, 56), window);
  EXPECT_STREQ(Slot<const wchar_t*>(rating, 67, 1), L"value");
  EXPECT_EQ(Slot(rating, 66), 2);
  EXPECT_EQ(Slot(window, 69), 1);
  int width = 0, height = 0;
  Slot<void>(rating, 38, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &width, &height);
  EXPECT_EQ(width * 100 + height, 5010);
  Slot<void>(rating, 37, 1234);
  EXPECT_EQ(Slot(rating, 36), 1234);
  Slot<void>(rating, 29, 2);
  EXPECT_EQ(Slot(rating, 28), 2);
  Slot<void>(rating, 25, TRUE);
  EXPECT_EQ(Slot(rating, 28), 16);
  Slot<void>(rating, 25, FALSE);
  Slot<void>(rating, 21, FALSE);
  EXPECT_EQ(Slot(rating, 20), 0);
  Slot<void>(rating, 21, TRUE);
  EXPECT_EQ(Slot(rating, 76, 0xF0A, L"Later", nullptr, nullptr), 1);
  EXPECT_EQ(Slot<void*>(rating, 79), rating);
  Slot<void>(rating, 80);
  EXPECT_EQ(Slot<void*>(window, kWindow + 6), nullptr);
  Slot<void>(rating, 49, 30);
  Slot<void>(rating, 74, nullptr);
  EXPECT_EQ(Slot(rating, kPlugin + 1), 30);
  EXPECT_EQ(Slot(rating, kPlugin + 9), 50);
  EXPECT_EQ(Slot(rating, 81, 7, 1000), 7);
  EXPECT_TRUE(Slot(rating, 82, 7));

  VARIANT value{};
  DISPPARAMS none{};
  POINT third_star{55, 25};
  Slot(rating, kPlugin + 16, &third_star);
  EXPECT_EQ(Slot(rating, 7, 1, &IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr), S_OK);
  EXPECT_EQ(value.lVal, 3);

  EXPECT_EQ(Slot(window, kWindow + 8), 2);
  EXPECT_EQ(Slot(window, kWindow + 10), -1);
  EXPECT_EQ(Slot(window, kWindow + 12), 5);
  EXPECT_STREQ(Slot<const wchar_t*>(window, kWindow + 26), L"shape");
  EXPECT_TRUE(Slot(manager, kManager + 3, hwnd));
  DestroyWindow(hwnd);
}

DWORD NextTlsIndex() {
  const DWORD index = TlsAlloc();
  TlsFree(index);
  return index;
}

// A host's window that claims a text longer than any string can hold. The library asks for the length,
// refuses to make room for it, and so never asks for the text.
int g_lengths_asked = 0, g_texts_asked = 0;
LRESULT CALLBACK BoastingProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  g_lengths_asked += message == WM_GETTEXTLENGTH;
  g_texts_asked += message == WM_GETTEXT;
  return message == WM_GETTEXTLENGTH ? INT_MAX : DefWindowProcW(hwnd, message, wparam, lparam);
}

// A host may load and free the library as often as it likes: each load has to give back what it takes,
// also when something has been thrown and caught inside it, which starts the runtime's exception support.
TEST(Loading, CanBeRepeatedWithoutEnd) {
  ASSERT_FALSE(GetModuleHandleW(L"qxlib.dll"));
  WNDCLASSW type{};
  type.lpfnWndProc = BoastingProc;
  type.lpszClassName = L"qxboasting";
  RegisterClassW(&type);
  const HWND boasting =
      CreateWindowW(type.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  constexpr int kAddPlugin = kManager + 14, kCreatePlugin = kManager + 17, kGetItemBase = 10, kGetText = 16,
                kAttach = kPlugin + 34;  // the first of an edit's own, after the 33 that every plug-in adds
  const auto cycle = [&] {
    const HMODULE module = LoadLibraryW(L"qxlib.dll");
    if (!module) return false;
    void* manager = Export<void*>("qxGetWinManager");
    Slot(manager, kAddPlugin, L"edit", GetProcAddress(module, "qxCreateObject"));
    if (void* edit = Slot<void*>(manager, kCreatePlugin, L"edit")) {
      Slot(edit, kAttach, boasting);
      Slot<const wchar_t*>(edit, kGetText);
      Slot<void>(Slot<void*>(edit, kGetItemBase), kDestroy);
    }
    Slot<void>(manager, kDestroy);
    return FreeLibrary(module) != FALSE;
  };
  ASSERT_TRUE(cycle());
  const DWORD first = NextTlsIndex();
  int cycles = 1;
  // A load that keeps an index fails here, rather than some thousand loads later, when the runtime aborts.
  for (bool held = true; held && cycles < 2000 && cycle(); held = NextTlsIndex() == first) ++cycles;
  EXPECT_EQ(cycles, 2000);
  EXPECT_EQ(g_lengths_asked, cycles);
  EXPECT_EQ(g_texts_asked, 0);
  EXPECT_EQ(NextTlsIndex(), first);
  DestroyWindow(boasting);

  const HMODULE module = LoadLibraryW(L"qxlib.dll");
  const SkinFile skin({});
  ASSERT_TRUE(Export<void*>("qxLoadStyleW", skin.path()));
  Pixels pixels(4, 4);
  const RECT rect{0, 0, 4, 4};
  EXPECT_TRUE(Export("qxDrawByStyle", L"red", pixels.dc, &pixels.area, pixels.bits, &rect, 1, nullptr));
  EXPECT_EQ(pixels.At(1, 1), kRed);
  Slot<void>(Export<void*>("qxGetWinManager"), kDestroy);
  FreeLibrary(module);
}

// The library keeps the bounds on re-entry in thread-local slots. A process that has none left to give
// gets no library, rather than one that a handler could take the stack of.
TEST(Loading, IsRefusedWithoutAThreadSlot) {
  ASSERT_FALSE(GetModuleHandleW(L"qxlib.dll"));
  // What it imports loads first, so that nothing but the library itself goes without.
  const HMODULE module = LoadLibraryW(L"qxlib.dll");
  ASSERT_TRUE(module);
  std::vector<HMODULE> imports;
  for (const wchar_t* name : {L"ole32.dll", L"oleaut32.dll", L"comctl32.dll", L"gdi32.dll", L"user32.dll"})
    imports.push_back(LoadLibraryW(name));
  FreeLibrary(module);
  std::vector<DWORD> taken;
  for (DWORD index; (index = TlsAlloc()) != TLS_OUT_OF_INDEXES;) taken.push_back(index);
  EXPECT_FALSE(LoadLibraryW(L"qxlib.dll"));
  for (DWORD index : taken) TlsFree(index);
  const HMODULE again = LoadLibraryW(L"qxlib.dll");
  EXPECT_TRUE(again);
  FreeLibrary(again);
  for (HMODULE import : imports) FreeLibrary(import);
}

// While a thread has an edit, the library watches its windows' ends with a hook. The thread goes on making,
// focusing and destroying windows, each of which a hook hears of, after the library is freed.
TEST(Loading, LeavesNoHookOfAnEditBehind) {
  ASSERT_FALSE(GetModuleHandleW(L"qxlib.dll"));
  const auto make_window = [] {
    return CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                         nullptr);
  };
  const HWND hwnd = make_window();
  const HMODULE module = LoadLibraryW(L"qxlib.dll");
  const SkinFile skin({.controls = "<edit name='e' width='50' height='20'/>"});
  void* manager = Export<void*>("qxLoadStyleW", skin.path());
  ASSERT_TRUE(Slot(manager, kManager + 2, hwnd, L"w"));
  const HWND edit = GetWindow(hwnd, GW_CHILD);
  SetFocus(edit);
  SendMessageW(edit, WM_CHAR, 'x', 1);
  EXPECT_EQ(GetWindowTextLengthW(edit), 1);
  Slot<void>(manager, kDestroy);
  EXPECT_FALSE(IsWindow(edit));
  FreeLibrary(module);

  const HWND other = make_window();
  SetFocus(other);
  EXPECT_TRUE(DestroyWindow(other));
  EXPECT_TRUE(DestroyWindow(hwnd));
}

bool InModule(HMODULE module, const void* address) {
  const auto* base = reinterpret_cast<const char*>(module);
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS32*>(
      base + reinterpret_cast<const IMAGE_DOS_HEADER*>(module)->e_lfanew);
  return address >= base && address < base + headers->OptionalHeader.SizeOfImage;
}

HWND MakeWindow() {
  return CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                       nullptr);
}

constexpr int kEditId = 5, kGetWindow = kManager + 8, kGetPluginByName = 70, kDetach = kPlugin + 36;

// A thread of the host's, with a window attached, until it is told to stop. If `busy`, it then types into
// its edit, whose first EN_CHANGE waits for `go` there, inside the EDIT's message; if `detached`, the edit
// has given the EDIT back first, which then runs only the procedure that keeps it.
struct HostThread {
  void* manager;
  bool busy, detached;
  bool typing = false;
  HANDLE ready = Event(), inside = Event(), go = Event(), stop = Event();
  HWND window = nullptr;
  bool ended_well = false;

  static HANDLE Event() { return CreateEventW(nullptr, TRUE, FALSE, nullptr); }

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* thread = reinterpret_cast<HostThread*>(GetWindowLongW(hwnd, GWL_USERDATA));
    if (thread && message == WM_COMMAND && HIWORD(wparam) == EN_CHANGE &&
        std::exchange(thread->typing, false)) {
      SetEvent(thread->inside);
      WaitForSingleObject(thread->go, INFINITE);
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }

  static DWORD WINAPI Run(void* self) {
    auto& thread = *static_cast<HostThread*>(self);
    WNDCLASSW type{};
    type.lpfnWndProc = WindowProc;
    type.lpszClassName = L"qxhostthread";
    RegisterClassW(&type);
    const HWND window = thread.window = CreateWindowW(type.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0,
                                                      200, 100, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongW(window, GWL_USERDATA, reinterpret_cast<LONG>(&thread));
    if (Slot(thread.manager, kManager + 2, window, L"w")) {
      // A click on the combo box's text opens its EDIT.
      for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP})
        SendMessageW(window, message, 0, MAKELPARAM(50, 40));
      if (thread.detached)
        Slot<void>(Slot<void*>(Slot<void*>(thread.manager, kGetWindow, window), kGetPluginByName, L"e"),
                   kDetach);
    }
    SetEvent(thread.ready);
    // Not before: the EDIT tells of its first text while the window is attached.
    thread.typing = thread.busy;
    if (thread.busy) SendMessageW(GetDlgItem(window, kEditId), WM_CHAR, 'x', 1);
    RunMessagesUntil(thread.stop);
    const HWND other = MakeWindow();
    SetFocus(other);
    thread.ended_well = DestroyWindow(other) && DestroyWindow(window);
    return 0;
  }
};

// A thread of the host's, whose window has an edit and a combo box with its EDIT open, goes on with its
// loop while the main thread destroys the manager and frees the library, without waiting for it. Its
// windows are all its own again: they take characters, and the thread makes, focuses and destroys
// windows, as any does. An EDIT that is inside a message of its own is dealt with by its thread as that
// returns: it goes, as it would on that thread, or is given back if the edit no longer held it.
TEST(Loading, LeavesNothingInTheWindowsOfAnotherThread) {
  const struct { bool busy, detached; } cases[] = {{false, false}, {true, false}, {true, true}};
  for (const auto [busy, detached] : cases) {
    SCOPED_TRACE(std::string(busy ? "busy" : "idle") + (detached ? ", detached" : ""));
    ASSERT_FALSE(GetModuleHandleW(L"qxlib.dll"));
    const HMODULE module = LoadLibraryW(L"qxlib.dll");
    const SkinFile skin({.controls = "<edit name='e' resid='5' width='100' height='20'/>"
                                     "<combobox name='c' top='30' width='100' height='20'/>"});
    HostThread thread{Export<void*>("qxLoadStyleW", skin.path()), busy, detached};
    ASSERT_TRUE(thread.manager);
    const HANDLE handle = CreateThread(nullptr, 0, &HostThread::Run, &thread, 0, nullptr);
    ASSERT_TRUE(handle);
    WaitForSingleObject(thread.ready, INFINITE);
    std::vector<HWND> edits;
    for (HWND edit = nullptr; (edit = FindWindowExW(thread.window, edit, L"Edit", nullptr));)
      edits.push_back(edit);
    EXPECT_EQ(edits.size(), 2u);

    if (busy) WaitForSingleObject(thread.inside, INFINITE);
    Slot<void>(thread.manager, kDestroy);
    if (busy) {
      SetEvent(thread.go);
      SendMessageW(thread.window, WM_NULL, 0, 0);  // answered once the thread is back in its loop
      // What the thread was still using went as it returned, but the libraries wait for a call from outside.
      Slot<void>(Export<void*>("qxGetWinManager"), kDestroy);
    }
    EXPECT_FALSE(InModule(module, reinterpret_cast<void*>(GetWindowLongW(thread.window, GWL_WNDPROC))));
    const HWND typed = GetDlgItem(thread.window, kEditId);
    EXPECT_EQ(IsWindow(typed) != FALSE, !busy || detached);
    std::erase_if(edits, [](HWND edit) { return !IsWindow(edit); });
    for (const HWND edit : edits)
      EXPECT_FALSE(InModule(module, reinterpret_cast<void*>(GetWindowLongW(edit, GWL_WNDPROC))));
    FreeLibrary(module);
    ASSERT_FALSE(GetModuleHandleW(L"qxlib.dll"));

    for (const HWND edit : edits) {
      const int length = GetWindowTextLengthW(edit);
      SendMessageW(edit, WM_CHAR, 'x', 1);
      EXPECT_EQ(GetWindowTextLengthW(edit), length + 1);
    }
    SetEvent(thread.stop);
    WaitForSingleObject(handle, INFINITE);
    EXPECT_TRUE(thread.ended_well);
    for (const HANDLE event : {handle, thread.ready, thread.inside, thread.go, thread.stop})
      CloseHandle(event);
  }
}

}  // namespace
}  // namespace qxtest
