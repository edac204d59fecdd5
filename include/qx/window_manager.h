// The one object through which a host opens a skin and hands its windows over.
#pragma once

#include "qx/window.h"

// Failures are silent: operations give null or FALSE.
//
// Destroy ends the library: it closes the script, gives the windows their procedures back, and frees
// every plug-in and resource, referenced or not. It may be called from inside an event. The plug-in
// libraries then stay loaded, since their code may be on the stack, until a later manager is
// destroyed from outside one.
class qxWindowManager : public qxIDispatchImpl {
 public:
  // Opens the first skin; `path` needs a backslash in it and fewer than MAX_PATH characters. Once a
  // skin is open this changes nothing: use ChangeSkin.
  virtual qxWindowManager* QX_CALL qxOpenSkin(const wchar_t* path) = 0;
  // Takes the frame off the window and builds the skin's "qxwindow" of that name in it. Show the
  // window afterwards.
  virtual BOOL QX_CALL qxAttach(HWND hwnd, const wchar_t* name) = 0;
  // Ends the window's plug-ins and gives it its procedure back. A window destroyed while attached is
  // detached so just before its procedure sees WM_NCDESTROY.
  virtual BOOL QX_CALL qxDetach(HWND hwnd) = 0;
  // The folder of the archive, with a backslash at the end.
  virtual const wchar_t* QX_CALL qxGetSkinPath() = 0;
  // A copy of an archive entry, to be freed with qxFreeSkinFile; null if it is missing or damaged.
  virtual BYTE* QX_CALL qxReadSkinFile(const wchar_t* name, DWORD* size) = 0;

  // The table of attached windows, which owns their plug-ins.
  virtual BOOL QX_CALL qxAddWindow(HWND hwnd, qxWindow* window) = 0;
  virtual BOOL QX_CALL qxDeleteWindow(HWND hwnd) = 0;
  virtual qxWindow* QX_CALL qxGetWindow(HWND hwnd) = 0;

  // Keeps other threads from painting, creating and removing plug-ins. Calls nest.
  virtual void QX_CALL qxGlobalLock() = 0;
  virtual void QX_CALL qxReleaseLock() = 0;

  // The theme of the open skin; null before a skin has been opened.
  virtual qxResManager* QX_CALL qxGetResManager() = 0;
  // Makes `resources` the current theme. It takes a resource manager of this library's that has not been
  // destroyed, and any non-null object of the host's own, which must stay alive while it is current. It
  // ignores null, this window manager, and every other object of this library's that is still in memory:
  // a font, an image, a resource manager that has been destroyed while a script still holds it. One
  // that the library has already freed cannot be told from a host's object: it is taken, and the next
  // paint crashes. So ask qxGetResManager again after each ChangeSkin instead of keeping its result. The
  // one that is replaced becomes the caller's to destroy; the current one is destroyed by ChangeSkin,
  // which replaces it, and by Destroy.
  virtual void QX_CALL qxSetResManager(qxResManager* resources) = 0;
  // Only tests for null.
  virtual BOOL QX_CALL qxIsValidObject(IDispatch* object) = 0;

  // The factories, by type name. The first one for a type stays.
  virtual BOOL QX_CALL qxAddPlugin(const wchar_t* type, qxPluginFactory factory) = 0;
  virtual BOOL QX_CALL qxDeletePlugin(const wchar_t* type) = 0;
  virtual qxPluginFactory QX_CALL qxGetPlugin(const wchar_t* type) = 0;
  // A plug-in with an item, but in no window. End it with GetItemBase()->Destroy().
  virtual qxPlugin* QX_CALL qxCreatePlugin(const wchar_t* type) = 0;
  // Hands over a loaded library, to be freed when the manager ends.
  virtual BOOL QX_CALL qxAddPluginDll(const wchar_t* file, HMODULE module) = 0;
  // See qxCtrlBase::Clone.
  virtual qxPlugin* QX_CALL qxClone(qxPlugin* source, qxPlugin* parent, int number) = 0;

  // Calls a global function of the script, with the last argument first in the array. FALSE if there is
  // no such function; what it returns or throws is dropped.
  virtual BOOL QX_CALL qxCallScript(const wchar_t* function, int count, VARIANT* arguments) = 0;

  // The platform, for scripts.
  virtual void QX_CALL OutputDebugString(const wchar_t* line) = 0;
  // Minimising is posted as a system command.
  virtual BOOL QX_CALL ShowWindow(HWND hwnd, int command) = 0;
  // Posts WM_CLOSE.
  virtual BOOL QX_CALL DestroyWindow(HWND hwnd) = 0;
  virtual void QX_CALL PostQuitMessage(int exit_code) = 0;
  virtual BOOL QX_CALL SetWindowPos(HWND hwnd, HWND after, int x, int y, int width, int height,
                                    UINT flags) = 0;
  virtual int QX_CALL GetRed(COLORREF color) = 0;
  virtual int QX_CALL GetGreen(COLORREF color) = 0;
  virtual int QX_CALL GetBlue(COLORREF color) = 0;

  // Takes the theme and the script of another archive; the windows keep their plug-ins. If it fails,
  // nothing has changed.
  virtual BOOL QX_CALL ChangeSkin(const wchar_t* path) = 0;

  // The attached windows, in the order of their handles.
  virtual int QX_CALL GetWindowCount() = 0;
  virtual qxWindow* QX_CALL GetWindowAt(int index) = 0;

  // Makes a host's object, and its members, global names of this and every later script. The object
  // must outlive the manager. If no script is running it is kept for the next, but the result is FALSE.
  virtual BOOL QX_CALL qxAddScriptObject(const wchar_t* name, IDispatch* object) = 0;

 protected:
  ~qxWindowManager() = default;
};

// Frees a buffer from qxReadSkinFile. The buffer is on the heap of the system's msvcrt.dll, so a host
// whose C runtime is that one (MinGW's by default) may also call free(); in any other host free() and
// delete[] would corrupt the heap.
inline void qxFreeSkinFile(BYTE* buffer) {
  using Free = void(__cdecl*)(void*);
  const FARPROC address = GetProcAddress(GetModuleHandleW(L"msvcrt.dll"), "free");
  reinterpret_cast<Free>(reinterpret_cast<void (*)()>(address))(buffer);
}
