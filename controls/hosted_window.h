#pragma once

#include <utility>

#include "core/plugin/control.h"
#include "core/support/script_messages.h"
#include "qx/controls/hwnd_obj.h"

namespace qx {

const qxDispatchMap* QX_CALL HwndObjDispatchMap();

// Whether the window is one of this process that nobody hosts.
bool CanHost(HWND hwnd);
// Whether it bears a hosting control's mark, which need not be one of ours.
bool IsHosted(HWND hwnd);
// Marks the window as the control's and subclasses it, and the reverse.
bool Host(HWND hwnd, qxHwndObj& control);
void Unhost(HWND hwnd, qxHwndObj& control);
// The procedure that Host replaced, or else the default one.
WNDPROC PreviousProcedure(HWND hwnd);

// A control that stands for a native window.
template <class Interface>
class HostedWindow : public Control<Interface> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return HwndObjDispatchMap(); }

  BOOL QX_CALL Attach(HWND hwnd) final {
    if (this->ended() || !CanHost(hwnd)) return FALSE;
    const PluginPin pin(this);
    StopHosting();
    if (!Host(hwnd, *this)) return FALSE;
    attached_ = hwnd;
    previous_ = PreviousProcedure(hwnd);
    Place(SWP_NOZORDER);
    OnShowControl(this->get_visible());
    return reinterpret_cast<BOOL>(previous_);
  }
  HWND QX_CALL GetAttach() final { return attached_; }
  void QX_CALL Detach() final {
    if (IsHosted(attached_)) StopHosting();
  }
  LRESULT QX_CALL WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) override {
    return CallWindowProcW(previous_ ? previous_ : DefWindowProcW, hwnd, message, wparam, lparam);
  }
  // A script's way in: for the hosted window only, and only with messages whose parameters hold no address.
  LRESULT QX_CALL WindowProcForScript(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    const bool passes = hwnd && hwnd == window() && ScriptMayPass(hwnd, message, wparam, lparam);
    return passes ? this->WindowProc(hwnd, message, wparam, lparam) : 0;
  }

  int QX_CALL OnCreate() override {
    Place(SWP_NOZORDER);
    return 0;
  }
  void QX_CALL Resize(const RECT* parent) final {
    const PluginPin pin(this);
    Interface::Resize(parent);
    Place(SWP_NOZORDER | SWP_NOREDRAW);
  }
  int QX_CALL OnShowControl(BOOL show) final {
    if (const HWND hwnd = window()) ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return 0;
  }
  void QX_CALL put_disable(BOOL disable) final {
    const PluginPin pin(this);
    if (const HWND hwnd = window()) EnableWindow(hwnd, !disable);
    Interface::put_disable(disable);
  }

  void QX_CALL put_focus(BOOL focus) final {
    const PluginPin pin(this);
    GiveKeyboard(focus);
    Interface::put_focus(focus);
  }
  int QX_CALL OnSetFocus() final { return GiveKeyboard(true); }
  int QX_CALL OnKillFocus() final { return GiveKeyboard(false); }

 protected:
  void OnEnded() noexcept override { StopHosting(); }
  void Draw(const Canvas&) override {}

  // The window last attached, while both it and the control exist.
  HWND window() { return !this->ended() && IsWindow(attached_) ? attached_ : nullptr; }

 private:
  void StopHosting() {
    if (std::exchange(previous_, nullptr)) Unhost(attached_, *this);
  }

  void Place(UINT flags) {
    const RECT place = this->rect();
    if (const HWND hwnd = window())
      SetWindowPos(hwnd, nullptr, place.left, place.top, Width(place), Height(place), flags);
  }

  // Returns what an input handler does.
  int GiveKeyboard(bool to_hosted) {
    if (const HWND hwnd = window()) SetFocus(to_hosted ? hwnd : this->get_hwnd());
    return 0;
  }

  HWND attached_ = nullptr;
  // What the window ran before, while the control hosts it. The window has it too, but every message
  // would pay for asking it.
  WNDPROC previous_ = nullptr;
};

}  // namespace qx
