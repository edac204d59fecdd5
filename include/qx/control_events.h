// The events that the built-in controls raise, by control, with what their values hold. They come in
// WM_PLUGINEVENT as qxEventParam::id; a host written in C includes them through qx/exports.h.
#pragma once

#include "qx/types.h"

// "button"
enum QX_OF_UINT {
  qxEventBtnClick = 0x101,  // released after a press, or the space key
  qxEventBtnDbClick = 0x102,
};

// "checkbox"
enum QX_OF_UINT {
  qxEventCkClick = 0x201,  // toggled by a click or the space key; value 1: the new flag
};

// "combobox"
enum QX_OF_UINT {
  qxEventComboList = 0x301,  // show a list now, and put the choice as the control's text
};

// "grouppanel"
enum QX_OF_UINT {
  qxEventGroupPaneExpand = 0x401,  // after a click; value 1 is TRUE if the panel has *collapsed*
};

// "impanelnode"
enum QX_OF_UINT {
  qxEventImpExpand = 0x501,  // after the items were shown or hidden; value 1: TRUE if shown
};

// "listbox"
enum QX_OF_UINT {
  qxEventLbSelChanged = 0x601,  // values: the old index or -1, and the new one; before the change
  qxEventLbHover = 0x602,       // this and the next two: the index under the mouse
  qxEventLbRButtonDown = 0x603,
  qxEventLbLButtonDbClick = 0x604,
};

// "listboxex"
enum QX_OF_UINT {
  qxEventLbExSelChanged = 0x701,  // values: the old qxPlugin* or null, and the new one; before the change
  qxEventLbExDbClick = 0x702,     // this and the next two: the qxPlugin* under the mouse
  qxEventLbExHover = 0x703,
  qxEventLbExRButtonDown = 0x704,
};

// "menubar"
enum QX_OF_UINT {
  qxEventMenuPopup = 0x801,  // value 1: the HMENU about to be shown, whose items may still be changed
};

// "radio"
enum QX_OF_UINT {
  qxEventRadioClick = 0x901,  // value 1: the new flag; those that lose the check raise nothing
};

// "scrollbar": value 1 is a qxScrollAction, and value 2 the position after it.
enum QX_OF_UINT {
  qxEventVScroll = 0xA01,
  qxEventHScroll = 0xA02,
};

enum qxScrollAction QX_OF_INT {
  qxScrollNone = 0,  // a press on the thumb, or on no part
  qxScrollLineBack = 1,
  qxScrollLineForward = 2,
  qxScrollDrag = 3,
  qxScrollPageBack = 4,
  qxScrollPageForward = 5,
  qxScrollWheelBack = 6,
  qxScrollWheelForward = 7,
};
#ifndef __cplusplus
typedef int qxScrollAction;
#endif

// "tabbutton"
enum QX_OF_UINT {
  qxEventTbbSelected = 0xB01,    // value 1: the flag that the tab is about to take
  qxEventTbbCloseClick = 0xB02,  // closing the tab is up to the handler
};

// "slider"
enum QX_OF_UINT {
  qxEventSliderChanged = 0xC01,  // values: pos and maxpos; at every press and every move of a drag
};
