/*
 * Hosts a real EDIT whose border is painted as a skinned frame with child plug-ins in it. OnCreate
 * opens the EDIT and attaches it, after which its messages pass through WindowProc to Handle,
 * which answers some itself and lets the rest go on. The borders become non-client area in
 * OnNcCalcSize; DrawNonClient paints that ring, and MakeBackBrush supplies the same face behind
 * the text. Mouse messages over the ring are passed to the border children. The EDIT holds the
 * current text while it exists, and the stored copy is brought up to date when read.
 */
#include "qx/controls/edit.h"

#include <commctrl.h>

#include <optional>

#include "controls/factory.h"
#include "controls/hosted_window.h"
#include "controls/text_field.h"
#include "core/plugin/tree.h"
#include "core/support/lock.h"
#include "core/window/painter.h"

namespace qx {
namespace {

// The properties take the ids of the hosting methods, which therefore get new ones.
// clang-format off
constexpr auto kMembers = DispatchTable(
    Property<&qxEdit::get_resid, &qxEdit::put_resid>(L"resid", 1),
    Property<&qxEdit::get_leftborder, &qxEdit::put_leftborder>(L"leftborder", 2),
    Property<&qxEdit::get_topborder, &qxEdit::put_topborder>(L"topborder", 3),
    Property<&qxEdit::get_rightborder, &qxEdit::put_rightborder>(L"rightborder", 4),
    Property<&qxEdit::get_bottomborder, &qxEdit::put_bottomborder>(L"bottomborder", 5),
    Property<&qxEdit::get_font, &qxEdit::put_font>(L"font", 6),
    Property<&qxEdit::get_textcolor, &qxEdit::put_textcolor>(L"textcolor", 7),
    BoolMethod<&qxEdit::Attach>(L"Attach", 8),
    Method<&qxEdit::GetAttach>(L"GetAttach", 9),
    Method<&qxEdit::Detach>(L"Detach", 10),
    Method<&HostedWindow<qxEdit>::WindowProcForScript>(L"WindowProc", 11));
// clang-format on
constexpr qxDispatchMap kMap{&HwndObjDispatchMap, kMembers.data()};

// A window and its client area. The ring between the two is the frame.
struct FrameRects {
  RECT outer;
  RECT text;
};

// In coordinates that have the window's top-left corner at `origin`.
FrameRects GetFrameRects(HWND hwnd, POINT origin = {}) {
  // For a window at (100, 100) whose client area starts at (103, 102), an origin of (0, 0) puts
  // the text's corner at (3, 2), and an origin of (10, 10) puts it at (13, 12).
  const RECT outer = WindowRect(hwnd);
  POINT corner{};
  ClientToScreen(hwnd, &corner);
  const RECT text = Offset(ClientRect(hwnd), RelativeTo(outer, corner));
  return {Offset(AtOrigin(outer), origin), Offset(text, origin)};
}

enum class Zone { kText, kFrame, kOutside };

Zone GetCursorZone(HWND hwnd) {
  // With the window's screen corner as origin, both rectangles are in screen coordinates, like the
  // cursor. The text is tested first below, since the outer rectangle contains it too.
  const FrameRects frame = GetFrameRects(hwnd, TopLeft(WindowRect(hwnd)));
  const std::optional<POINT> cursor = CursorPosition();
  if (!cursor) return Zone::kOutside;
  if (Contains(frame.text, *cursor)) return Zone::kText;
  return Contains(frame.outer, *cursor) ? Zone::kFrame : Zone::kOutside;
}

// A mouse message's point, from the window's corner and not from the client area's.
POINT FramePoint(const FrameRects& frame, LPARAM lparam) {
  // With the text at (3, 2), a client point of (5, 4) becomes (8, 6). A point on the left border
  // has a negative client x: -2 becomes 1.
  const POINT point = PointOf(lparam);
  return {point.x + frame.text.left, point.y + frame.text.top};
}

using MouseHandler = int (QX_CALL qxPlugin::*)(POINT*);

// The pin keeps the child alive through its own handler. The handler gets the address of a copy,
// so changes it makes to the point do not reach the caller, and null stands for no position.
void Tell(qxPlugin* child, MouseHandler handler, std::optional<POINT> point) {
  const PluginPin pin(child);
  if (!HasEnded(child)) (child->*handler)(point ? &*point : nullptr);
}

class Edit final : public TextField<HostedWindow<qxEdit>> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  int QX_CALL LoadAttributes() override {
    Bind(L"topborder", borders_.top);
    Bind(L"leftborder", borders_.left);
    Bind(L"rightborder", borders_.right);
    Bind(L"bottomborder", borders_.bottom);
    Bind(L"resid", id_);
    Bind(L"font", font_, qxPropText);
    Bind(L"textcolor", text_color_);
    return 0;
  }

