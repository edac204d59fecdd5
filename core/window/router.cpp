#include "core/window/router.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "core/resource_lookup.h"
#include "core/support/geometry.h"
#include "core/support/trace.h"
#include "core/window/painter.h"
#include "core/window_manager.h"

namespace qx {
namespace {

constexpr DWORD kHoverMilliseconds = 300;
// Handlers that hand the focus back and forth are cut short after this many moves.
constexpr int kMaxFocusMoves = 8;

void ShowCursor(HWND hwnd, HCURSOR cursor) {
  if (WindowManager* manager = WindowManager::Current()) manager->class_cursors().Show(hwnd, cursor);
}

void TrackMouse(HWND hwnd) {
  TRACKMOUSEEVENT request{sizeof request, TME_HOVER | TME_LEAVE, hwnd, kHoverMilliseconds};
  if (hwnd) _TrackMouseEvent(&request);
}

}  // namespace

// A plug-in that is being handed input. After each call it counts as gone if it has ended, or if the name
// it had beforehand finds nothing; so the unnamed and the renamed cannot keep a role.
class Router::Target : Scoped {
 public:
  Target(Router& router, qxPlugin& plugin)
      : router_(router), plugin_(plugin), pin_(&plugin), name_(plugin.get_name()) {}

  qxPlugin& plugin() const { return plugin_; }
  const wchar_t* name() const { return name_.c_str(); }
  bool present() const { return !HasEnded(&plugin_) && router_.plugins_.Find(name()); }

  // These say whether it is still present. The window raises the event, so no ancestor's filter sees it.
  bool Raise(qxEventId event, WPARAM value1, LPARAM value2) const {
    if (!HasEnded(&plugin_)) router_.window_.FireEvent(&plugin_, event, value1, value2);
    return present();
  }
  bool Call(MouseHandler handler, POINT point) const {
    (plugin_.*handler)(&point);
    return present();
  }
  bool RaiseAndCall(qxEventId event, MouseHandler handler, POINT point) const {
    return Raise(event, point.x, point.y) && Call(handler, point);
  }

