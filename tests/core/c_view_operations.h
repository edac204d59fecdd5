// The operations of the C view of the tables, by name, for comparing each one's place with the C++
// class's. The seven of IDispatch are left out: C++ overloads QueryInterface.
#pragma once

// clang-format off
#define QX_TEST_MANAGER_OPERATIONS(X)                                                                \
  X(Destroy) X(GetDispatchMap) X(GetDispatchObject) X(qxOpenSkin) X(qxAttach) X(qxDetach)            \
  X(qxGetSkinPath) X(qxReadSkinFile) X(qxAddWindow) X(qxDeleteWindow) X(qxGetWindow) X(qxGlobalLock) \
  X(qxReleaseLock) X(qxGetResManager) X(qxSetResManager) X(qxIsValidObject) X(qxAddPlugin)           \
  X(qxDeletePlugin) X(qxGetPlugin) X(qxCreatePlugin) X(qxAddPluginDll) X(qxClone) X(qxCallScript)    \
  X(OutputDebugString) X(ShowWindow) X(DestroyWindow) X(PostQuitMessage) X(SetWindowPos) X(GetRed)   \
  X(GetGreen) X(GetBlue) X(ChangeSkin) X(GetWindowCount) X(GetWindowAt) X(qxAddScriptObject)

#define QX_TEST_PLUGIN_OPERATIONS(X)                                                                      \
  X(Destroy) X(GetDispatchMap) X(GetItemBase) X(SetItemBase) X(get_name) X(put_name) X(get_style)         \
  X(put_style) X(get_text) X(put_text) X(get_cursor) X(put_cursor) X(get_visible) X(put_visible)          \
  X(get_focus) X(put_focus) X(get_disable) X(put_disable) X(get_hwnd) X(put_hwnd) X(get_state)            \
  X(put_state) X(GetType) X(SetType) X(GetZorder) X(SetZorder) X(GetRect) X(SetRect) X(GetUserData)       \
  X(SetUserData) X(GetPosition) X(SetPosition) X(get_pos_top) X(get_pos_left) X(get_pos_right)            \
  X(get_pos_bottom) X(get_pos_horzanchor) X(get_pos_vertanchor) X(get_pos_width) X(get_pos_height)        \
  X(put_pos_top) X(put_pos_left) X(put_pos_right) X(put_pos_bottom) X(put_pos_horzanchor)                 \
  X(put_pos_vertanchor) X(put_pos_width) X(put_pos_height) X(GetParent) X(SetParent) X(GetFirstChild)     \
  X(SetFirstChild) X(GetLastChild) X(SetLastChild) X(GetPreSibling) X(SetPreSibling) X(GetNextSibling)    \
  X(SetNextSibling) X(GetPropertyCount) X(GetPropertyName) X(SaveProperties) X(GetChildCount)             \
  X(GetPluginByName) X(Redraw) X(AddMessageFilter) X(AddProperty) X(Resize) X(GetResObj) X(RegisterEvent) \
  X(FireEvent) X(Clone) X(SetCapture) X(ReleaseCapture) X(SetTimer) X(KillTimer)
// clang-format on
