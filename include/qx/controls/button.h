// The "button" control.
#pragma once

#include "qx/control_events.h"
#include "qx/plugin.h"

class qxButton : public qxPlugin {
 public:
  // Whether the width follows the text.
  virtual BOOL QX_CALL get_autosize() = 0;
  virtual void QX_CALL put_autosize(BOOL value) = 0;
  // What ResizeByText adds to the text's width.
  virtual int QX_CALL get_fixleft() = 0;
  virtual void QX_CALL put_fixleft(int value) = 0;
  virtual int QX_CALL get_fixright() = 0;
  virtual void QX_CALL put_fixright(int value) = 0;
  // The box that the icon is stretched into, from the control's top-left corner; -1 centres.
  virtual int QX_CALL get_iconx() = 0;
  virtual void QX_CALL put_iconx(int value) = 0;
  virtual int QX_CALL get_icony() = 0;
  virtual void QX_CALL put_icony(int value) = 0;
  virtual int QX_CALL get_iconwidth() = 0;
  virtual void QX_CALL put_iconwidth(int value) = 0;
  virtual int QX_CALL get_iconheight() = 0;
  virtual void QX_CALL put_iconheight(int value) = 0;
  // The name of an image resource. Reads as null if there is no such image.
  virtual const wchar_t* QX_CALL get_icon() = 0;
  virtual void QX_CALL put_icon(const wchar_t* value) = 0;
  // Makes the control as wide as it would have to be for this text.
  virtual void QX_CALL ResizeByText(const wchar_t* text) = 0;
  // Whether the disabled look is drawn in grey.
  virtual BOOL QX_CALL get_graydisable() = 0;
  virtual void QX_CALL put_graydisable(BOOL value) = 0;

 protected:
  ~qxButton() = default;
};
