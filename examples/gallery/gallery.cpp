// The gallery: every control of the library, and the example plug-in, in one shaped window.
//
//   gallery.exe [--dark] [--log FILE]
//
// The skin and its script do nearly everything. The host makes the window and the menu, passes menu
// commands to the script, and draws a chart in a child window of its own. With --log it writes what
// happens to FILE, a line at a time, for whoever drives it from outside.
#include <qx/controls/hwnd_obj.h>
#include <qx/controls/menu_bar.h>
#include <qx/controls/scroll.h>
#include <qx/controls/slider.h>
#include <qx/exports.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "examples/gallery/chart.h"

namespace {

enum Command : UINT {
  kSave = 101,
  kReset = 102,
  kExit = 103,
  kLight = 201,
  kDark = 202,
  kSidebar = 203,
  kAbout = 301,
};
constexpr UINT kNameField = 1001;  // the resid of the edit control
constexpr int kChartBars = 60, kChartShown = 20;
constexpr UINT kDragCommand = 0xF019;  // what the library sends; Wine moves only on 0xF012
constexpr UINT kWineDragCommand = 0xF012;

struct Gallery {
  HWND hwnd = nullptr;
  HWND chart = nullptr;
  FILE* log = nullptr;
};
Gallery app;

std::string Utf8(const wchar_t* text) {
  if (!text) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string result(size > 0 ? size - 1 : 0, '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
  return result;
}

template <class... Values>
void Log(const char* format, Values... values) {
  if (!app.log) return;
  std::fprintf(app.log, format, values...);
  std::fputc('\n', app.log);
  std::fflush(app.log);
}

qxWindow* Window() { return qxGetWinManager()->qxGetWindow(app.hwnd); }

template <class Control = qxPlugin>
Control* Find(const wchar_t* name) {
  qxWindow* window = Window();
  return window ? static_cast<Control*>(window->GetPluginByName(name)) : nullptr;
}

HMENU MakeMenu() {
  const HMENU bar = CreateMenu(), file = CreatePopupMenu(), view = CreatePopupMenu(),
              help = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, kSave, L"Save profile");
  AppendMenuW(file, MF_STRING, kReset, L"Reset profile");
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(file, MF_STRING, kExit, L"Exit");
  AppendMenuW(view, MF_STRING, kLight, L"Light theme");
  AppendMenuW(view, MF_STRING, kDark, L"Dark theme");
  AppendMenuW(view, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(view, MF_STRING, kSidebar, L"Sidebar");
  AppendMenuW(help, MF_STRING, kAbout, L"About the gallery");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"File");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), L"View");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"Help");
  return bar;
}

void RunScriptCommand(UINT id) {
  VARIANT argument{};
  argument.vt = VT_I4;
  argument.lVal = static_cast<LONG>(id);
  qxGetWinManager()->qxCallScript(L"OnCommand", 1, &argument);
}

// For a driver: where the window and each control are, and where the menu's titles are, which the
// menu bar places as it measures them.
void LogPlaces() {
  if (!app.log) return;
  RECT frame;
  GetWindowRect(app.hwnd, &frame);
  Log("window %ld %ld %ld %ld", frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
  qxWindow* window = Window();
  for (int i = 0; window && i < window->GetPluginCount(); ++i) {
    qxPlugin* plugin = window->GetPluginAt(i);
    RECT place;
    plugin->GetRect(&place);
    Log("place %s %ld %ld %ld %ld", Utf8(plugin->get_name()).c_str(), place.left, place.top, place.right,
        place.bottom);
  }
  auto* bar = Find<qxMenuBar>(L"menu");
  auto* look =
      bar ? static_cast<qxStyleGroup*>(qxGetResManager()->qxGetResObj(bar->get_itemstyle(), qxResStyleGroup))
          : nullptr;
  if (!look) return;
  RECT place;
  bar->GetRect(&place);
  int left = place.left + bar->get_itemstartx();
  const HMENU menu = bar->get_hmenu();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t title[128] = {};
    GetMenuStringW(menu, i, title, 128, MF_BYPOSITION);
    SIZE size{};
    look->MeasureText(qxStateNormal, title, &size);
    const int right = left + size.cx + bar->get_itemfixleft() + bar->get_itemfixright();
    Log("title %s %d %ld %d %ld", Utf8(title).c_str(), left, place.top, right, place.bottom);
    left = right;
  }
}

