// The "combobox" control.
#pragma once

#include "qx/control_events.h"
#include "qx/plugin.h"

// The closed part of a drop-down field. The list is the host's or the script's.
class qxComboBox : public qxPlugin {
 public:
  // If so, a press on the text opens a native EDIT over it, and only a press on the right border raises
  // ComboList. What is typed becomes the text, without an event, when the EDIT loses the keyboard focus.
  virtual BOOL QX_CALL get_editable() = 0;
  virtual void QX_CALL put_editable(BOOL value) = 0;
  // The text's distances from the control's edges.
  virtual int QX_CALL get_leftborder() = 0;
  virtual void QX_CALL put_leftborder(int value) = 0;
  virtual int QX_CALL get_topborder() = 0;
  virtual void QX_CALL put_topborder(int value) = 0;
  virtual int QX_CALL get_rightborder() = 0;
  virtual void QX_CALL put_rightborder(int value) = 0;
  virtual int QX_CALL get_bottomborder() = 0;
  virtual void QX_CALL put_bottomborder(int value) = 0;
  // The control id in the EDIT's WM_COMMAND notifications.
  virtual int QX_CALL get_resid() = 0;
  virtual void QX_CALL put_resid(int value) = 0;
  // The name of a font resource. Without one the text is not drawn.
  virtual const wchar_t* QX_CALL get_font() = 0;
  virtual void QX_CALL put_font(const wchar_t* value) = 0;
  // The latest EDIT, which may have been destroyed since; null before the first.
  virtual HWND QX_CALL GetEditHwnd() = 0;
  virtual COLORREF QX_CALL get_textcolor() = 0;
  virtual void QX_CALL put_textcolor(COLORREF value) = 0;

 protected:
  ~qxComboBox() = default;
};
