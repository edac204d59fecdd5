// The constants and small records that the rest of the kit is written in.
#pragma once

#include <windows.h>

// The calling convention of every virtual operation, export and factory.
#define QX_CALL __stdcall

// A host may be written in C, which has neither typed constants nor enumerations of a chosen base.
// There a constant is an enumerator, which a case label takes, and a code type is a typedef of its
// base, so that it keeps its size; the enumerations only give the values.
#ifdef __cplusplus
#define QX_CONSTANT(type, name, value) constexpr type name = value
#define QX_OF_INT : int
#define QX_OF_UINT : UINT
#define QX_OF_WORD : WORD
#else
#define QX_CONSTANT(type, name, value) enum { name = value }
#define QX_OF_INT
#define QX_OF_UINT
#define QX_OF_WORD
#endif

// An element of the skin's config.xml. Only the library can look inside.
struct qxXmlElement;

// The size of a name field, its terminator included. Longer names are cut.
QX_CONSTANT(int, qxNameCapacity, 128);

// As the layout value left or top: centre in the parent.
QX_CONSTANT(int, qxCenter, 0x0FFFFFFF);

// The layout values horzanchor and vertanchor: what decides a plug-in's far edge.
enum qxAnchor QX_OF_INT {
  qxAnchorPixels = 0,   // width or height, in pixels
  qxAnchorPercent = 1,  // width or height, as a percentage of the parent's
  qxAnchorFarEdge = 2,  // right or bottom, as a distance from the parent's far edge
};

// A control's state, or the set of states that a style draws for.
typedef int qxStateMask;
enum QX_OF_INT {
  qxStateNormal = 0x1,
  qxStateOver = 0x2,
  qxStatePress = 0x4,
  qxStateFocus = 0x8,
  qxStateDisable = 0x10,
  qxStateChecked = 0x100,
  qxStateCheckedOver = 0x400,
  qxStateCheckedPress = 0x800,
  qxStateCheckedFocus = 0x1000,
  qxStateCheckedDisable = 0x2000,

  qxStateNormalAll = 0x1F,
  qxStateCheckedAll = 0x3D00,
  qxStateAll = 0x3D1F,
  qxStateCheckedGroup = 0xFF00,  // a state with any of these bits counts as checked
};

enum qxResType QX_OF_INT {
  qxResImage = 1,
  qxResFont = 2,
  qxResCursor = 3,
  qxResRgn = 4,
  qxResStyleGroup = 5,
};

enum qxStyleType QX_OF_INT {
  qxStyleImage = 1,
  qxStyleText = 2,
  qxStyleRect = 3,
};

// The type of the member that an XML attribute is bound to. The text kinds all need a
// wchar_t[qxNameCapacity]; the codes 8, 9, 17, 19 and 21 are accepted as text too.
enum qxPropertyType QX_OF_WORD {
  qxPropInt = 1,
  qxPropFloat = 2,
  qxPropDouble = 3,
  qxPropColor = 4,  // COLORREF, written "RGB(1,2,3)"
  qxPropText = 5,
  qxPropBool = 6,  // BOOL, written exactly "true" or "false"
  qxPropStyleName = 16,
  qxPropImageName = 18,
  qxPropRgnName = 20,
};

// The type of an argument or a result of a script member, or of an event's value.
enum qxVarType QX_OF_WORD {
  qxVarNone = 0,
  qxVarInt = 3,
  qxVarFloat = 4,
  qxVarObject = 9,
  qxVarBool = 0x11,
  qxVarText = 0xE0,
};

// The events that any plug-in can be the source of. The built-in controls' own are in qx/control_events.h.
typedef UINT qxEventId;
enum QX_OF_UINT {
  qxEventRectChanged = 0xF01,  // reaches the host; the script only if the control registers the id
  qxEventShowControl = 0xF02,  // value 1: the new visible flag
  qxEventMouseIn = 0xF03,      // this and the other mouse events: x and y in the window
  qxEventMouseLeave = 0xF04,
  qxEventMouseLDown = 0xF05,
  qxEventMouseLUp = 0xF06,
  qxEventMouseRDown = 0xF07,
  qxEventMouseRUp = 0xF08,
  qxEventMouseHover = 0xF09,
  // 0xF0A to 0xF0F are none of these: a control may register them, as it may 0xF01.
  qxEventMouseDbClick = 0xF10,
  qxEventKillFocus = 0xF11,  // value 1: the qxPlugin* that takes the focus, or null
  qxEventSetFocus = 0xF12,
};

struct qxEventParam {
  qxEventId id;
  WPARAM value1;
  LPARAM value2;
};
#ifndef __cplusplus
typedef int qxAnchor;
typedef int qxResType;
typedef int qxStyleType;
typedef WORD qxPropertyType;
typedef WORD qxVarType;
typedef struct qxEventParam qxEventParam;
#endif

// Sent to the host's window for every event, after the script has had it, except one nested too deeply
// (see qxCtrlBase::FireEvent). wParam is the qxPlugin* that raised it, and lParam a const qxEventParam*
// that is good until the message returns. If the script removed the source, or detached the window, the
// source still tells its name but has no relatives any more.
QX_CONSTANT(UINT, WM_PLUGINEVENT, WM_USER + 0x188);
