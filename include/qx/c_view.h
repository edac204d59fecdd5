// The window manager and the plug-ins as a host written in C sees them. qx/exports.h includes this
// when it is compiled as C; C++ has the classes of qx/window_manager.h and qx/ctrl_base.h instead.
//
// An object is a pointer to its table, and each operation takes the object first:
//
//   qxWindowManager* manager = qxLoadStyleW(path);
//   if (!manager || !manager->lpVtbl->qxAttach(manager, hwnd, L"main")) return 1;
//
// The operations stand in the order of the C++ classes, whose comments say what each one does.
#pragma once

#ifdef __cplusplus
#error "C++ sees the classes: include qx/exports.h or qx/qx.h"
#endif

#include <oaidl.h>

#include "qx/types.h"

// <windowsx.h> makes macros of these two.
#undef GetFirstChild
#undef GetNextSibling

// Opaque here.
typedef struct qxDispatchMap qxDispatchMap;
typedef struct qxResBase qxResBase;
typedef struct qxResManager qxResManager;

// Every plug-in, the window included, and every plug-in's item have these operations in common. A
// window's and each control's own follow them in the table, and are not in this view.
typedef struct qxCtrlBase {
  const struct qxCtrlBaseVtbl* lpVtbl;
} qxCtrlBase;
typedef qxCtrlBase qxPlugin;
typedef qxCtrlBase qxWindow;

typedef struct qxWindowManager {
  const struct qxWindowManagerVtbl* lpVtbl;
} qxWindowManager;

typedef BOOL(QX_CALL* qxPluginFactory)(const wchar_t* type, qxPlugin** plugin);

// The seven operations of IDispatch, which open every table.
// clang-format off
#define QX_DISPATCH_SLOTS(Self)                                                                        \
  HRESULT(QX_CALL* QueryInterface)(Self* self, REFIID iid, void** object);                             \
  ULONG(QX_CALL* AddRef)(Self* self);                                                                  \
  ULONG(QX_CALL* Release)(Self* self);                                                                 \
  HRESULT(QX_CALL* GetTypeInfoCount)(Self* self, UINT* count);                                         \
  HRESULT(QX_CALL* GetTypeInfo)(Self* self, UINT index, LCID locale, ITypeInfo** info);                \
  HRESULT(QX_CALL* GetIDsOfNames)(Self* self, REFIID iid, LPOLESTR* names, UINT count, LCID locale,    \
                                  DISPID* ids);                                                        \
  HRESULT(QX_CALL* Invoke)(Self* self, DISPID id, REFIID iid, LCID locale, WORD flags,                 \
                           DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,              \
                           UINT* argument_error)
// clang-format on