  int QX_CALL OnCreate() override {
    const PluginPin pin(this);
    Guarded([this] {
      // The children are taken once, here. One that is added later is neither drawn in the frame
      // nor told of the mouse.
      border_children_ = ChildrenOf(*this);
      if (const SharedEdit edit = OpenEdit(rect())) SetUp(*edit);
    });
    AddMessageFilter();
    return 0;
  }

  const wchar_t* QX_CALL get_text() override {
    const PluginPin pin(this);
    if (const HWND hwnd = window()) {
      Guarded([&] {
        // Pointers that we gave out stay good for as long as the text is the same.
        const std::wstring text = WindowText(hwnd);
        if (text != View(qxEdit::get_text())) qxEdit::put_text(text.c_str());
      });
    }
    return qxEdit::get_text();
  }

  void QX_CALL put_text(const wchar_t* text) override {
    const PluginPin pin(this);
    Guarded([&] {
      // A handler of the EDIT's notifications may free the text, if it is some plug-in's.
      const std::wstring copy(View(text));
      if (const HWND hwnd = window()) SetWindowTextW(hwnd, copy.c_str());
      qxEdit::put_text(copy.c_str());
    });
  }

  LRESULT QX_CALL WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) override {
    const PluginPin pin(this);
    // A handler may close the edit during the message; this share keeps the object until the
    // message is finished.
    const SharedEdit in_use = edit_;
    if (const auto result = Guarded([&] { return Handle(hwnd, message, wparam, lparam); })) return *result;
    return HostedWindow::WindowProc(hwnd, message, wparam, lparam);
  }

 private:
  HWND text_window() override { return window(); }

  void OnEnded() noexcept override {
    HostedWindow::OnEnded();
    CloseEdit();
    back_brush_.reset();
  }

  // The window's buffer never reaches the EDIT's area, so the frame is painted there directly.
  void Draw(const Canvas&) override {
    if (const HWND hwnd = window()) SendMessageW(hwnd, WM_NCPAINT, 0, 0);
  }

  void SetUp(EditWindow& edit) {
    SetWindowTextW(edit.hwnd(), std::wstring(View(qxEdit::get_text())).c_str());
    // The text goes in before attaching, so the notifications of that change do not pass through
    // this control's WindowProc.
    if (!Attach(edit.hwnd())) return;
    // Nothing moves or changes size; SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE again,
    // now to the attached control, and so the borders get their space.
    SetWindowPos(edit.hwnd(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    if (qxFont* font = font_resource()) edit.SetFont(font->get_hFont(), true);
  }

  // Without a result the message goes on to the EDIT.
  std::optional<LRESULT> Handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
      // Claims the background as erased, so that the EDIT does not wipe it first.
      case WM_ERASEBKGND: return 1;
      case WM_NCHITTEST: return HTCLIENT;  // so that the frame gets ordinary mouse messages
      case WM_NCCALCSIZE: return lparam ? OnNcCalcSize(hwnd, wparam, lparam) : 0;
      case WM_NCPAINT: DrawNonClient(); return 0;
      case WM_SETCURSOR: OnSetCursor(); return 0;
      case WM_MOUSELEAVE: OnEditMouseLeave(); return 0;
      // The moves and buttons break rather than return, so the EDIT still gets them for its caret
      // and selection.
      case WM_MOUSEMOVE: OnEditMouseMove(lparam); break;
      case WM_LBUTTONDOWN: OnEditButton(&qxPlugin::OnMouseLDown, lparam); break;
      case WM_LBUTTONUP: OnEditButton(&qxPlugin::OnMouseLUp, lparam); break;
    }
    return std::nullopt;
  }

