#pragma once

#include <map>
#include <optional>

#include "core/window/frame.h"
#include "core/window/plugin_list.h"

namespace qx {

// Decides which plug-in a window's input goes to: it keeps the filters, the timers' owners, and the hot,
// capture and focus plug-ins.
class Router {
 public:
  Router(qxPlugin& window, PluginList& plugins, Frame& frame)
      : window_(window), plugins_(plugins), frame_(frame) {}

  // A result, if a filter ends the message.
  std::optional<LRESULT> Filter(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void Route(UINT message, WPARAM wparam, LPARAM lparam);

  qxPlugin* hot() const { return hot_; }
  qxPlugin* capture() const { return capture_; }
  qxPlugin* focus() const { return focus_; }

  void AddFilterPlugin(qxPlugin& plugin);
  UINT_PTR SetPluginTimer(qxPlugin& owner, UINT_PTR id, UINT milliseconds);
  bool KillPluginTimer(UINT_PTR id);
  qxPlugin* SetCapturePlugin(qxPlugin& plugin);
  void ReleaseCapturePlugin();
  void SetFocusPlugin(qxPlugin* plugin);

  // Stops the timers, and gives up the capture, of plug-ins that have ended.
  void DropEnded();
  // For the window's end. The native timers run on.
  void ForgetTimers() { timers_.clear(); }

 private:
  class Target;
  using MouseHandler = int (QX_CALL qxPlugin::*)(POINT*);

  HWND hwnd() const { return window_.get_hwnd(); }
  bool capturing() const { return capture_ && GetCapture() == hwnd(); }
  qxPlugin* HitTest(POINT point);
  // Lets go of the plug-in that `role` held, which is gone.
  void Drop(Link<qxPlugin>& role, const Target& gone);
  template <class Call>
  void Deliver(Link<qxPlugin>& role, Call call);

  void HandleMouseMove(POINT point);
  bool ChangeHot(qxPlugin& next, POINT point);
  void HandleMouseLeave(POINT point);
  void HandleButton(Link<qxPlugin>& role, qxEventId event, MouseHandler handler, POINT point);
  void HandleLButtonDown(POINT point);
  void HandleTimer(UINT_PTR id);
  void MoveFocus(qxPlugin* next);

  qxPlugin& window_;
  PluginList& plugins_;
  Frame& frame_;
  Link<qxPlugin> hot_, capture_, focus_;
  bool took_capture_ = false;
  bool moving_focus_ = false;
  std::optional<Link<qxPlugin>> next_focus_;  // asked for by a handler of the move in progress
  Snapshot filters_;
  std::map<UINT_PTR, Link<qxPlugin>> timers_;
};

}  // namespace qx
