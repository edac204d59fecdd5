#pragma once

#include "core/plugin/control.h"
#include "core/window/frame.h"
#include "core/window/painter.h"
#include "core/window/plugin_list.h"
#include "core/window/router.h"
#include "qx/window.h"

namespace qx {

// The root of an attached window's tree. It owns the plug-ins and stands in the native window's
// procedure; the work is its four collaborators'.
class Window final : public Control<qxWindow>, private Owner {
 public:
  PluginList& plugins() { return plugins_; }
  Router& router() { return router_; }
  // `for_update` is for WM_PAINT, whose target is the screen and whose update region the paint settles.
  void Paint(HDC target, bool for_update = false);

  const qxDispatchMap* QX_CALL GetDispatchMap() override;
  qxPlugin* QX_CALL GetPluginByName(const wchar_t* name) override;
  int QX_CALL LoadAttributes() override;
  int QX_CALL OnCreate() override;

  LRESULT QX_CALL WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) override;
  // The script's way in: for this window only, and only with messages whose parameters hold no address.
  LRESULT QX_CALL WindowProcForScript(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  BOOL QX_CALL RemovePlugin(const wchar_t* name) override;
  void QX_CALL SetFocusPlugin(qxPlugin* plugin) override;
  qxPlugin* QX_CALL GetFocusPlugin() override { return router_.focus(); }
  qxPlugin* QX_CALL GetHotPlugin() override { return router_.hot(); }
  qxPlugin* QX_CALL GetCapturePlugin() override { return router_.capture(); }
  WNDPROC QX_CALL GetWndProc() override { return previous_proc_; }
  int QX_CALL GetPluginCount() override { return plugins_.ordered().size(); }
  qxPlugin* QX_CALL GetPluginAt(int index) override;

  int QX_CALL get_captionheight() override { return caption_height_; }
  void QX_CALL put_captionheight(int value) override { caption_height_ = value; }
  int QX_CALL get_minwidth() override { return min_width_; }
  void QX_CALL put_minwidth(int value) override { min_width_ = value; }
  int QX_CALL get_minheight() override { return min_height_; }
  void QX_CALL put_minheight(int value) override { min_height_ = value; }
  int QX_CALL get_maxwidth() override { return max_width_; }
  void QX_CALL put_maxwidth(int value) override { max_width_ = value; }
  int QX_CALL get_maxheight() override { return max_height_; }
  void QX_CALL put_maxheight(int value) override { max_height_ = value; }
  int QX_CALL get_x() override { return x_; }
  void QX_CALL put_x(int value) override { x_ = value; }
  int QX_CALL get_y() override { return y_; }
  void QX_CALL put_y(int value) override { y_ = value; }
  int QX_CALL get_bordersize() override { return border_size_; }
  void QX_CALL put_bordersize(int value) override { border_size_ = value; }
  const wchar_t* QX_CALL get_rgn() override { return region_.c_str(); }
  void QX_CALL put_rgn(const wchar_t* value) override { region_ = value; }

 private:
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

  void OnEnded() noexcept override;
  void Forget(Lifetime& member) noexcept override;
  void Draw(const Canvas& canvas) override;

  void CreatePlugins();
  // A result, if the message is not to go on to the host.
  std::optional<LRESULT> Handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void RemoveSubtree(qxPlugin& root);
  void OnNativeEnd(HWND hwnd);

  int caption_height_ = -1;
  int min_width_ = 0, min_height_ = 0, max_width_ = 0, max_height_ = 0;
  int x_ = 0, y_ = 0;
  int border_size_ = 0;
  Name region_;

  bool created_ = false;
  HWND subclassed_ = nullptr;  // not get_hwnd, which a script can put
  WNDPROC previous_proc_ = nullptr;

  PluginList plugins_{*this};
  Frame frame_{*this};
  Router router_{*this, plugins_, frame_};
  Painter painter_{*this, plugins_};
};

}  // namespace qx
