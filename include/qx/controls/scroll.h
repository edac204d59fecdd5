// The "scrollbar" control.
#pragma once

#include "qx/control_events.h"
#include "qx/plugin.h"

// A put of a negative number is ignored. No put raises an event.
class qxScroll : public qxPlugin {
 public:
  // Lays the arrows and the thumb out again. The puts do that by themselves.
  virtual void QX_CALL RefreshScrollBar() = 0;
  // The length of the whole range.
  virtual int QX_CALL get_maxpos() = 0;
  virtual void QX_CALL put_maxpos(int value) = 0;
  // Where the visible page starts. The mouse keeps it within 0 to maxpos - page; a put does not.
  virtual int QX_CALL get_pos() = 0;
  virtual void QX_CALL put_pos(int value) = 0;
  virtual int QX_CALL get_page() = 0;
  virtual void QX_CALL put_page(int value) = 0;
  // The length of each arrow, in pixels.
  virtual int QX_CALL get_arrowheight() = 0;
  virtual void QX_CALL put_arrowheight(int value) = 0;
  virtual BOOL QX_CALL get_vert() = 0;
  virtual void QX_CALL put_vert(BOOL value) = 0;
  // For a click on an arrow, or a notch of the wheel.
  virtual int QX_CALL get_step() = 0;
  virtual void QX_CALL put_step(int value) = 0;
  // The style groups of the parts. Up is left on a horizontal bar.
  virtual const wchar_t* QX_CALL get_upstyle() = 0;
  virtual void QX_CALL put_upstyle(const wchar_t* value) = 0;
  virtual const wchar_t* QX_CALL get_downstyle() = 0;
  virtual void QX_CALL put_downstyle(const wchar_t* value) = 0;
  virtual const wchar_t* QX_CALL get_thumbstyle() = 0;
  virtual void QX_CALL put_thumbstyle(const wchar_t* value) = 0;

 protected:
  ~qxScroll() = default;
};
