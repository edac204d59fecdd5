// The "grouppanel" control.
#pragma once

#include "qx/control_events.h"
#include "qx/plugin.h"

// A panel that a click on its header folds up to the header, and unfolds again.
class qxGroupPanel : public qxPlugin {
 public:
  // What the header is drawn for: one of the checked states while the panel is collapsed.
  virtual qxStateMask QX_CALL get_headstate() = 0;
  virtual void QX_CALL put_headstate(qxStateMask value) = 0;
  // In pixels.
  virtual int QX_CALL get_headheight() = 0;
  virtual void QX_CALL put_headheight(int value) = 0;
  // The style group of the header.
  virtual const wchar_t* QX_CALL get_headstyle() = 0;
  virtual void QX_CALL put_headstyle(const wchar_t* value) = 0;
  // Whether the panel's height differs from the header's. A put resizes the panel and sets headstate,
  // but neither redraws nor raises GroupPaneExpand.
  virtual BOOL QX_CALL get_expand() = 0;
  virtual void QX_CALL put_expand(BOOL value) = 0;

 protected:
  ~qxGroupPanel() = default;
};
