/*
 * Host opens a skin, attaches a real window to it and drives that window with messages. What comes
 * back passes through WindowProc, which finds the Host in the window's user data and has plug-in
 * events noted as text for TakeEvents. Scripts answer through the published `host` object, which
 * is also how Eval gets its result. The manager is shared, so a second Host or a HostThread
 * attaches to the skin that the first one opened and leaves ending the library to it.
 */
#include "tests/support/host.h"

#include <map>

namespace qxtest {
namespace {

// By number, so that the tests pin the ids that hosts are compiled with.
std::string EventName(qxEventId id) {
  static const std::map<qxEventId, std::string> kNames = {
      {0x101, "BtnClick"},         {0x102, "BtnDbClick"},      {0x201, "CkClick"},
      {0x301, "ComboList"},        {0x401, "GroupPaneExpand"}, {0x501, "ImpExpand"},
      {0x601, "LbSelChanged"},     {0x602, "LbHover"},         {0x603, "LbRButtonDown"},
      {0x604, "LbLButtonDbClick"}, {0x701, "LbExSelChanged"},  {0x702, "LbExDbClick"},
      {0x703, "LbExHover"},        {0x704, "LbExRButtonDown"}, {0x801, "MenuPopup"},
      {0x901, "RadioClick"},       {0xA01, "VScroll"},         {0xA02, "HScroll"},
      {0xB01, "TbbSelected"},      {0xB02, "TbbCloseClick"},   {0xC01, "SliderChanged"},
      {0xF01, "RectChanged"},      {0xF02, "ShowControl"},     {0xF03, "MouseIn"},
      {0xF04, "MouseLeave"},       {0xF05, "MouseLDown"},      {0xF06, "MouseLUp"},
      {0xF07, "MouseRDown"},       {0xF08, "MouseRUp"},        {0xF09, "MouseHover"},
      {0xF10, "MouseDbClick"},     {0xF11, "KillFocus"},       {0xF12, "SetFocus"}};
  // An id that is not in the table shows as its decimal number.
  return kNames.contains(id) ? kNames.at(id) : std::to_string(id);
}

// The events numbered 0x7xx, and qxEventKillFocus, carry a plug-in's address as their value, which
// would differ from run to run; its name does not. A null one shows as "0".
std::string ValueText(qxEventId id, LONG value) {
  const bool is_plugin = value && (id == qxEventKillFocus || (id >> 8) == 0x7);
  return is_plugin ? Utf8(reinterpret_cast<qxPlugin*>(value)->get_name()) : std::to_string(value);
}

void AppendWord(std::string& text, const std::string& word) { text += (text.empty() ? "" : " ") + word; }

HWND CreateHostWindow() {
  WNDCLASSW type{};
  type.lpfnWndProc = Host::WindowProc;
  type.lpszClassName = L"qxtest";
  RegisterClassW(&type);
  return CreateWindowW(type.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 20, 20, 10, 10, nullptr, nullptr,
                       nullptr, nullptr);
}

}  // namespace

CheckedHeap* LibraryHeap() {
  const FARPROC address = GetProcAddress(GetModuleHandleW(L"qxlib.dll"), "qxCheckedHeap");
#ifdef QX_CHECKED
  EXPECT_TRUE(address);
#endif
  // The step through void (*)() keeps GCC from warning about a cast between unlike function types.
  return address ? reinterpret_cast<CheckedHeap* (*)()>(reinterpret_cast<void (*)()>(address))() : nullptr;
}

// Wine's GetGuiResources always says 0.
int CountGdiObjects() {
  // Tries every 16-bit value as a handle; GetObjectType gives 0 for one that names no object.
  int count = 0;
  for (UINT_PTR handle = 1; handle <= 0xFFFF; ++handle)
    count += GetObjectType(reinterpret_cast<HGDIOBJ>(handle)) != 0;
  return count;
}

int CountHeapBlocks() {
  int count = LibraryHeap() ? LibraryHeap()->live_blocks : 0;
  HANDLE heaps[64];
  for (DWORD i = 0, found = GetProcessHeaps(std::size(heaps), heaps); i < found; ++i) {
    // Keeps other threads from changing the heap during the walk.
    HeapLock(heaps[i]);
    for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heaps[i], &entry);)
      count += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0;
    HeapUnlock(heaps[i]);
  }
  return count;
}

RECT RectOf(qxPlugin* plugin) {
  RECT rect{};
  plugin->GetRect(&rect);
  return rect;
}

