// The "slider" control.
#pragma once

#include "qx/control_events.h"
#include "qx/plugin.h"

class qxSlider : public qxPlugin {
 public:
  // From 0, at the left or the top, to maxpos. A put outside that range is ignored.
  virtual int QX_CALL get_pos() = 0;
  virtual void QX_CALL put_pos(int value) = 0;
  // A put leaves the thumb where it is, and so changes pos.
  virtual int QX_CALL get_maxpos() = 0;
  virtual void QX_CALL put_maxpos(int value) = 0;
  // There is no thumb unless both are given.
  virtual int QX_CALL get_thumbwidth() = 0;
  virtual void QX_CALL put_thumbwidth(int value) = 0;
  virtual int QX_CALL get_thumbheight() = 0;
  virtual void QX_CALL put_thumbheight(int value) = 0;
  // Call Resize after a put.
  virtual BOOL QX_CALL get_vert() = 0;
  virtual void QX_CALL put_vert(BOOL value) = 0;
  // The style group of the part up to the thumb.
  virtual const wchar_t* QX_CALL get_forestyle() = 0;
  virtual void QX_CALL put_forestyle(const wchar_t* value) = 0;

 protected:
  ~qxSlider() = default;
};
