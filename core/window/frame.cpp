#include "core/window/frame.h"

#include <algorithm>
#include <utility>

#include "core/plugin/item.h"
#include "core/resource_lookup.h"
#include "core/support/geometry.h"

namespace qx {
namespace {

constexpr int kNoCaption = -1;
// SC_MOVE, with the low bits that make the system follow the mouse.
constexpr WPARAM kMoveByMouse = 0xF019;

enum Edge { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };

struct Zone {
  int edges;
  WPARAM hit;
  const wchar_t* cursor;
};

// The first that fits a point is taken.
const Zone kZones[] = {
    {kTop | kLeft, HTTOPLEFT, IDC_SIZENWSE},
    {kTop | kRight, HTTOPRIGHT, IDC_SIZENESW},
    {kBottom | kLeft, HTBOTTOMLEFT, IDC_SIZENESW},
    {kBottom | kRight, HTBOTTOMRIGHT, IDC_SIZENWSE},
    {kTop, HTTOP, IDC_SIZENS},
    {kLeft, HTLEFT, IDC_SIZEWE},
    {kRight, HTRIGHT, IDC_SIZEWE},
    {kBottom, HTBOTTOM, IDC_SIZENS},
};

const Zone* FindZone(auto matches) {
  const Zone* zone = std::ranges::find_if(kZones, matches);
  return zone == std::end(kZones) ? nullptr : zone;
}

const Zone* ZoneOfHit(WPARAM hit) {
  return FindZone([hit](const Zone& zone) { return zone.hit == hit; });
}

const Zone* ZoneAt(POINT point, const RECT& client, int border) {
  if (border <= 0) return nullptr;
  const int width = client.right, height = client.bottom;
  const int edges = (Contains({0, 0, border, height}, point) ? kLeft : 0) |
                    (Contains({0, 0, width, border}, point) ? kTop : 0) |
                    (Contains({width - border, 0, width, height}, point) ? kRight : 0) |
                    (Contains({0, height - border, width, height}, point) ? kBottom : 0);
  return FindZone([edges](const Zone& zone) { return (zone.edges & edges) == zone.edges; });
}

LRESULT HandleSetCursor(HWND hwnd, WPARAM wparam, LPARAM lparam) {
  const Zone* zone = ZoneOfHit(LOWORD(lparam));
  if (!zone) return DefWindowProcW(hwnd, WM_SETCURSOR, wparam, lparam);
  SetCursor(LoadCursorW(nullptr, zone->cursor));
  return TRUE;
}

}  // namespace

void StripWindowFrame(HWND hwnd) {
  constexpr LONG kStyles = WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  constexpr LONG kEdges = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
  SetWindowLongW(hwnd, GWL_STYLE, GetWindowLongW(hwnd, GWL_STYLE) & ~kStyles);
  SetWindowLongW(hwnd, GWL_EXSTYLE, GetWindowLongW(hwnd, GWL_EXSTYLE) & ~kEdges);
  SetClassLongW(hwnd, GCL_STYLE, GetClassLongW(hwnd, GCL_STYLE) | CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
}

std::optional<LRESULT> Frame::Handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NCHITTEST: return HandleNcHitTest(hwnd, PointOf(lparam));
    case WM_SETCURSOR: return HandleSetCursor(hwnd, wparam, lparam);
    case WM_NCLBUTTONDOWN:
      // The default procedure would start a second size loop, which, the button being up by then,
      // would follow the mouse until the next click.
      if (HandleNcLButtonDown(hwnd, wparam, lparam)) return 0;
      break;
    case WM_GETMINMAXINFO:
      if (lparam) HandleGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lparam));
      break;
    case WM_SIZING:
      if (lparam) HandleSizing(hwnd, *reinterpret_cast<const RECT*>(lparam));
      break;
    case WM_WINDOWPOSCHANGED:
      if (lparam) HandleWindowPosChanged(hwnd, *reinterpret_cast<const WINDOWPOS*>(lparam));
      break;
    case WM_ENTERSIZEMOVE: in_loop_ = true; break;
    case WM_EXITSIZEMOVE: HandleExitSizeMove(hwnd); break;
  }
  return std::nullopt;
}

