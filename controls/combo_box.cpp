/*
 * Draws a combo box and lends it a real EDIT while the user types. A press on the text area runs
 * BeginEdit, which opens the EDIT, subclasses it and gives it the focus; losing the focus runs
 * EndEdit, which stores the text and drops the EDIT. A press on the drop area only raises an
 * event, and showing a list is left to its handler. Many of these steps can run foreign handlers,
 * so the code checks after them that its edit is still the current one.
 */
#include "qx/controls/combo_box.h"

#include "controls/factory.h"
#include "controls/text_field.h"
#include "core/support/subclass.h"
#include "core/window/window.h"
#include "core/window_manager.h"
#include "qx/controls/hwnd_obj.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    BoolProperty<&qxComboBox::get_editable, &qxComboBox::put_editable>(L"editable", 1),
    Property<&qxComboBox::get_resid, &qxComboBox::put_resid>(L"resid", 2),
    Property<&qxComboBox::get_leftborder, &qxComboBox::put_leftborder>(L"leftborder", 3),
    Property<&qxComboBox::get_topborder, &qxComboBox::put_topborder>(L"topborder", 4),
    Property<&qxComboBox::get_rightborder, &qxComboBox::put_rightborder>(L"rightborder", 5),
    Property<&qxComboBox::get_bottomborder, &qxComboBox::put_bottomborder>(L"bottomborder", 6),
    Property<&qxComboBox::get_font, &qxComboBox::put_font>(L"font", 7),
    Property<&qxComboBox::get_textcolor, &qxComboBox::put_textcolor>(L"textcolor", 8));
// clang-format on
constexpr qxDispatchMap kMap{&qxPluginDispatchMap, kMembers.data()};

// An EDIT writes along its top edge, so it is cut down to its line and that is centred.
void CentreVertically(HWND edit, const RECT& area) {
  RECT line{};
  SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&line));
  SetWindowPos(edit, nullptr, area.left + line.left, area.top + (Height(area) - Height(line)) / 2,
               Width(line), Height(line), SWP_NOZORDER | SWP_SHOWWINDOW);
}

