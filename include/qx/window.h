// The plug-in at the root of an attached window.
#pragma once

#include "qx/plugin.h"

class qxWindow : public qxPlugin {
 public:
  // What the native window runs while it is attached.
  virtual LRESULT QX_CALL WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) = 0;
  // Ends the plug-in of that name and all below it. TRUE also if there is none; FALSE for the window.
  virtual BOOL QX_CALL RemovePlugin(const wchar_t* name) = 0;
  // Null takes the focus away. A disabled plug-in is refused.
  virtual void QX_CALL SetFocusPlugin(qxPlugin* plugin) = 0;
  virtual qxPlugin* QX_CALL GetFocusPlugin() = 0;
  // The plug-in last found under the mouse.
  virtual qxPlugin* QX_CALL GetHotPlugin() = 0;
  virtual qxPlugin* QX_CALL GetCapturePlugin() = 0;
  // The procedure that the native window had before it was attached.
  virtual WNDPROC QX_CALL GetWndProc() = 0;
  // The window's plug-ins, itself included, highest z-order first.
  virtual int QX_CALL GetPluginCount() = 0;
  virtual qxPlugin* QX_CALL GetPluginAt(int index) = 0;

  // The band at the top that drags the window; -1 for none.
  virtual int QX_CALL get_captionheight() = 0;
  virtual void QX_CALL put_captionheight(int value) = 0;
  // Limits for sizing. The maxima start as 0; -1 stands for the work area.
  virtual int QX_CALL get_minwidth() = 0;
  virtual void QX_CALL put_minwidth(int value) = 0;
  virtual int QX_CALL get_minheight() = 0;
  virtual void QX_CALL put_minheight(int value) = 0;
  virtual int QX_CALL get_maxwidth() = 0;
  virtual void QX_CALL put_maxwidth(int value) = 0;
  virtual int QX_CALL get_maxheight() = 0;
  virtual void QX_CALL put_maxheight(int value) = 0;
  // Where a top-level window was put when it was attached.
  virtual int QX_CALL get_x() = 0;
  virtual void QX_CALL put_x(int value) = 0;
  virtual int QX_CALL get_y() = 0;
  virtual void QX_CALL put_y(int value) = 0;
  // The width of the edges that size the window; 0 for none.
  virtual int QX_CALL get_bordersize() = 0;
  virtual void QX_CALL put_bordersize(int value) = 0;
  // The region resource that shapes the window at its next change of size.
  virtual const wchar_t* QX_CALL get_rgn() = 0;
  virtual void QX_CALL put_rgn(const wchar_t* value) = 0;

 protected:
  ~qxWindow() = default;
};
