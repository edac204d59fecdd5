// The "listboxex" control.
#pragma once

#include "qx/controls/scroll.h"

// A list whose items are its visible children, the scroll bar excepted. It follows the window's mouse
// messages, and never takes an event raised by an item, or inside one, for one of them.
class qxListBoxEx : public qxPlugin {
 public:
  // The style group behind each item: in the state over or press if it is hot, and focus if it is selected.
  virtual const wchar_t* QX_CALL get_itemstyle() = 0;
  virtual void QX_CALL put_itemstyle(const wchar_t* value) = 0;
  // The scroll bar that "vertscrollbar" names, wherever it lies in the window. Null without one, or once
  // it has ended.
  virtual qxScroll* QX_CALL GetVertScrollBar() = 0;
  virtual qxPlugin* QX_CALL GetHotItem() = 0;
  virtual qxPlugin* QX_CALL GetSelItem() = 0;
  // The item that was hot at the last press.
  virtual qxPlugin* QX_CALL GetPressItem() = 0;
  // Stacks the items and sets the bar up. Every paint does so too.
  virtual void QX_CALL RefreshPane() = 0;
  // These take null or a visible child, and raise no event.
  virtual void QX_CALL SetHotItem(qxPlugin* item) = 0;
  virtual void QX_CALL SetSelItem(qxPlugin* item) = 0;
  virtual void QX_CALL SetPressItem(qxPlugin* item) = 0;

 protected:
  ~qxListBoxEx() = default;
};
