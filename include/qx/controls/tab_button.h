// The "tabbutton" control.
#pragma once

#include "qx/control_events.h"
#include "qx/plugin.h"

// One tab of the strip that it forms with the other tab buttons of its parent.
class qxTabButton : public qxPlugin {
 public:
  // The plug-in that is shown and hidden when the selection changes. Null once it has ended.
  virtual qxPlugin* QX_CALL get_tabpage() = 0;
  virtual void QX_CALL put_tabpage(qxPlugin* value) = 0;
  // A put raises TbbSelected even if nothing changes, and redraws. TRUE deselects the whole strip
  // first, and is ignored without a parent.
  virtual BOOL QX_CALL get_selected() = 0;
  virtual void QX_CALL put_selected(BOOL value) = 0;

  // As qxButton's.
  virtual BOOL QX_CALL get_autosize() = 0;
  virtual void QX_CALL put_autosize(BOOL value) = 0;
  virtual int QX_CALL get_fixleft() = 0;
  virtual void QX_CALL put_fixleft(int value) = 0;
  virtual int QX_CALL get_fixright() = 0;
  virtual void QX_CALL put_fixright(int value) = 0;
  virtual const wchar_t* QX_CALL get_icon() = 0;
  virtual void QX_CALL put_icon(const wchar_t* value) = 0;
  virtual int QX_CALL get_iconx() = 0;
  virtual void QX_CALL put_iconx(int value) = 0;
  virtual int QX_CALL get_icony() = 0;
  virtual void QX_CALL put_icony(int value) = 0;
  virtual int QX_CALL get_iconwidth() = 0;
  virtual void QX_CALL put_iconwidth(int value) = 0;
  virtual int QX_CALL get_iconheight() = 0;
  virtual void QX_CALL put_iconheight(int value) = 0;

  // Whether the tab has a close box while selected. The attributes closestyle, closebtnwidth and
  // closebtnheight describe it; closebtnx and closebtny place it, from the far edge if negative.
  virtual BOOL QX_CALL get_hasclose() = 0;
  virtual void QX_CALL put_hasclose(BOOL value) = 0;
  // As qxButton's.
  virtual void QX_CALL ResizeByText(const wchar_t* text) = 0;

 protected:
  ~qxTabButton() = default;
};
