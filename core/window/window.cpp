#include "core/window/window.h"

#include <algorithm>
#include <utility>

#include "core/support/lock.h"
#include "core/support/script_messages.h"
#include "core/support/subclass.h"
#include "core/window_manager.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Method<&qxWindow::Resize>(L"Resize", 0xE33),
    Property<&qxWindow::get_captionheight, &qxWindow::put_captionheight>(L"captionheight", 1),
    Property<&qxWindow::get_minwidth, &qxWindow::put_minwidth>(L"minwidth", 2),
    Property<&qxWindow::get_minheight, &qxWindow::put_minheight>(L"minheight", 3),
    Property<&qxWindow::get_maxwidth, &qxWindow::put_maxwidth>(L"maxwidth", 4),
    Property<&qxWindow::get_maxheight, &qxWindow::put_maxheight>(L"maxheight", 5),
    Property<&qxWindow::get_x, &qxWindow::put_x>(L"x", 6),
    Property<&qxWindow::get_y, &qxWindow::put_y>(L"y", 7),
    Property<&qxWindow::get_bordersize, &qxWindow::put_bordersize>(L"bordersize", 8),
    Property<&qxWindow::get_rgn, &qxWindow::put_rgn>(L"rgn", 9),
    Method<&Window::WindowProcForScript>(L"WindowProc", 0xA),
    Method<&qxWindow::GetPluginByName>(L"GetPluginByName", 0xB),
    BoolMethod<&qxWindow::RemovePlugin>(L"RemovePlugin", 0xC),
    Method<&qxWindow::SetFocusPlugin>(L"SetFocusPlugin", 0xD),
    Method<&qxWindow::GetFocusPlugin>(L"GetFocusPlugin", 0xE),
    Method<&qxWindow::GetHotPlugin>(L"GetHotPlugin", 0xF),
    Method<&qxWindow::GetCapturePlugin>(L"GetCapturePlugin", 0x10),
    Method<&qxWindow::GetWndProc>(L"GetWndProc", 0x11),
    Method<&qxWindow::GetPluginCount>(L"GetPluginCount", 0x12),
    Method<&qxWindow::GetPluginAt>(L"GetPluginAt", 0x13));
// clang-format on
constexpr qxDispatchMap kMap{&qxPluginDispatchMap, kMembers.data()};

}  // namespace

const qxDispatchMap* Window::GetDispatchMap() { return &kMap; }

int Window::LoadAttributes() {
  Bind(L"captionheight", caption_height_);
  Bind(L"minwidth", min_width_);
  Bind(L"minheight", min_height_);
  Bind(L"maxwidth", max_width_);
  Bind(L"maxheight", max_height_);
  Bind(L"x", x_);
  Bind(L"y", y_);
  Bind(L"bordersize", border_size_);
  Bind(L"rgn", region_, qxPropRgnName);
  return 0;
}

int Window::OnCreate() {
  // A "qxwindow" inside another is only a panel: the native window has its owner already.
  const HWND hwnd = get_hwnd();
  if (GetParent() || WindowManager::WindowOf(hwnd) != this || std::exchange(created_, true)) return 0;

  const PluginPin pin(this);
  Guarded([this] { CreatePlugins(); });
  if (ended()) return 0;
  previous_proc_ = Subclass(hwnd, &SubclassProc);
  if (previous_proc_) subclassed_ = hwnd;
  frame_.Place(hwnd);
  return 0;
}

void Window::CreatePlugins() {
  plugins_.AddRoot(*this);
  ForEachLive(BreadthFirst(*this), [this](qxPlugin& plugin) { plugins_.AddPlugin(plugin); });
  plugins_.Sort();
  ForEachLive(Snapshot(plugins_.ordered()), [this](qxPlugin& plugin) {
    if (&plugin != this) ItemOf(&plugin)->FinishCreation(*this);
  });
}

void Window::OnEnded() noexcept {
  // First, so that the host gets the messages that ending native children brings.
  if (subclassed_) Subclass(std::exchange(subclassed_, nullptr), previous_proc_);
  frame_.RestoreDragSetting();
  router_.ForgetTimers();

  // Unnamed clones are in the tree but not in the list. One that was cloned under a plug-in of another
  // window is in the list but not in the tree.
  const Snapshot tree = Guarded([this] { return DepthFirst(*this); });
  ForEachLive(plugins_.TakeAll(), EndPlugin);
  ForEachLive(tree, EndPlugin);
  router_.DropEnded();
}