 private:
  Router& router_;
  qxPlugin& plugin_;
  PluginPin pin_;
  Name name_;
};

std::optional<LRESULT> Router::Filter(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  BOOL proceed = TRUE;
  LRESULT result = 0;
  ForEachLive(Snapshot(filters_), [&](qxPlugin& filter) {
    if (proceed) result = filter.FilterMessage(&filter, hwnd, message, wparam, lparam, &proceed);
  });
  return proceed ? std::nullopt : std::optional(result);
}

void Router::Route(UINT message, WPARAM wparam, LPARAM lparam) {
  POINT point = PointOf(lparam);
  const auto button = [&](qxEventId event, MouseHandler handler) {
    HandleButton(capturing() ? capture_ : hot_, event, handler, point);
  };
  const auto key = [&](auto handler) {
    Deliver(focus_, [&](qxPlugin& plugin) { (plugin.*handler)(wparam, LOWORD(lparam), HIWORD(lparam)); });
  };
  switch (message) {
    case WM_MOUSEMOVE: return HandleMouseMove(point);
    case WM_MOUSELEAVE: return HandleMouseLeave(point);
    case WM_LBUTTONDOWN: return HandleLButtonDown(point);
    case WM_LBUTTONUP: return button(qxEventMouseLUp, &qxPlugin::OnMouseLUp);
    case WM_LBUTTONDBLCLK: return button(qxEventMouseDbClick, &qxPlugin::OnMouseDbClick);
    case WM_RBUTTONDOWN: return button(qxEventMouseRDown, &qxPlugin::OnMouseRDown);
    case WM_RBUTTONUP: return button(qxEventMouseRUp, &qxPlugin::OnMouseRUp);
    case WM_MOUSEHOVER: return button(qxEventMouseHover, &qxPlugin::OnMouseHover);
    case WM_KEYDOWN: return key(&qxPlugin::OnKeyDown);
    case WM_KEYUP: return key(&qxPlugin::OnKeyUp);
    case WM_TIMER: return HandleTimer(wparam);
    case WM_MOUSEWHEEL:
      return Deliver(capturing() ? capture_ : focus_, [&](qxPlugin& plugin) {
        plugin.OnMouseWheel(static_cast<short>(LOWORD(wparam)), GET_WHEEL_DELTA_WPARAM(wparam), &point);
      });
  }
}

void Router::Drop(Link<qxPlugin>& role, const Target& gone) {
  // A handler may have given the role to another plug-in meanwhile.
  if (role && role != &gone.plugin()) return;
  if (&role == &capture_) {
    ReleaseCapturePlugin();
  } else if (&role == &focus_) {
    ItemOf(&gone.plugin())->SetFocusFlag(FALSE);
  }
  role = {};
}

template <class Call>
void Router::Deliver(Link<qxPlugin>& role, Call call) {
  if (!role) return;
  const Target target(*this, *role);
  call(target.plugin());
  if (!target.present()) Drop(role, target);
}

qxPlugin* Router::HitTest(POINT point) {
  for (qxPlugin* plugin : plugins_.ordered()) {
    if (!Contains(RectOf(*plugin), point) || !plugin->get_visible()) continue;
    const std::optional<RECT> visible = GetVisibleRect(*plugin);
    if (!visible || Contains(*visible, point)) return plugin;
  }
  return nullptr;
}

void Router::HandleMouseMove(POINT point) {
  const bool captured = capturing();
  qxPlugin* hit = captured ? nullptr : HitTest(point);
  if (hit && hit != hot_ && !ChangeHot(*hit, point)) return;
  Deliver(captured ? capture_ : hot_, [&](qxPlugin& plugin) { plugin.OnMouseMove(&point); });
  if (!HasEnded(&window_)) TrackMouse(hwnd());
}

bool Router::ChangeHot(qxPlugin& next, POINT point) {
  const PluginPin pin(&next);
  if (hot_) {
    ShowCursor(hwnd(), LoadCursorW(nullptr, IDC_ARROW));
    HandleButton(hot_, qxEventMouseLeave, &qxPlugin::OnMouseLeave, point);
  }

  qxCursor* cursor = HasEnded(&next) ? nullptr : LookUp<qxCursor>(next.get_cursor());
  if (cursor && cursor->get_hCursor()) ShowCursor(hwnd(), cursor->get_hCursor());
  const Target target(*this, next);
  if (!target.Raise(qxEventMouseIn, point.x, point.y)) {
    DebugTrace(L"OnMouseMove pTemp: %s is NULL\r\n", target.name());
    return false;
  }
  hot_ = LinkTo(target.Call(&qxPlugin::OnMouseIn, point) ? &next : nullptr);
  return true;
}

void Router::HandleMouseLeave(POINT point) {
  const bool captured = capturing();
  HandleButton(captured ? capture_ : hot_, qxEventMouseLeave, &qxPlugin::OnMouseLeave, point);
  if (!captured) hot_ = LinkTo(&window_);
}

void Router::HandleButton(Link<qxPlugin>& role, qxEventId event, MouseHandler handler, POINT point) {
  if (!role) return;
  const Target target(*this, *role);
  if (!target.RaiseAndCall(event, handler, point)) Drop(role, target);
}

void Router::HandleLButtonDown(POINT point) {
  SetFocus(hwnd());
  const bool captured = capturing();
  HandleButton(captured ? capture_ : hot_, qxEventMouseLDown, &qxPlugin::OnMouseLDown, point);
  if (captured) return;
  if (hot_ == &window_) frame_.DragByCaption(hwnd(), point);
  SetFocusPlugin(hot_);
}

void Router::HandleTimer(UINT_PTR id) {
  const auto timer = timers_.find(id);
  if (timer == timers_.end()) return;
  if (!timer->second) return DropEnded();
  const Target target(*this, *timer->second);
  target.plugin().OnTimer(id);
  // An owner that has ended has lost its timers already, and the id may be another's by now.
  if (!HasEnded(&target.plugin()) && !target.present()) KillPluginTimer(id);
}

void Router::AddFilterPlugin(qxPlugin& plugin) {
  if (std::find(filters_.begin(), filters_.end(), &plugin) == filters_.end())
    filters_.push_back(LinkTo(&plugin));
}

UINT_PTR Router::SetPluginTimer(qxPlugin& owner, UINT_PTR id, UINT milliseconds) {
  Link<qxPlugin>& slot = timers_[id];
  if (slot) return 0;
  slot = LinkTo(&owner);
  return SetTimer(hwnd(), id, milliseconds, nullptr);
}

bool Router::KillPluginTimer(UINT_PTR id) {
  if (!timers_.erase(id)) return false;
  KillTimer(hwnd(), id);
  return true;
}

// The field is emptied before the old holder is told, so that it may ask for or release the capture in
// turn without being told again.
qxPlugin* Router::SetCapturePlugin(qxPlugin& plugin) {
  const PluginPin window_pin(&window_), pin(&plugin);
  if (qxPlugin* old = std::exchange(capture_, {})) {
    const PluginPin old_pin(old);
    old->OnCaptureChanged(&plugin);
  }
  if (HasEnded(&plugin) || HasEnded(&window_)) {
    DropEnded();
    return nullptr;
  }
  capture_ = LinkTo(&plugin);
  took_capture_ = true;
  if (GetCapture() != hwnd()) SetCapture(hwnd());
  return capture_;
}

void Router::ReleaseCapturePlugin() {
  const PluginPin window_pin(&window_);
  if (qxPlugin* old = std::exchange(capture_, {})) {
    const PluginPin old_pin(old);
    old->OnCaptureChanged(nullptr);
  }
  capture_ = {};
  took_capture_ = false;
  if (GetCapture() == hwnd()) ReleaseCapture();
}

void Router::DropEnded() {
  std::erase(filters_, nullptr);
  std::erase_if(timers_, [this](const auto& timer) {
    if (!timer.second) KillTimer(hwnd(), timer.first);
    return !timer.second;
  });
  if (took_capture_ && !capture_) ReleaseCapturePlugin();
}

// A request from a handler of the move in progress waits for that move to finish. Served at once, it
// would raise the same event again, and the outer move would then undo it.
void Router::SetFocusPlugin(qxPlugin* plugin) {
  if (plugin == focus_ || (plugin && (HasEnded(plugin) || plugin->get_disable()))) return;
  const auto drop_request = [this] {
    qxPlugin* unserved = std::exchange(next_focus_, std::nullopt).value_or(Link<qxPlugin>());
    return unserved == focus_ ? nullptr : unserved;
  };
  // put_focus has set the flag of a plug-in that asks, so one that is passed over has to lose it.
  if (qxPlugin* passed = drop_request(); passed && passed != plugin) ItemOf(passed)->SetFocusFlag(FALSE);
  next_focus_ = LinkTo(plugin);
  if (moving_focus_) return;

  const PluginPin pin(&window_);
  const FlagScope moving(moving_focus_);
  for (int moves = 0; next_focus_ && moves < kMaxFocusMoves; ++moves) {
    qxPlugin* next = *std::exchange(next_focus_, std::nullopt);
    if (next != focus_) MoveFocus(next);
  }
  if (qxPlugin* passed = drop_request()) ItemOf(passed)->SetFocusFlag(FALSE);
}

void Router::MoveFocus(qxPlugin* next) {
  const PluginPin pin(next);
  if (focus_) {
    const Target old(*this, *focus_);
    const bool present = old.Raise(qxEventKillFocus, reinterpret_cast<WPARAM>(next), 0);
    if (present) old.plugin().OnKillFocus();
    Drop(focus_, old);
    if (!present) return;
  }
  if (next) {
    const Target target(*this, *next);
    if (target.Raise(qxEventSetFocus, 0, 0)) {
      next->OnSetFocus();
      ItemOf(next)->SetFocusFlag(TRUE);
      focus_ = LinkTo(next);
    } else {
      // One that cannot be found by its name does not keep the flag that put_focus gave it, which would
      // show it focused beside the next that takes the focus.
      if (qxItemBase* item = ItemOf(next)) item->SetFocusFlag(FALSE);
    }
  }
  window_.Redraw();
}

}  // namespace qx
