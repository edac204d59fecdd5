// The "progress" control.
#pragma once

#include "qx/plugin.h"

// A bar that grows from the left, over the plug-in's own style.
class qxProgress : public qxPlugin {
 public:
  // The style group of the bar. All its styles are drawn, with the plug-in's text.
  virtual const wchar_t* QX_CALL get_progressstyle() = 0;
  virtual void QX_CALL put_progressstyle(const wchar_t* value) = 0;
  // How far the full bar stays from each edge; 1 by default.
  virtual int QX_CALL get_leftborder() = 0;
  virtual void QX_CALL put_leftborder(int value) = 0;
  virtual int QX_CALL get_rightborder() = 0;
  virtual void QX_CALL put_rightborder(int value) = 0;
  virtual int QX_CALL get_topborder() = 0;
  virtual void QX_CALL put_topborder(int value) = 0;
  virtual int QX_CALL get_bottomborder() = 0;
  virtual void QX_CALL put_bottomborder(int value) = 0;
  // In percent, from the attribute progresspos; 50 by default. Any value is kept, but the bar is drawn
  // within 0 to 100.
  virtual float QX_CALL get_position() = 0;
  virtual void QX_CALL put_position(float value) = 0;

 protected:
  ~qxProgress() = default;
};
