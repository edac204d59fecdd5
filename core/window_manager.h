#pragma once

#include <memory>

#include "core/automation/object.h"
#include "core/skin/plugin_libraries.h"
#include "core/skin/script_site.h"
#include "core/skin/skin.h"
#include "core/window/class_cursors.h"
#include "core/window/window_table.h"
#include "qx/window_manager.h"

namespace qx {

class qxJavaScript;

// The process's one window manager. It owns the skin, the script, the resources and the windows.
class WindowManager final : public Object<qxWindowManager> {
 public:
  // Makes one if there is none. That is for the exports: code that may run after Destroy, on the way
  // out of the event that called it, uses Current.
  static WindowManager* GetInstance();
  static WindowManager* Current() { return instance_; }
  // The attached window's plug-in, if it is of our own class.
  static Window* WindowOf(HWND hwnd) { return instance_ ? instance_->windows_.FindOwn(hwnd) : nullptr; }

  WindowManager() : Object(Unlisted()) {}

  const Skin& skin() const { return skin_; }
  ClassCursors& class_cursors() { return class_cursors_; }
  bool has_script() const { return script_ != nullptr; }

  void QX_CALL Destroy() override;
  const qxDispatchMap* QX_CALL GetDispatchMap() override;

  qxWindowManager* QX_CALL qxOpenSkin(const wchar_t* path) override;
  BOOL QX_CALL ChangeSkin(const wchar_t* path) override;
  const wchar_t* QX_CALL qxGetSkinPath() override { return skin_.folder(); }
  BYTE* QX_CALL qxReadSkinFile(const wchar_t* name, DWORD* size) override;
  qxResManager* QX_CALL qxGetResManager() override { return resources_; }
  void QX_CALL qxSetResManager(qxResManager* resources) override;

  BOOL QX_CALL qxAttach(HWND hwnd, const wchar_t* name) override;
  BOOL QX_CALL qxDetach(HWND hwnd) override { return qxDeleteWindow(hwnd); }
  BOOL QX_CALL qxAddWindow(HWND hwnd, qxWindow* window) override;
  BOOL QX_CALL qxDeleteWindow(HWND hwnd) override;
  qxWindow* QX_CALL qxGetWindow(HWND hwnd) override { return static_cast<qxWindow*>(windows_.Find(hwnd)); }
  int QX_CALL GetWindowCount() override { return windows_.count(); }
  qxWindow* QX_CALL GetWindowAt(int index) override { return static_cast<qxWindow*>(windows_.At(index)); }

  BOOL QX_CALL qxAddPlugin(const wchar_t* type, qxPluginFactory factory) override;
  // qxAddPlugin for a script, which has only a number to give. It has to be a function that this library
  // or one of the plug-in libraries exports, as a factory is.
  BOOL QX_CALL AddScriptFactory(const wchar_t* type, LONG address);
  BOOL QX_CALL qxDeletePlugin(const wchar_t* type) override { return libraries_.DeleteFactory(type); }
  qxPluginFactory QX_CALL qxGetPlugin(const wchar_t* type) override { return libraries_.FindFactory(type); }
  BOOL QX_CALL qxAddPluginDll(const wchar_t* file, HMODULE module) override;
  qxPlugin* QX_CALL qxCreatePlugin(const wchar_t* type) override;
  qxPlugin* QX_CALL qxClone(qxPlugin* source, qxPlugin* parent, int number) override;

  BOOL QX_CALL qxCallScript(const wchar_t* function, int count, VARIANT* arguments) override;
  BOOL QX_CALL qxAddScriptObject(const wchar_t* name, IDispatch* object) override;

  void QX_CALL qxGlobalLock() override;
  void QX_CALL qxReleaseLock() override;
  BOOL QX_CALL qxIsValidObject(IDispatch* object) override { return object != nullptr; }
  void QX_CALL OutputDebugString(const wchar_t* line) override;
  BOOL QX_CALL ShowWindow(HWND hwnd, int command) override;
  BOOL QX_CALL DestroyWindow(HWND hwnd) override { return PostMessageW(hwnd, WM_CLOSE, 0, 0); }
  void QX_CALL PostQuitMessage(int exit_code) override { ::PostQuitMessage(exit_code); }
  BOOL QX_CALL SetWindowPos(HWND hwnd, HWND after, int x, int y, int width, int height, UINT flags) override {
    return ::SetWindowPos(hwnd, after, x, y, width, height, flags);
  }
  int QX_CALL GetRed(COLORREF color) override { return GetRValue(color); }
  int QX_CALL GetGreen(COLORREF color) override { return GetGValue(color); }
  int QX_CALL GetBlue(COLORREF color) override { return GetBValue(color); }

 private:
  void OnEnded() noexcept override;

  bool OpenFirstSkin(const wchar_t* path);
  bool SwitchSkin(const wchar_t* path);
  // The current resource manager, a host's too, and what the windows' classes show of it.
  void DestroyResources();
  void LoadScript();
  bool Attach(HWND hwnd, const wchar_t* name);
  qxXmlElement* FindWindowElement(const wchar_t* name) const;

  static WindowManager* instance_;

  Skin skin_;
  XmlRef configuration_;  // of the first skin, and null until that has opened
  PluginLibraries libraries_;
  WindowTable windows_;
  AnyLink<qxResManager> resources_;       // a host may give one of its own
  std::shared_ptr<qxJavaScript> script_;  // null unless one is running
  PublishedObjects host_objects_;
  ClassCursors class_cursors_;
  bool ended_inside_call_ = false;
  bool switching_ = false;  // while ChangeSkin runs
};

}  // namespace qx
