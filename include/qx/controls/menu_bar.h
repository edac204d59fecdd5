// The "menubar" control.
#pragma once

#include "qx/control_events.h"
#include "qx/plugin.h"

// Shows a menu's top-level items as a row of titles, and drops their sub-menus down. Those that do not
// fit are gathered under ">>", as copies that last while it is open. The chosen command reaches the
// host's window as WM_COMMAND.
//
// Redraw paints the bar alone, at once and over white, so give the bar an opaque style.
class qxMenuBar : public qxPlugin {
 public:
  // The style group that measures and draws a title.
  virtual const wchar_t* QX_CALL get_itemstyle() = 0;
  virtual void QX_CALL put_itemstyle(const wchar_t* value) = 0;
  // What is added to the width of each title's text.
  virtual int QX_CALL get_itemfixleft() = 0;
  virtual void QX_CALL put_itemfixleft(int value) = 0;
  virtual int QX_CALL get_itemfixright() = 0;
  virtual void QX_CALL put_itemfixright(int value) = 0;
  // The first title's distance from the bar's left edge.
  virtual int QX_CALL get_itemstartx() = 0;
  virtual void QX_CALL put_itemstartx(int value) = 0;
  // A put destroys the menu that it replaces, and refreshes the titles. The menu that the bar holds when
  // it ends is not destroyed.
  virtual HMENU QX_CALL get_hmenu() = 0;
  virtual void QX_CALL put_hmenu(HMENU value) = 0;
  // Reads the titles from the menu again, as Resize does too. It does not redraw.
  virtual void QX_CALL RefreshMenuBar() = 0;

 protected:
  ~qxMenuBar() = default;
};