RECT PlaceOf(HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

COLORREF ShownPixel(HWND hwnd, int x, int y) {
  const HDC dc = GetWindowDC(hwnd);
  const COLORREF color = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return color;
}

std::string Number(const void* handle) { return std::to_string(reinterpret_cast<LONG>(handle)); }

std::string ReadSkinFile(const wchar_t* name) {
  DWORD size = 0;
  BYTE* data = qxGetWinManager()->qxReadSkinFile(name, &size);
  const std::string content = data ? std::string(data, data + size) : "(null)";
  qxFreeSkinFile(data);
  return content;
}

Library::~Library() {
  qxGetWinManager()->Destroy();
  if (const CheckedHeap* heap = LibraryHeap()) {
    static long known = 0;  // so that one leak fails one test
    // Compares with the count that the last Library left. If the first leaves 5 blocks it fails
    // with 5; if the next also ends at 5, the difference is 0 and it passes.
    EXPECT_EQ(heap->live_blocks - std::exchange(known, heap->live_blocks), 0) << "blocks of memory were lost";
  }
}

Host::Host(const SkinSource& skin, const std::function<void(Host&)>& before_attach)
    : Host(Archive(Zip(skin.AllEntries())), before_attach) {
  EXPECT_TRUE(opened_);
}

Host::Host(const Archive& archive, const std::function<void(Host&)>& before_attach)
    : skin_(archive.bytes, L".zip"), hwnd_(CreateHostWindow()) {
  // Until this is set, WindowProc passes messages straight to DefWindowProc, so it has to come
  // before the attaching for events and on_message to work.
  SetWindowLongW(hwnd_, GWL_USERDATA, reinterpret_cast<LONG>(this));
  PublishScriptObject();
  opened_ = qxLoadStyleW(skin_.path());
  if (before_attach) before_attach(*this);
  manager()->qxAttach(hwnd_, L"w");
  ShowWindow(hwnd_, SW_SHOW);
  events_.clear();
}

// The empty library_ replaces the member's default, so that this host's end does not destroy the
// manager that `first` still uses.
Host::Host(Another, const Host& first) : skin_(""), hwnd_(CreateHostWindow()), library_() {
  EXPECT_TRUE(first.opened_);
  SetWindowLongW(hwnd_, GWL_USERDATA, reinterpret_cast<LONG>(this));
  opened_ = manager()->qxAttach(hwnd_, L"w");
  EXPECT_TRUE(opened_);
  ShowWindow(hwnd_, SW_SHOW);
  events_.clear();
}

Host::~Host() {
  // From here on, messages that the teardown causes no longer reach this object or its handlers.
  SetWindowLongW(hwnd_, GWL_USERDATA, 0);
  if (!library_) manager()->qxDetach(hwnd_);
  // The library ends while the window still exists, and before the check below, which expects it
  // to have let go of the script object.
  library_.reset();
  DestroyWindow(hwnd_);
  if (cursor_home_) SetCursorPos(cursor_home_->x, cursor_home_->y);
  EXPECT_EQ(script_object.references, 0);
}

void Host::PublishScriptObject() {
  // Wraps a function that takes a string as a script member, which is given wide text and returns
  // 0.
  const auto taking_text = [](auto use) {
    return [use](const wchar_t* text) {
      use(Utf8(text));
      return 0;
    };
  };
  script_object.members = {
      {L"hwnd", [this](const wchar_t*) { return reinterpret_cast<LONG>(hwnd_); }},
      {L"log", taking_text([this](const std::string& text) { AppendWord(log_, text); })},
      {L"answer", taking_text([this](const std::string& text) { answer_ = text; })},
      {L"call", taking_text([this](const std::string& text) {
         // Called through a copy, so that the handler may assign on_call while it runs.
         if (const auto handler = on_call) handler(text);
       })},
  };
  manager()->qxAddScriptObject(L"host", &script_object);
}

LRESULT Host::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* host = reinterpret_cast<Host*>(GetWindowLongW(hwnd, GWL_USERDATA));
  if (host && message == WM_PLUGINEVENT) {
    host->OnEvent(reinterpret_cast<qxPlugin*>(wparam), *reinterpret_cast<const qxEventParam*>(lparam));
  }
  // Plug-in events come here too, after OnEvent. An empty result lets DefWindowProc have the
  // message.
  if (host && host->on_message) {
    if (const auto result = host->on_message(message, wparam, lparam)) return *result;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

void Host::OnEvent(qxPlugin* source, const qxEventParam& event) {
  // The text is made before the handler runs, as that may end the plug-in whose name is needed.
  // For qxEventKillFocus only value1 is a plug-in; the id 0 makes ValueText print value2 as a
  // plain number.
  events_.push_back({event.id, Utf8(source->get_name()) + '.' + EventName(event.id) + '(' +
                                   ValueText(event.id, event.value1) + ',' +
                                   ValueText(event.id == qxEventKillFocus ? 0 : event.id, event.value2) +
                                   ')'});
  // A copy, as the handler may replace itself.
  if (const auto handler = on_event) handler(source, event);
}

void Host::End(Ending how, const wchar_t* name) {
  switch (how) {
    case Ending::kRemove: window()->RemovePlugin(name); break;
    case Ending::kDetach: manager()->qxDetach(hwnd_); break;
    case Ending::kDestroyManager: manager()->Destroy(); break;
  }
}

void Host::Move(int x, int y) {
  mouse_ = MAKELPARAM(x, y);
  Mouse(WM_MOUSEMOVE);
}

void Host::Click(int x, int y) {
  Move(x, y);
  Press();
  Release();
}

void Host::PlaceCursor(int x, int y) {
  // Only the first call saves the position, so that several moves still end with the cursor where
  // the test found it.
  if (!cursor_home_) GetCursorPos(&cursor_home_.emplace());
  POINT point{x, y};
  ClientToScreen(hwnd_, &point);
  SetCursorPos(point.x, point.y);
}

void Host::SetSize(int width, int height) {
  SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

bool Host::Pump() {
  MSG message;
  for (int count = 0; count < 1000; ++count) {
    if (!TakeMessage(message)) return true;
    const UINT id = message.message;
    // News of the real mouse is taken off the queue but dropped, as it would mix with the test's
    // own moves. Those are sent, not posted, so they do not pass through here.
    if (id != WM_MOUSEMOVE && id != WM_MOUSELEAVE && id != WM_MOUSEHOVER) DispatchMessageW(&message);
  }
  return false;
}

std::string Host::TakeEvents(Events which) {
  std::string text;
  // The list is emptied whatever the filter, so events left out of this text are gone for the next
  // call too.
  for (const Event& event : std::exchange(events_, {})) {
    const bool common = event.id >= qxEventRectChanged && event.id <= qxEventSetFocus;
    const bool wanted =
        !common || which == Events::kAll || (which == Events::kInput && event.id != qxEventRectChanged);
    if (wanted) AppendWord(text, event.text);
  }
  return text;
}

std::string Host::Eval(const std::string& code) {
  VARIANT argument{};
  argument.vt = VT_BSTR;
  argument.bstrVal = SysAllocString(Wide(code).c_str());
  // Stays as the result if the script does not call host.answer before qxCallScript returns.
  answer_ = "no answer";
  manager()->qxCallScript(L"Eval", 1, &argument);
  // Frees the string, which still belongs to this side after the call.
  VariantClear(&argument);
  return answer_;
}

Pixels Host::Paint() {
  RECT client{};
  GetClientRect(hwnd_, &client);
  Pixels pixels(client.right, client.bottom);
  Send(WM_PRINT, reinterpret_cast<WPARAM>(pixels.dc));
  return pixels;
}

// The events are declared before thread_ and so exist when Run starts.
HostThread::HostThread(const Host& first)
    : first_(first),
      ready_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      thread_(CreateThread(nullptr, kStackSize, Run, this, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr)) {
  EXPECT_TRUE(thread_);
  // Waits until Run has set host_, which host() dereferences. Without a thread nothing would set
  // the event.
  if (thread_) WaitForSingleObject(ready_, INFINITE);
}

HostThread::~HostThread() {
  if (thread_) {
    SetEvent(stop_);
    // `first` and the events must outlast Run, whose Host is still being destroyed after the loop
    // has ended.
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
  }
  CloseHandle(stop_);
  CloseHandle(ready_);
}

DWORD WINAPI HostThread::Run(void* self) {
  auto& thread = *static_cast<HostThread*>(self);
  // Made on this thread's stack, because a window's messages go to the thread that created it and
  // only that thread can destroy it.
  Host host(Host::Another{}, thread.first_);
  thread.host_ = &host;
  SetEvent(thread.ready_);
  RunMessagesUntil(thread.stop_);
  return 0;
}

size_t StackDepth() {
  // The thread's block is read at an offset from a segment, which GCC takes for an empty array.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
  const auto* top = static_cast<const char*>(reinterpret_cast<const NT_TIB*>(NtCurrentTeb())->StackBase);
#pragma GCC diagnostic pop
  const char here = 0;
  // The stack grows down from StackBase: with the base at 0x200000 and this local at 0x1FF000, the
  // depth is 4096.
  return top - &here;
}

}  // namespace qxtest
