#pragma once

#include <memory>
#include <utility>

#include "controls/edit_window.h"
#include "core/plugin/control.h"
#include "core/resource_lookup.h"

namespace qx {

// What the edit control and the combo box share: a text inside four borders, and an EDIT to type it in.
// `Base` is a Control.
template <class Base>
class TextField : public Base {
 public:
  int QX_CALL get_leftborder() final { return borders_.left; }
  void QX_CALL put_leftborder(int value) final { borders_.left = value; }
  int QX_CALL get_topborder() final { return borders_.top; }
  void QX_CALL put_topborder(int value) final { borders_.top = value; }
  int QX_CALL get_rightborder() final { return borders_.right; }
  void QX_CALL put_rightborder(int value) final { borders_.right = value; }
  int QX_CALL get_bottomborder() final { return borders_.bottom; }
  void QX_CALL put_bottomborder(int value) final { borders_.bottom = value; }
  int QX_CALL get_resid() final { return id_; }
  void QX_CALL put_resid(int value) final { id_ = value; }
  const wchar_t* QX_CALL get_font() final { return font_.c_str(); }
  void QX_CALL put_font(const wchar_t* value) final { font_ = value; }
  COLORREF QX_CALL get_textcolor() final { return text_color_; }
  void QX_CALL put_textcolor(COLORREF value) final { text_color_ = value; }

  LRESULT QX_CALL FilterMessage(qxPlugin* source, HWND, UINT message, WPARAM wparam, LPARAM lparam,
                                BOOL* proceed) final {
    const bool asks_for_colors = source == this &&
                                 (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) && lparam &&
                                 reinterpret_cast<HWND>(lparam) == text_window();
    if (proceed) *proceed = !asks_for_colors;
    if (!asks_for_colors) return 0;
    const HDC dc = reinterpret_cast<HDC>(wparam);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text_color_);
    const PluginPin pin(this);
    return reinterpret_cast<LRESULT>(Guarded([&] { return MakeBackBrush(dc); }));
  }

 protected:
  // Our code that calls out while it works on the EDIT holds one of these, so that the window is still
  // there when the handlers return. The EDIT's own code is the window's to guard (EditWindow).
  using SharedEdit = std::shared_ptr<EditWindow>;

  // The window whose colours are ours to choose, and the brush for it, which stays the control's.
  virtual HWND text_window() = 0;
  virtual HBRUSH MakeBackBrush(HDC) { return nullptr; }

  // Null if it fails, or if the host, which hears of the new child, has ended the control.
  SharedEdit OpenEdit(const RECT& place) {
    const auto edit = std::make_shared<EditWindow>(this->get_hwnd(), place, id_);
    if (!edit->hwnd() || this->ended() || edit_) return nullptr;
    return edit_ = edit;
  }

  void CloseEdit() {
    const SharedEdit edit = std::exchange(edit_, nullptr);
    if (edit.use_count() > 1) edit->Hide();
  }

  qxFont* font_resource() const { return LookUp<qxFont>(font_.c_str()); }

  RECT borders_{};
  int id_ = 0;
  Name font_;
  COLORREF text_color_ = RGB(0, 0, 0);
  SharedEdit edit_;
};

}  // namespace qx
