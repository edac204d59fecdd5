// The smallest whole host: a window whose look and behaviour come from the skin hello.zip beside the
// program. The script answers the "Hello" button; this program answers "Quit".
#include <windows.h>

#include <cwchar>

#include "qx/qx.h"

namespace {

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PLUGINEVENT: {
      auto* source = reinterpret_cast<qxPlugin*>(wparam);
      auto* event = reinterpret_cast<const qxEventParam*>(lparam);
      if (event->id == qxEventBtnClick && wcscmp(source->get_name(), L"quit") == 0) DestroyWindow(hwnd);
      return 0;
    }
    case WM_SYSCOMMAND:  // the library drags the window with 0xF019, which Wine does not move it for
      if (wparam == 0xF019) wparam = 0xF012;
      break;
    case WM_DESTROY:
      if (qxWindowManager* manager = qxGetWinManager()) manager->qxDetach(hwnd);
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  wchar_t skin[MAX_PATH];
  GetModuleFileNameW(nullptr, skin, MAX_PATH);
  wcscpy(wcsrchr(skin, L'\\') + 1, L"hello.zip");
  qxWindowManager* manager = qxLoadStyleW(skin);
  if (!manager) return 1;

  const WNDCLASSW window_class{.lpfnWndProc = WindowProc, .hInstance = instance, .lpszClassName = L"hello"};
  RegisterClassW(&window_class);
  HWND hwnd = CreateWindowW(L"hello", L"Hello", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                            nullptr, nullptr, instance, nullptr);
  if (!manager->qxAttach(hwnd, L"main")) return 1;  // the skin cannot build a window "main"
  ShowWindow(hwnd, show);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  manager->Destroy();
  return 0;
}
