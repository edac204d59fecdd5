/* The host of examples/hello, written in C: the same window, skin and buttons. The manager and the
   plug-ins are reached through their tables, object first. The headers need C99 or later, for their
   comments are written with //. */
#include <windows.h>

#include <wchar.h>

#include "qx/exports.h"

static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PLUGINEVENT: {
      qxPlugin* source = (qxPlugin*)wparam;
      const qxEventParam* event = (const qxEventParam*)lparam;
      if (event->id == qxEventBtnClick && wcscmp(source->lpVtbl->get_name(source), L"quit") == 0)
        DestroyWindow(hwnd);
      return 0;
    }
    case WM_SYSCOMMAND: /* the library drags the window with 0xF019, which Wine does not move it for */
      if (wparam == 0xF019) wparam = 0xF012;
      break;
    case WM_DESTROY: {
      qxWindowManager* manager = qxGetWinManager();
      if (manager) manager->lpVtbl->qxDetach(manager, hwnd);
      PostQuitMessage(0);
      return 0;
    }
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
  wchar_t skin[MAX_PATH];
  WNDCLASSW window_class = {0};
  qxWindowManager* manager;
  HWND hwnd;
  MSG message;
  (void)previous;
  (void)command_line;

  GetModuleFileNameW(NULL, skin, MAX_PATH);
  wcscpy(wcsrchr(skin, L'\\') + 1, L"hello_c.zip");
  manager = qxLoadStyleW(skin);
  if (!manager) return 1;

  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.lpszClassName = L"hello";
  RegisterClassW(&window_class);
  hwnd = CreateWindowW(L"hello", L"Hello", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, NULL,
                       NULL, instance, NULL);
  /* FALSE if the skin cannot build a window "main" */
  if (!manager->lpVtbl->qxAttach(manager, hwnd, L"main")) return 1;
  ShowWindow(hwnd, show);

  while (GetMessageW(&message, NULL, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  manager->lpVtbl->Destroy(manager);
  return 0;
}
