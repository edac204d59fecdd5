// The "listbox" control.
#pragma once

#include "qx/controls/scroll.h"

// A list of texts. No operation repaints. Without an item of that index, a Get gives 0 or null and a Set
// does nothing.
class qxListBox : public qxPlugin {
 public:
  // The bar that "vertscrollbar" names. It has to lie below the list in the tree.
  virtual qxScroll* QX_CALL GetVertScrollBar() = 0;
  // Before the item of that index, or with -1 at the end. Returns the new item's index, or -1.
  virtual int QX_CALL InsertItem(int index, const wchar_t* text) = 0;
  // Also scrolls back by one item. Returns 1, or 0 if there is no such item.
  virtual int QX_CALL RemoveAt(int index) = 0;
  virtual int QX_CALL RemoveAll() = 0;

  virtual int QX_CALL GetItemHeight(int index) = 0;
  virtual void QX_CALL SetItemHeight(int index, int value) = 0;
  // The icon's box, from the item's top-left corner.
  virtual int QX_CALL GetItemIconX(int index) = 0;
  virtual void QX_CALL SetItemIconX(int index, int value) = 0;
  virtual int QX_CALL GetItemIconY(int index) = 0;
  virtual void QX_CALL SetItemIconY(int index, int value) = 0;
  virtual int QX_CALL GetItemIconWidth(int index) = 0;
  virtual void QX_CALL SetItemIconWidth(int index, int value) = 0;
  virtual int QX_CALL GetItemIconHeight(int index) = 0;
  virtual void QX_CALL SetItemIconHeight(int index, int value) = 0;
  // The icon stays the caller's.
  virtual HICON QX_CALL GetItemIcon(int index) = 0;
  virtual void QX_CALL SetItemIcon(int index, HICON value) = 0;
  virtual const wchar_t* QX_CALL GetItemText(int index) = 0;
  virtual void QX_CALL SetItemText(int index, const wchar_t* value) = 0;
  // Raises LbSelChanged. An index without an item leaves the selection as it is.
  virtual void QX_CALL SetCurSel(int index) = 0;
  // The style group that draws the item: in the state over if it is hot, and focus if it is selected.
  virtual const wchar_t* QX_CALL GetItemStyle(int index) = 0;
  virtual void QX_CALL SetItemStyle(int index, const wchar_t* value) = 0;

 protected:
  ~qxListBox() = default;
};
