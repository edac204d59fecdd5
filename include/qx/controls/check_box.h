// The "checkbox" control.
#pragma once

#include "qx/control_events.h"
#include "qx/plugin.h"

// It starts unchecked, and while checked is drawn for the checked states.
class qxCheckBox : public qxPlugin {
 public:
  // A put raises no event.
  virtual BOOL QX_CALL get_checked() = 0;
  virtual void QX_CALL put_checked(BOOL value) = 0;

  // As qxButton's, except that a checked box is never grey.
  virtual BOOL QX_CALL get_autosize() = 0;
  virtual void QX_CALL put_autosize(BOOL value) = 0;
  virtual int QX_CALL get_fixleft() = 0;
  virtual void QX_CALL put_fixleft(int value) = 0;
  virtual int QX_CALL get_fixright() = 0;
  virtual void QX_CALL put_fixright(int value) = 0;
  virtual int QX_CALL get_iconx() = 0;
  virtual void QX_CALL put_iconx(int value) = 0;
  virtual int QX_CALL get_icony() = 0;
  virtual void QX_CALL put_icony(int value) = 0;
  virtual int QX_CALL get_iconwidth() = 0;
  virtual void QX_CALL put_iconwidth(int value) = 0;
  virtual int QX_CALL get_iconheight() = 0;
  virtual void QX_CALL put_iconheight(int value) = 0;
  virtual const wchar_t* QX_CALL get_icon() = 0;
  virtual void QX_CALL put_icon(const wchar_t* value) = 0;
  virtual void QX_CALL ResizeByText(const wchar_t* text) = 0;
  virtual BOOL QX_CALL get_graydisable() = 0;
  virtual void QX_CALL put_graydisable(BOOL value) = 0;

 protected:
  ~qxCheckBox() = default;
};
