// Styles: the drawing steps that a style group is made of.
#pragma once

#include "qx/dispatch.h"

// Puts only store; the next paint shows them.
class qxStyleBase : public qxIDispatchImpl {
 public:
  virtual qxStyleType QX_CALL GetType() = 0;
  // Takes the attributes of a style element of the theme. FALSE only if memory ran out.
  virtual BOOL QX_CALL LoadFromXml(const qxXmlElement* element) = 0;
  // As qxStyleGroup::Draw, but whatever the state.
  virtual void QX_CALL Draw(HDC dc, const RECT* area, BYTE* bits, const RECT* rect, const wchar_t* text) = 0;

  // Insets from the control's edges; a negative one counts from the opposite edge.
  virtual int QX_CALL get_left() = 0;
  virtual void QX_CALL put_left(int value) = 0;
  virtual int QX_CALL get_top() = 0;
  virtual void QX_CALL put_top(int value) = 0;
  virtual int QX_CALL get_right() = 0;
  virtual void QX_CALL put_right(int value) = 0;
  virtual int QX_CALL get_bottom() = 0;
  virtual void QX_CALL put_bottom(int value) = 0;
  // If not 0, they overrule right and bottom.
  virtual int QX_CALL get_width() = 0;
  virtual void QX_CALL put_width(int value) = 0;
  virtual int QX_CALL get_height() = 0;
  virtual void QX_CALL put_height(int value) = 0;
  // The states that the style is drawn for.
  virtual qxStateMask QX_CALL get_state() = 0;
  virtual void QX_CALL put_state(qxStateMask value) = 0;

 protected:
  ~qxStyleBase() = default;
};

class qxImageStyle : public qxStyleBase {
 public:
  static constexpr qxStyleType kType = qxStyleImage;

  // The bands that "stretchhorz", "stretchvert" and "stretchpartall" do not stretch.
  virtual int QX_CALL get_left_part() = 0;
  virtual void QX_CALL put_left_part(int value) = 0;
  virtual int QX_CALL get_top_part() = 0;
  virtual void QX_CALL put_top_part(int value) = 0;
  virtual int QX_CALL get_right_part() = 0;
  virtual void QX_CALL put_right_part(int value) = 0;
  virtual int QX_CALL get_bottom_part() = 0;
  virtual void QX_CALL put_bottom_part(int value) = 0;
  // The part of the image to draw; if empty, all of it.
  virtual int QX_CALL get_selectleft() = 0;
  virtual void QX_CALL put_selectleft(int value) = 0;
  virtual int QX_CALL get_selecttop() = 0;
  virtual void QX_CALL put_selecttop(int value) = 0;
  virtual int QX_CALL get_selectwidth() = 0;
  virtual void QX_CALL put_selectwidth(int value) = 0;
  virtual int QX_CALL get_selectheight() = 0;
  virtual void QX_CALL put_selectheight(int value) = 0;
  // The name of the image resource.
  virtual const wchar_t* QX_CALL get_picfile() = 0;
  virtual void QX_CALL put_picfile(const wchar_t* value) = 0;
  // "normal", "tile", "stretch" or one of the three above. Anything else draws nothing.
  virtual const wchar_t* QX_CALL get_paintmode() = 0;
  virtual void QX_CALL put_paintmode(const wchar_t* value) = 0;

 protected:
  ~qxImageStyle() = default;
};

class qxTextStyle : public qxStyleBase {
 public:
  static constexpr qxStyleType kType = qxStyleText;

  // The font resource's handle, or null: the default GUI font is used then.
  virtual HFONT QX_CALL GetHFont() = 0;
  // The size of the text as one line.
  virtual void QX_CALL MeasureText(const wchar_t* text, SIZE* size) = 0;
  // The name of the font resource.
  virtual const wchar_t* QX_CALL get_font() = 0;
  virtual void QX_CALL put_font(const wchar_t* value) = 0;
  virtual COLORREF QX_CALL get_textcolor() = 0;
  virtual void QX_CALL put_textcolor(COLORREF value) = 0;
  virtual BOOL QX_CALL get_bsingleline() = 0;
  virtual void QX_CALL put_bsingleline(BOOL value) = 0;
  // "left", "center" or "right".
  virtual const wchar_t* QX_CALL get_halign() = 0;
  virtual void QX_CALL put_halign(const wchar_t* value) = 0;
  // "top", "center" or "bottom"; only a single line heeds it.
  virtual const wchar_t* QX_CALL get_valign() = 0;
  virtual void QX_CALL put_valign(const wchar_t* value) = 0;
  virtual BOOL QX_CALL get_bendellipsis() = 0;
  virtual void QX_CALL put_bendellipsis(BOOL value) = 0;

 protected:
  ~qxTextStyle() = default;
};

// A filled and outlined rectangle. New colours, widths and pen styles take effect when the brush or
// the pen is made again.
class qxRectStyle : public qxStyleBase {
 public:
  static constexpr qxStyleType kType = qxStyleRect;

  virtual COLORREF QX_CALL get_fillcolor() = 0;
  virtual void QX_CALL put_fillcolor(COLORREF value) = 0;
  virtual COLORREF QX_CALL get_bordercolor() = 0;
  virtual void QX_CALL put_bordercolor(COLORREF value) = 0;
  virtual BOOL QX_CALL get_bfill() = 0;
  virtual void QX_CALL put_bfill(BOOL value) = 0;
  virtual BOOL QX_CALL get_bborder() = 0;
  virtual void QX_CALL put_bborder(BOOL value) = 0;
  // "solid", "dash", "dot", "dashdot" or "dashnotdot".
  virtual const wchar_t* QX_CALL get_bordertype() = 0;
  virtual void QX_CALL put_bordertype(const wchar_t* value) = 0;
  // The handles stay the style's.
  virtual HBRUSH QX_CALL GetFillHBrush() = 0;
  virtual HPEN QX_CALL GetBorderHPen() = 0;
  virtual int QX_CALL get_borderwidth() = 0;
  virtual void QX_CALL put_borderwidth(int value) = 0;
  // These do nothing while bfill, or bborder, is off.
  virtual void QX_CALL ReCreateHBrush() = 0;
  virtual void QX_CALL ReCreateHPen() = 0;

 protected:
  ~qxRectStyle() = default;
};
