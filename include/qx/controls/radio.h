// The "radio" control.
#pragma once

#include "qx/control_events.h"
#include "qx/plugin.h"

// A click toggles it, so a group can be left with nothing checked, which is also how it starts.
class qxRadio : public qxPlugin {
 public:
  // The radio buttons that have the same parent and the same number are a group.
  virtual int QX_CALL get_groupid() = 0;
  virtual void QX_CALL put_groupid(int value) = 0;
  // Any put unchecks the rest of the group, and raises no event. It is ignored without a parent.
  virtual BOOL QX_CALL get_checked() = 0;
  virtual void QX_CALL put_checked(BOOL value) = 0;

  // As qxButton's.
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

 protected:
  ~qxRadio() = default;
};