  LRESULT OnNcCalcSize(HWND hwnd, WPARAM has_params, LPARAM lparam) {
    if (!has_params) {
      RECT& area = *reinterpret_cast<RECT*>(lparam);
      area = Inset(area, borders_);
      return 0;
    }
    // The base goes first and its client rectangle is then replaced. A window placed at (10, 10)
    // with 200 x 24 and borders of 3 gets the client area (13, 13) to (207, 31).
    const LRESULT result = HostedWindow::WindowProc(hwnd, WM_NCCALCSIZE, has_params, lparam);
    auto& params = *reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam);
    if (const WINDOWPOS* place = params.lppos)
      params.rgrc[0] = Inset(RectAt(place->x, place->y, place->cx, place->cy), borders_);
    return result;
  }

  void DrawFace(const Canvas& canvas) {
    const wchar_t* text = get_text();
    canvas.DrawStyle(get_style(), canvas.area, get_state(), text);
  }

  // A child may ask for the frame at once from inside its own draw. While the frame is being drawn, the
  // paint under way shows it; one deeper than the window's paints may go waits, as they do.
  void DrawNonClient() {
    const HWND hwnd = window();
    // The flag stops a child's draw from starting the frame again inside itself.
    if (!hwnd || drawing_frame_) return;
    const qxAutoLock lock;
    if (!PaintInProgress::HasRoom()) {
      RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
      return;
    }
    const PaintInProgress in_progress;
    const FlagScope drawing(drawing_frame_);
    // From the control's corner, where the children expect their rectangles to be.
    const FrameRects frame = GetFrameRects(hwnd, TopLeft(rect()));
    const qxBackBuffer buffer(nullptr, frame.outer);
    if (!buffer) return;
    const Canvas canvas = Canvas::Of(buffer);
    DrawFace(canvas);
    ForEachLive(Snapshot(border_children_), [&](qxPlugin& child) {
      if (child.get_visible()) canvas.DrawPlugin(child);
    });
    // Drawing the children runs foreign code, which may have detached the EDIT; then the handle
    // must not be used.
    if (!window()) return;

    const WindowDc target(hwnd);
    const RECT hole = canvas.ToBuffer(frame.text);
    const int saved = SaveDC(target.get());
    // Leaves the text area out of the copy, which would otherwise cover what the EDIT has drawn
    // there.
    ExcludeClipRect(target.get(), hole.left, hole.top, hole.right, hole.bottom);
    BitBlt(target.get(), 0, 0, Width(frame.outer), Height(frame.outer), canvas.dc, 0, 0, SRCCOPY);
    RestoreDC(target.get(), saved);
  }

  // The part of the face that lies behind the text.
  HBRUSH MakeBackBrush(HDC dc) override {
    back_brush_.reset();
    const FrameRects frame = GetFrameRects(window());
    // The pattern is as large as the text area, so its first pixel is the one that belongs at the
    // client area's corner.
    const qxBackBuffer face(dc, frame.outer), pattern(dc, frame.text);
    if (!face || !pattern) return nullptr;
    DrawFace(Canvas::Of(face));
    Canvas::Of(pattern).CopyFrom(Canvas::Of(face), frame.text);
    // The drawing must have reached the bitmap before the brush is made from it.
    GdiFlush();
    back_brush_.reset(CreatePatternBrush(pattern.bitmap()));
    // The control keeps ownership: the handle is good until the next call or until the control
    // ends.
    return back_brush_.get();
  }

  void OnSetCursor() {
    const Zone zone = GetCursorZone(window());
    if (zone != Zone::kOutside) SetCursor(LoadCursorW(nullptr, zone == Zone::kText ? IDC_IBEAM : IDC_ARROW));
  }

  bool IsInputEnabled() {
    const HWND hwnd = window();
    return hwnd && IsWindowEnabled(hwnd) && !(GetWindowLongW(hwnd, GWL_STYLE) & ES_READONLY);
  }

  void OnEditMouseMove(LPARAM lparam) {
    // Shown only on a change, as moves arrive in great number.
    if (get_state() != qxStateOver) Show(qxStateOver);
    // A request for WM_MOUSELEAVE is used up when that message comes, so it is made anew on each
    // move. Show may have cost us the window, hence the test of the handle.
    TRACKMOUSEEVENT request{sizeof request, TME_LEAVE, window(), 0};
    if (request.hwndTrack) _TrackMouseEvent(&request);
    if (IsInputEnabled()) BorderMouseMove(FramePoint(GetFrameRects(window()), lparam));
  }

  void BorderMouseMove(POINT point) {
    for (const Link<qxPlugin>& child : Snapshot(border_children_)) {
      if (!child || ended()) continue;
      // Children's rectangles are made relative to the control's corner, which is where FramePoint
      // counts from.
      const bool inside = Contains(RelativeTo(rect(), RectOf(*child)), point);
      const bool hot = child.get() == hot_child_.get();
      if (hot && !inside) LeaveHotChild(std::nullopt);
      if (inside && !hot) {
        LeaveHotChild(point);
        // Recorded before the child is told, so that a nested mouse message already finds it hot.
        // The old child has had its leave by then, and the search ends at the first child entered.
        hot_child_ = child;
        return Tell(child, &qxPlugin::OnMouseIn, point);
      }
    }
  }

  void LeaveHotChild(std::optional<POINT> point) {
    // The link is emptied before the call, so a handler that brings us back here cannot make the
    // child leave twice.
    Tell(std::exchange(hot_child_, {}), &qxPlugin::OnMouseLeave, point);
  }

  void OnEditMouseLeave() {
    // The message can come while the cursor is still over the window; then the hot look stays.
    if (GetCursorZone(window()) != Zone::kOutside) return;
    Show(qxStateNormal);
    if (IsInputEnabled()) LeaveHotChild(std::nullopt);
  }

  void OnEditButton(MouseHandler handler, LPARAM lparam) {
    const FrameRects frame = GetFrameRects(window());
    const POINT point = FramePoint(frame, lparam);
    // Only the ring counts, and the press goes to the child that the last move made hot, without
    // another search.
    if (Contains(frame.outer, point) && !Contains(frame.text, point) && IsInputEnabled())
      Tell(hot_child_, handler, point);
  }

  UniqueBrush back_brush_;
  Snapshot border_children_;
  Link<qxPlugin> hot_child_;
  bool drawing_frame_ = false;
};

}  // namespace

qxPlugin* MakeEdit() { return MakeControl<Edit>(); }

}  // namespace qx