void Window::Forget(Lifetime&) noexcept {
  plugins_.MarkStale();
  router_.DropEnded();
}

qxPlugin* Window::GetPluginByName(const wchar_t* name) {
  return created_ ? plugins_.Find(name) : qxWindow::GetPluginByName(name);
}

qxPlugin* Window::GetPluginAt(int index) {
  return index >= 0 && index < GetPluginCount() ? plugins_.ordered()[index].get() : nullptr;
}

BOOL Window::RemovePlugin(const wchar_t* name) {
  if (!name) return FALSE;
  const PluginPin pin(this);
  const qxAutoLock lock;
  const Snapshot& ordered = plugins_.ordered();
  const auto found = std::ranges::find(ordered, View(name), [](qxPlugin* p) { return View(p->get_name()); });
  if (found == ordered.end()) return TRUE;
  qxPlugin& root = **found;
  return &root != this && Guarded([&] {
    RemoveSubtree(root);
    return true;
  });
}

void Window::RemoveSubtree(qxPlugin& root) {
  const PluginPin pin(&root);
  for (qxPlugin* holder = router_.capture(); holder; holder = holder->GetParent()) {
    if (holder != &root) continue;
    router_.ReleaseCapturePlugin();
    break;
  }
  ForEachLive(DepthFirst(root), EndPlugin);
  router_.DropEnded();
}

void Window::SetFocusPlugin(qxPlugin* plugin) {
  if (!ended()) router_.SetFocusPlugin(plugin);
}

LRESULT Window::SubclassProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* window = WindowManager::WindowOf(hwnd);
  return window ? window->WindowProc(hwnd, message, wparam, lparam)
                : DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT Window::WindowProcForScript(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  const bool passes = hwnd && hwnd == get_hwnd() && ScriptMayPass(hwnd, message, wparam, lparam);
  return passes ? WindowProc(hwnd, message, wparam, lparam) : 0;
}

LRESULT Window::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!IsWindow(hwnd)) return DefWindowProcW(hwnd, message, wparam, lparam);
  const PluginPin pin(this);
  const std::optional<LRESULT> result = Guarded([&] { return Handle(hwnd, message, wparam, lparam); });
  // Whatever a filter answers: the native window goes all the same.
  if (message == WM_NCDESTROY && hwnd == subclassed_) OnNativeEnd(hwnd);
  if (result) return *result;
  return CallWindowProcW(previous_proc_ ? previous_proc_ : DefWindowProcW, hwnd, message, wparam, lparam);
}

// A host need not detach a window before destroying it. Its handle may then be given to another window, so
// the entry goes now, as a detach takes it, and the host hears the last of the window after that.
void Window::OnNativeEnd(HWND hwnd) {
  WindowManager* manager = WindowManager::Current();
  if (manager && WindowManager::WindowOf(hwnd) == this) manager->qxDeleteWindow(hwnd);
  subclassed_ = nullptr;
}

std::optional<LRESULT> Window::Handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Each filter may change its look for the message: the list boxes of a deep tree all do for one move.
  const auto filtered = painter_.Holding([&] { return router_.Filter(hwnd, message, wparam, lparam); });
  if (filtered) return filtered;
  if (ended()) return std::nullopt;
  switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINT:
      if (wparam) {
        Paint(reinterpret_cast<HDC>(wparam));
      } else {
        Paint(PaintDc(hwnd).get(), true);
      }
      return 0;
  }
  router_.Route(message, wparam, lparam);
  return frame_.Handle(hwnd, message, wparam, lparam);
}

void Window::Paint(HDC target, bool for_update) {
  const PluginPin pin(this);
  Guarded([&] { painter_.Paint(target, for_update); });
}

void Window::Draw(const Canvas& canvas) {
  canvas.DrawStyle(get_style(), GetParent() ? rect() : canvas.area, get_state(), get_text());
}

}  // namespace qx
