// The "edit" control.
#pragma once

#include "qx/controls/hwnd_obj.h"

// A one-line text field: a native EDIT, which the control makes in OnCreate, hosts, and destroys when it
// ends. The control's style group is the field's frame and background, and its children are drawn in the
// frame and get the mouse there. The text is the EDIT's. There are no events: the EDIT sends its
// WM_COMMAND notifications to the host's window.
class qxEdit : public qxHwndObj {
 public:
  // The frame around the text. A put takes effect when the control next changes size.
  virtual int QX_CALL get_leftborder() = 0;
  virtual void QX_CALL put_leftborder(int value) = 0;
  virtual int QX_CALL get_topborder() = 0;
  virtual void QX_CALL put_topborder(int value) = 0;
  virtual int QX_CALL get_rightborder() = 0;
  virtual void QX_CALL put_rightborder(int value) = 0;
  virtual int QX_CALL get_bottomborder() = 0;
  virtual void QX_CALL put_bottomborder(int value) = 0;
  // The EDIT's control id, and the name of its font resource. Only OnCreate reads them.
  virtual int QX_CALL get_resid() = 0;
  virtual void QX_CALL put_resid(int value) = 0;
  virtual const wchar_t* QX_CALL get_font() = 0;
  virtual void QX_CALL put_font(const wchar_t* value) = 0;
  virtual COLORREF QX_CALL get_textcolor() = 0;
  virtual void QX_CALL put_textcolor(COLORREF value) = 0;

 protected:
  ~qxEdit() = default;
};