struct qxCtrlBaseVtbl {
  QX_DISPATCH_SLOTS(qxCtrlBase);
  void(QX_CALL* Destroy)(qxCtrlBase* self);
  const qxDispatchMap*(QX_CALL* GetDispatchMap)(qxCtrlBase* self);
  qxCtrlBase*(QX_CALL* GetItemBase)(qxCtrlBase* self);
  void(QX_CALL* SetItemBase)(qxCtrlBase* self, qxCtrlBase* item);
  const wchar_t*(QX_CALL* get_name)(qxCtrlBase* self);
  void(QX_CALL* put_name)(qxCtrlBase* self, const wchar_t* name);
  const wchar_t*(QX_CALL* get_style)(qxCtrlBase* self);
  void(QX_CALL* put_style)(qxCtrlBase* self, const wchar_t* style);
  const wchar_t*(QX_CALL* get_text)(qxCtrlBase* self);
  void(QX_CALL* put_text)(qxCtrlBase* self, const wchar_t* text);
  const wchar_t*(QX_CALL* get_cursor)(qxCtrlBase* self);
  void(QX_CALL* put_cursor)(qxCtrlBase* self, const wchar_t* cursor);
  BOOL(QX_CALL* get_visible)(qxCtrlBase* self);
  void(QX_CALL* put_visible)(qxCtrlBase* self, BOOL visible);
  BOOL(QX_CALL* get_focus)(qxCtrlBase* self);
  void(QX_CALL* put_focus)(qxCtrlBase* self, BOOL focus);
  BOOL(QX_CALL* get_disable)(qxCtrlBase* self);
  void(QX_CALL* put_disable)(qxCtrlBase* self, BOOL disable);
  HWND(QX_CALL* get_hwnd)(qxCtrlBase* self);
  void(QX_CALL* put_hwnd)(qxCtrlBase* self, HWND hwnd);
  qxStateMask(QX_CALL* get_state)(qxCtrlBase* self);
  void(QX_CALL* put_state)(qxCtrlBase* self, qxStateMask state);
  const wchar_t*(QX_CALL* GetType)(qxCtrlBase* self);
  void(QX_CALL* SetType)(qxCtrlBase* self, const wchar_t* type);
  int(QX_CALL* GetZorder)(qxCtrlBase* self);
  void(QX_CALL* SetZorder)(qxCtrlBase* self, int zorder, int unused);
  void(QX_CALL* GetRect)(qxCtrlBase* self, RECT* rect);
  void(QX_CALL* SetRect)(qxCtrlBase* self, const RECT* rect);
  LPARAM(QX_CALL* GetUserData)(qxCtrlBase* self);
  void(QX_CALL* SetUserData)(qxCtrlBase* self, LPARAM data);
  void(QX_CALL* GetPosition)(qxCtrlBase* self, int* left, int* top, int* right, int* bottom, int* horzanchor,
                             int* vertanchor, int* width, int* height);
  void(QX_CALL* SetPosition)(qxCtrlBase* self, int left, int top, int right, int bottom, int horzanchor,
                             int vertanchor, int width, int height);
  int(QX_CALL* get_pos_top)(qxCtrlBase* self);
  int(QX_CALL* get_pos_left)(qxCtrlBase* self);
  int(QX_CALL* get_pos_right)(qxCtrlBase* self);
  int(QX_CALL* get_pos_bottom)(qxCtrlBase* self);
  int(QX_CALL* get_pos_horzanchor)(qxCtrlBase* self);
  int(QX_CALL* get_pos_vertanchor)(qxCtrlBase* self);
  int(QX_CALL* get_pos_width)(qxCtrlBase* self);
  int(QX_CALL* get_pos_height)(qxCtrlBase* self);
  void(QX_CALL* put_pos_top)(qxCtrlBase* self, int value);
  void(QX_CALL* put_pos_left)(qxCtrlBase* self, int value);
  void(QX_CALL* put_pos_right)(qxCtrlBase* self, int value);
  void(QX_CALL* put_pos_bottom)(qxCtrlBase* self, int value);
  void(QX_CALL* put_pos_horzanchor)(qxCtrlBase* self, int value);
  void(QX_CALL* put_pos_vertanchor)(qxCtrlBase* self, int value);
  void(QX_CALL* put_pos_width)(qxCtrlBase* self, int value);
  void(QX_CALL* put_pos_height)(qxCtrlBase* self, int value);
  qxPlugin*(QX_CALL* GetParent)(qxCtrlBase* self);
  void(QX_CALL* SetParent)(qxCtrlBase* self, qxPlugin* parent);
  qxPlugin*(QX_CALL* GetFirstChild)(qxCtrlBase* self);
  void(QX_CALL* SetFirstChild)(qxCtrlBase* self, qxPlugin* child);
  qxPlugin*(QX_CALL* GetLastChild)(qxCtrlBase* self);
  void(QX_CALL* SetLastChild)(qxCtrlBase* self, qxPlugin* child);
  qxPlugin*(QX_CALL* GetPreSibling)(qxCtrlBase* self);
  void(QX_CALL* SetPreSibling)(qxCtrlBase* self, qxPlugin* sibling);
  qxPlugin*(QX_CALL* GetNextSibling)(qxCtrlBase* self);
  void(QX_CALL* SetNextSibling)(qxCtrlBase* self, qxPlugin* sibling);
  int(QX_CALL* GetPropertyCount)(qxCtrlBase* self);
  const wchar_t*(QX_CALL* GetPropertyName)(qxCtrlBase* self, int index);
  BOOL(QX_CALL* SaveProperties)(qxCtrlBase* self);
  int(QX_CALL* GetChildCount)(qxCtrlBase* self);
  qxPlugin*(QX_CALL* GetPluginByName)(qxCtrlBase* self, const wchar_t* name);
  void(QX_CALL* Redraw)(qxCtrlBase* self);
  void(QX_CALL* AddMessageFilter)(qxCtrlBase* self);
  BOOL(QX_CALL* AddProperty)(qxCtrlBase* self, const wchar_t* attribute, qxPropertyType type, void* member);
  void(QX_CALL* Resize)(qxCtrlBase* self, const RECT* parent);
  qxResBase*(QX_CALL* GetResObj)(qxCtrlBase* self, const wchar_t* name, qxResType type);
  BOOL(QX_CALL* RegisterEvent)
  (qxCtrlBase* self, qxEventId id, const wchar_t* name, const qxVarType* type1, const qxVarType* type2);
  LRESULT(QX_CALL* FireEvent)(qxCtrlBase* self, qxPlugin* source, qxEventId id, WPARAM value1, LPARAM value2);
  qxPlugin*(QX_CALL* Clone)(qxCtrlBase* self, qxPlugin* parent, int number);
  qxPlugin*(QX_CALL* SetCapture)(qxCtrlBase* self);
  void(QX_CALL* ReleaseCapture)(qxCtrlBase* self);
  UINT_PTR(QX_CALL* SetTimer)(qxCtrlBase* self, UINT_PTR id, UINT milliseconds);
  BOOL(QX_CALL* KillTimer)(qxCtrlBase* self, UINT_PTR id);
};