class ComboBox final : public TextField<Control<qxComboBox>> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  BOOL QX_CALL get_editable() override { return editable_; }
  void QX_CALL put_editable(BOOL value) override { editable_ = value; }
  HWND QX_CALL GetEditHwnd() override { return latest_edit_; }

  int QX_CALL LoadAttributes() override {
    BindFlag(L"editable", editable_);
    Bind(L"resid", id_);
    Bind(L"leftborder", borders_.left);
    Bind(L"topborder", borders_.top);
    Bind(L"rightborder", borders_.right);
    Bind(L"bottomborder", borders_.bottom);
    Bind(L"font", font_, qxPropText);
    Bind(L"textcolor", text_color_);
    DeclareEvent(qxEventComboList, L"ComboList");
    return 0;
  }

  int QX_CALL OnCreate() override {
    AddMessageFilter();
    return 0;
  }

  int QX_CALL OnMouseIn(POINT*) override { return Show(qxStateOver); }
  int QX_CALL OnMouseLeave(POINT*) override { return Show(qxStateNormal); }

  int QX_CALL OnMouseLDown(POINT* point) override {
    const PluginPin pin(this);
    Show(qxStatePress);
    // A press on the text opens the edit only if the box is editable. Otherwise drop_area is the
    // whole control, and the same press asks for the list.
    if (editable_ && Contains(text_area(), point)) {
      Guarded([this] { BeginEdit(); });
    } else if (Contains(drop_area(), point)) {
      Raise(qxEventComboList);
    }
    return 0;
  }

 private:
  HWND text_window() override { return latest_edit_; }
  // Without a brush the EDIT would ask the default handling, which resets the text colour.
  HBRUSH MakeBackBrush(HDC) override { return GetSysColorBrush(COLOR_WINDOW); }
  void OnEnded() noexcept override { DropEdit(); }

  RECT text_area() { return Inset(rect(), borders_); }
  RECT drop_area() {
    RECT area = rect();
    // With a right edge at 200 and a right border of 20, the drop area runs from 180 to 200.
    if (editable_) area.left = area.right - borders_.right;
    return area;
  }

  void Draw(const Canvas& canvas) override {
    canvas.DrawStyle(get_style(), rect(), get_state(), nullptr);
    qxFont* font = font_resource();
    if (!font || !get_text()) return;
    RECT place = canvas.ToBuffer(text_area());
    const TextSetup setup(canvas.dc, font->get_hFont(), text_color_);
    DrawTextW(canvas.dc, get_text(), -1, &place, DT_SINGLELINE | DT_VCENTER | DT_WORDBREAK);
  }

  HFONT GetEditFont() {
    qxFont* font = font_resource();
    // Without a font resource the EDIT takes the font of the window that hosts the control.
    return font ? font->get_hFont() : reinterpret_cast<HFONT>(SendMessageW(get_hwnd(), WM_GETFONT, 0, 0));
  }

  // The window would move the focus here after the press. A hosting control that loses it gives the
  // keyboard to the window, and by then that would end the edit.
  void TakeFocusFromHostedWindow() {
    Window* window = WindowManager::WindowOf(get_hwnd());
    if (window && PluginCast<qxHwndObj>(window->GetFocusPlugin())) put_focus(TRUE);
  }

  void BeginEdit() {
    EndEdit();
    TakeFocusFromHostedWindow();
    const RECT area = text_area();
    // Storing the old text and moving the focus can both run handlers that end this control, so
    // that is checked before a new EDIT is opened.
    const SharedEdit edit = ended() ? nullptr : OpenEdit(area);
    if (!edit) return;
    const HWND hwnd = latest_edit_ = edit->hwnd();
    // Set before subclassing, because EditSubclassProc finds its box through this value. The cast
    // to qxPlugin fixes which base pointer is stored, which matters if the class has several
    // bases.
    SetWindowLongW(hwnd, GWL_USERDATA, reinterpret_cast<LONG>(static_cast<qxPlugin*>(this)));
    previous_proc_ = Subclass(hwnd, &EditSubclassProc);
    edit->SetFont(GetEditFont(), false);
    SetWindowTextW(hwnd, std::wstring(View(get_text())).c_str());
    // Setting the text sends notifications, and a handler may have closed this edit or begun
    // another. The local share keeps the object alive for the comparison.
    if (edit != edit_) return;
    CentreVertically(hwnd, area);
    // Selects the whole text, so that typing replaces it.
    SendMessageW(hwnd, EM_SETSEL, 0, -1);
    if (edit == edit_) SetFocus(hwnd);
  }

  void EndEdit() {
    if (edit_ && IsWindow(edit_->hwnd())) Guarded([this] { put_text(WindowText(latest_edit_).c_str()); });
    // Storing the text may have closed the edit already, so it is looked at again before dropping
    // it.
    if (!edit_) return;
    DropEdit();
    Redraw();
  }

  void DropEdit() {
    if (!edit_) return;
    // The EDIT gets its own procedure back, and the pointer to this box is cleared, before
    // CloseEdit gives the window up.
    Subclass(edit_->hwnd(), previous_proc_);
    SetWindowLongW(edit_->hwnd(), GWL_USERDATA, 0);
    CloseEdit();
  }

  static LRESULT CALLBACK EditSubclassProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    ComboBox* box = PluginAt<ComboBox>(reinterpret_cast<void*>(GetWindowLongW(hwnd, GWL_USERDATA)));
    // Until Subclass has returned there is no previous procedure to pass messages on to.
    if (!box || !box->previous_proc_) return DefWindowProcW(hwnd, message, wparam, lparam);
    const PluginPin pin(box);
    // EndEdit lets go of the edit in the middle of this message. This share and the pin keep both
    // objects until the EDIT's own procedure has seen the message; previous_proc_ stays set for
    // that call.
    const SharedEdit in_use = box->edit_;
    if (message == WM_KILLFOCUS) box->EndEdit();
    return CallWindowProcW(box->previous_proc_, hwnd, message, wparam, lparam);
  }

  BOOL editable_ = TRUE;
  WNDPROC previous_proc_ = nullptr;
  // Not cleared when the edit closes, so it may name a window that is gone. Whether an edit is
  // open is told by edit_.
  HWND latest_edit_ = nullptr;
};

}  // namespace

qxPlugin* MakeComboBox() { return MakeControl<ComboBox>(); }

}  // namespace qx
