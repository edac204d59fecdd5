// The seven functions of qxlib.dll. Their names are undecorated, for GetProcAddress.
//
// A host written in C includes this header too: it then sees the manager and the plug-ins through
// the tables of qx/c_view.h. In either language it brings the events of the built-in controls.
#pragma once

#ifdef __cplusplus
#include "qx/window_manager.h"

extern "C" {
#else
#include "qx/c_view.h"
#endif
#include "qx/control_events.h"

// Initialises COM for the calling thread and opens a skin: see qxWindowManager::qxOpenSkin.
qxWindowManager* QX_CALL qxLoadStyleW(const wchar_t* path);
// The same, with a path in the ANSI code page.
qxWindowManager* QX_CALL qxLoadStyle(const char* path);

// The qxPluginFactory of the built-in types. A skin lists each type that it uses under "vkplugin".
BOOL QX_CALL qxCreateObject(const wchar_t* type, qxPlugin** plugin);

// The window manager, made at the first call, and again after its Destroy.
qxWindowManager* QX_CALL qxGetWinManager(void);
// The resources of the current skin, or null.
qxResManager* QX_CALL qxGetResManager(void);

// A timer id that no other call in this process has given.
int QX_CALL qxGetUnionTimerId(void);

// qxStyleGroup::Draw on the group of that name. FALSE if there is none.
BOOL QX_CALL qxDrawByStyle(const wchar_t* style, HDC dc, const RECT* area, BYTE* bits, const RECT* rect,
                           qxStateMask state, const wchar_t* text);
#ifdef __cplusplus
}
#endif