void OnPluginEvent(qxPlugin* source, const qxEventParam& event) {
  if (event.id == qxEventRectChanged) return;  // many at each paint
  const std::wstring name = source->get_name();
  Log("event %s 0x%X %ld %ld", Utf8(name.c_str()).c_str(), event.id, event.value1, event.value2);
  if (name == L"chartscroll" && event.id == qxEventHScroll) gallery::ScrollChart(app.chart, event.value2);
  if (name == L"volume" && event.id == qxEventMouseLUp) {
    gallery::AddToChart(app.chart, static_cast<qxSlider*>(source)->get_pos());
    if (auto* bar = Find<qxScroll>(L"chartscroll")) {
      bar->put_maxpos(bar->get_maxpos() + 1);
      bar->put_pos(bar->get_maxpos() - bar->get_page());
      bar->Redraw();
    }
  }
  if (name == L"menu" && event.id == qxEventMenuPopup) {
    auto* sidebar = Find(L"sidebar");
    CheckMenuItem(reinterpret_cast<HMENU>(event.value1), kSidebar,
                  sidebar && sidebar->get_visible() ? MF_CHECKED : MF_UNCHECKED);
  }
}

void OnCommand(WPARAM wparam, LPARAM lparam) {
  const UINT id = LOWORD(wparam);
  if (id == kNameField && HIWORD(wparam) == EN_CHANGE) {
    wchar_t text[256] = {};
    GetWindowTextW(reinterpret_cast<HWND>(lparam), text, 256);
    Log("text name %s", Utf8(text).c_str());
  } else if (HIWORD(wparam) == 0 && lparam == 0) {
    Log("command %u", id);
    RunScriptCommand(id);
  }
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PLUGINEVENT:
      OnPluginEvent(reinterpret_cast<qxPlugin*>(wparam), *reinterpret_cast<const qxEventParam*>(lparam));
      return 0;
    case WM_COMMAND: OnCommand(wparam, lparam); return 0;
    case WM_SYSCOMMAND:
      if (wparam == kDragCommand) return DefWindowProcW(hwnd, message, kWineDragCommand, lparam);
      break;
    case WM_NCLBUTTONDOWN:
      // The library has run the size loop for a press on a border already. DefWindowProc would start
      // a second one, which Wine runs although the button is up.
      if (wparam >= HTLEFT && wparam <= HTBOTTOMRIGHT) return 0;
      break;
    case WM_ENTERSIZEMOVE: Log("entersizemove"); break;
    case WM_ENTERMENULOOP: Log("entermenuloop"); break;
    case WM_EXITSIZEMOVE: LogPlaces(); break;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_DESTROY:
      // The bar leaves its menu to us, and the window goes before the manager does.
      if (auto* bar = Find<qxMenuBar>(L"menu")) DestroyMenu(bar->get_hmenu());
      qxGetWinManager()->qxDetach(hwnd);
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

std::wstring Folder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring file = path;
  return file.substr(0, file.rfind(L'\\') + 1);
}

bool Open(bool dark) {
  const std::wstring skin = Folder() + (dark ? L"gallery-dark.zip" : L"gallery-light.zip");
  qxWindowManager* manager = qxLoadStyleW(skin.c_str());
  if (!manager) return false;

  WNDCLASSW type{};
  type.style = CS_DBLCLKS;
  type.lpfnWndProc = WindowProc;
  type.hInstance = GetModuleHandleW(nullptr);
  type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  type.lpszClassName = L"QxGallery";
  RegisterClassW(&type);
  app.hwnd = CreateWindowW(type.lpszClassName, L"Gallery", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, 100, 100,
                           nullptr, nullptr, type.hInstance, nullptr);
  if (!app.hwnd || !manager->qxAttach(app.hwnd, L"main")) return false;

  // In the middle of the screen, at the size that the skin gives.
  RECT frame, work;
  GetWindowRect(app.hwnd, &frame);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  SetWindowPos(app.hwnd, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

  if (auto* bar = Find<qxMenuBar>(L"menu")) bar->put_hmenu(MakeMenu());
  app.chart = gallery::CreateChart(app.hwnd, kChartBars, kChartShown);
  if (auto* place = Find<qxHwndObj>(L"chart")) place->Attach(app.chart);
  if (auto* bar = Find<qxScroll>(L"chartscroll")) {
    bar->put_maxpos(kChartBars);
    bar->put_page(kChartShown);
  }
  ShowWindow(app.hwnd, SW_SHOW);
  UpdateWindow(app.hwnd);
  return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  bool dark = false;
  for (int i = 1; arguments && i < count; ++i) {
    const std::wstring argument = arguments[i];
    if (argument == L"--dark") dark = true;
    if (argument == L"--log" && i + 1 < count) app.log = _wfopen(arguments[++i], L"wb");
  }
  LocalFree(arguments);

  int status = 1;
  if (Open(dark)) {
    LogPlaces();
    Log("ready");
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    status = 0;
  }
  qxGetWinManager()->Destroy();
  Log("exit %d", status);
  if (app.log) std::fclose(app.log);
  return status;
}