struct qxWindowManagerVtbl {
  QX_DISPATCH_SLOTS(qxWindowManager);
  void(QX_CALL* Destroy)(qxWindowManager* self);
  const qxDispatchMap*(QX_CALL* GetDispatchMap)(qxWindowManager* self);
  IDispatch*(QX_CALL* GetDispatchObject)(qxWindowManager* self);
  qxWindowManager*(QX_CALL* qxOpenSkin)(qxWindowManager* self, const wchar_t* path);
  BOOL(QX_CALL* qxAttach)(qxWindowManager* self, HWND hwnd, const wchar_t* name);
  BOOL(QX_CALL* qxDetach)(qxWindowManager* self, HWND hwnd);
  const wchar_t*(QX_CALL* qxGetSkinPath)(qxWindowManager* self);
  BYTE*(QX_CALL* qxReadSkinFile)(qxWindowManager* self, const wchar_t* name, DWORD* size);
  BOOL(QX_CALL* qxAddWindow)(qxWindowManager* self, HWND hwnd, qxWindow* window);
  BOOL(QX_CALL* qxDeleteWindow)(qxWindowManager* self, HWND hwnd);
  qxWindow*(QX_CALL* qxGetWindow)(qxWindowManager* self, HWND hwnd);
  void(QX_CALL* qxGlobalLock)(qxWindowManager* self);
  void(QX_CALL* qxReleaseLock)(qxWindowManager* self);
  qxResManager*(QX_CALL* qxGetResManager)(qxWindowManager* self);
  void(QX_CALL* qxSetResManager)(qxWindowManager* self, qxResManager* resources);
  BOOL(QX_CALL* qxIsValidObject)(qxWindowManager* self, IDispatch* object);
  BOOL(QX_CALL* qxAddPlugin)(qxWindowManager* self, const wchar_t* type, qxPluginFactory factory);
  BOOL(QX_CALL* qxDeletePlugin)(qxWindowManager* self, const wchar_t* type);
  qxPluginFactory(QX_CALL* qxGetPlugin)(qxWindowManager* self, const wchar_t* type);
  qxPlugin*(QX_CALL* qxCreatePlugin)(qxWindowManager* self, const wchar_t* type);
  BOOL(QX_CALL* qxAddPluginDll)(qxWindowManager* self, const wchar_t* file, HMODULE module);
  qxPlugin*(QX_CALL* qxClone)(qxWindowManager* self, qxPlugin* source, qxPlugin* parent, int number);
  BOOL(QX_CALL* qxCallScript)(qxWindowManager* self, const wchar_t* function, int count, VARIANT* arguments);
  void(QX_CALL* OutputDebugString)(qxWindowManager* self, const wchar_t* line);
  BOOL(QX_CALL* ShowWindow)(qxWindowManager* self, HWND hwnd, int command);
  BOOL(QX_CALL* DestroyWindow)(qxWindowManager* self, HWND hwnd);
  void(QX_CALL* PostQuitMessage)(qxWindowManager* self, int exit_code);
  BOOL(QX_CALL* SetWindowPos)
  (qxWindowManager* self, HWND hwnd, HWND after, int x, int y, int width, int height, UINT flags);
  int(QX_CALL* GetRed)(qxWindowManager* self, COLORREF color);
  int(QX_CALL* GetGreen)(qxWindowManager* self, COLORREF color);
  int(QX_CALL* GetBlue)(qxWindowManager* self, COLORREF color);
  BOOL(QX_CALL* ChangeSkin)(qxWindowManager* self, const wchar_t* path);
  int(QX_CALL* GetWindowCount)(qxWindowManager* self);
  qxWindow*(QX_CALL* GetWindowAt)(qxWindowManager* self, int index);
  BOOL(QX_CALL* qxAddScriptObject)(qxWindowManager* self, const wchar_t* name, IDispatch* object);
};

// Frees a buffer from qxReadSkinFile, which is on the heap of the system's msvcrt.dll.
static __inline void qxFreeSkinFile(BYTE* buffer) {
  typedef void(__cdecl * Free)(void*);
  ((Free)(void (*)(void))GetProcAddress(GetModuleHandleW(L"msvcrt.dll"), "free"))(buffer);
}