void Frame::Place(HWND hwnd) {
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  const bool top_level = (style & WS_POPUP) || !(style & WS_CHILD);
  const bool placed = window_.get_x() || window_.get_y();
  const UINT flags = !top_level ? SWP_HIDEWINDOW | SWP_NOMOVE : placed ? SWP_HIDEWINDOW : SWP_NOMOVE;
  SetWindowPos(hwnd, HWND_TOP, window_.get_x(), window_.get_y(), window_.get_pos_width(),
               window_.get_pos_height(), flags);
}

LRESULT Frame::HandleNcHitTest(HWND hwnd, POINT point) {
  if (IsZoomed(hwnd)) return HTCLIENT;
  ScreenToClient(hwnd, &point);
  const Zone* zone = ZoneAt(point, ClientRect(hwnd), window_.get_bordersize());
  return last_hit_ = zone ? zone->hit : HTCLIENT;
}

bool Frame::HandleNcLButtonDown(HWND hwnd, WPARAM hit, LPARAM point) {
  if (!ZoneOfHit(hit)) return false;
  // The system's outline would not follow a shaped window.
  BOOL full_drag = TRUE;
  SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &full_drag, 0);
  if (!full_drag) changed_drag_setting_ = SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
  SendMessageW(hwnd, WM_SYSCOMMAND, SC_SIZE + WMSZ_LEFT + (hit - HTLEFT), point);
  // The host may have kept the loop from running.
  RestoreDragSetting();
  return true;
}

void Frame::RestoreDragSetting() {
  if (std::exchange(changed_drag_setting_, false))
    SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0);
}

void Frame::DragByCaption(HWND hwnd, POINT point) {
  const int height = window_.get_captionheight();
  RECT band = RectOf(window_);
  band.bottom = band.top + height;
  if (height == kNoCaption || last_hit_ != HTCLIENT || !Contains(band, point) || IsZoomed(hwnd)) return;
  ClientToScreen(hwnd, &point);
  if (GetCapture() == hwnd) ReleaseCapture();
  SendMessageW(hwnd, WM_SYSCOMMAND, kMoveByMouse, MAKELPARAM(point.x, point.y));
}

void Frame::HandleGetMinMaxInfo(MINMAXINFO& info) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Unsigned, so that a negative limit is larger than any screen.
  const auto limit = [](unsigned wanted, unsigned room) { return static_cast<LONG>(std::min(wanted, room)); };
  info.ptMinTrackSize = {window_.get_minwidth(), window_.get_minheight()};
  info.ptMaxSize = {limit(window_.get_maxwidth(), Width(work)), limit(window_.get_maxheight(), Height(work))};
  info.ptMaxTrackSize = info.ptMaxSize;
}

void Frame::HandleSizing(HWND hwnd, const RECT& rect) {
  const RECT current = WindowRect(hwnd);
  if (!EqualRect(&rect, &current)) TakeSize(hwnd, AtOrigin(rect));
}

void Frame::HandleWindowPosChanged(HWND hwnd, const WINDOWPOS& position) {
  if (!in_loop_ && !shaping_) TakeSize(hwnd, {0, 0, position.cx, position.cy});
}

void Frame::HandleExitSizeMove(HWND hwnd) {
  in_loop_ = false;
  RestoreDragSetting();
  // Escape goes back to the old size without a WM_SIZING.
  const RECT actual = AtOrigin(WindowRect(hwnd));
  const RECT known = RectOf(window_);
  if (!EqualRect(&actual, &known)) TakeSize(hwnd, actual);
}

void Frame::TakeSize(HWND hwnd, const RECT& rect) {
  window_.put_pos_width(rect.right);
  window_.put_pos_height(rect.bottom);
  window_.SetRect(&rect);
  window_.Resize(nullptr);
  // Not `rect`: a handler may have sized the window again by now.
  if (!HasEnded(&window_)) ApplyRegion(hwnd, RectOf(window_));
}

void Frame::ApplyRegion(HWND hwnd, const RECT& rect) {
  qxRgn* shape = LookUp<qxRgn>(window_.get_rgn());
  UniqueRegion region(shape ? shape->GetHRgn(rect.left, rect.top, rect.right, rect.bottom) : nullptr);
  if (!region) return;
  // SetWindowRgn sends WM_WINDOWPOSCHANGED, which would bring us back here.
  const FlagScope shaping(shaping_);
  if (SetWindowRgn(hwnd, region.get(), TRUE)) region.release();  // it is the system's now
}

}  // namespace qx
