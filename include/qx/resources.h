// The theme of a skin: the resource manager and the five kinds of resource.
#pragma once

#include "qx/dispatch.h"
#include "qx/styles.h"

// A named part of the theme. Puts only store, unless they say otherwise.
class qxResBase : public qxIDispatchImpl {
 public:
  // Up to 127 characters. A resource manager goes on knowing it by the name it was added under.
  virtual const wchar_t* QX_CALL get_name() = 0;
  virtual void QX_CALL put_name(const wchar_t* value) = 0;
  virtual qxResType QX_CALL GetType() = 0;
  // Takes the attributes of the theme's element for this kind of resource. Returns 0.
  virtual int QX_CALL LoadFromXml(const qxXmlElement* element) = 0;

 protected:
  ~qxResBase() = default;
};

class qxFont : public qxResBase {
 public:
  static constexpr qxResType kType = qxResFont;

  // These take effect at the next CreateFont.
  virtual int QX_CALL get_height() = 0;
  virtual void QX_CALL put_height(int value) = 0;
  virtual int QX_CALL get_weight() = 0;
  virtual void QX_CALL put_weight(int value) = 0;
  virtual BOOL QX_CALL get_italic() = 0;
  virtual void QX_CALL put_italic(BOOL value) = 0;
  virtual BOOL QX_CALL get_underline() = 0;
  virtual void QX_CALL put_underline(BOOL value) = 0;
  virtual BOOL QX_CALL get_strikeout() = 0;
  virtual void QX_CALL put_strikeout(BOOL value) = 0;
  // The face name.
  virtual const wchar_t* QX_CALL get_font() = 0;
  virtual void QX_CALL put_font(const wchar_t* value) = 0;
  // The font owns the handle it is given; the one it held before becomes the caller's.
  virtual HFONT QX_CALL get_hFont() = 0;
  virtual void QX_CALL put_hFont(HFONT value) = 0;
  // Replaces the handle, and deletes the old one.
  virtual HFONT QX_CALL CreateFont() = 0;

 protected:
  ~qxFont() = default;
};

class qxCursor : public qxResBase {
 public:
  static constexpr qxResType kType = qxResCursor;

  // The file that the cursor came from.
  virtual const wchar_t* QX_CALL get_value() = 0;
  virtual void QX_CALL put_value(const wchar_t* value) = 0;
  // The cursor owns the handle it is given, and destroys the one it held before.
  virtual HCURSOR QX_CALL get_hCursor() = 0;
  virtual void QX_CALL put_hCursor(HCURSOR value) = 0;
  // Loads a cursor file from disk in place of the handle held.
  virtual HCURSOR QX_CALL LoadCursor(const wchar_t* path) = 0;

 protected:
  ~qxCursor() = default;
};

// A recipe for a window's shape.
class qxRgn : public qxResBase {
 public:
  static constexpr qxResType kType = qxResRgn;

  // "roundrect", or "halfroundrect" for square bottom corners.
  virtual const wchar_t* QX_CALL get_type() = 0;
  virtual void QX_CALL put_type(const wchar_t* value) = 0;
  // The size of the ellipse that rounds the corners.
  virtual int QX_CALL get_roundx() = 0;
  virtual void QX_CALL put_roundx(int value) = 0;
  virtual int QX_CALL get_roundy() = 0;
  virtual void QX_CALL put_roundy(int value) = 0;
  // A new region, the caller's to delete, with `right` and `bottom` included. Null for an unknown type.
  virtual HRGN QX_CALL GetHRgn(int left, int top, int right, int bottom) = 0;

 protected:
  ~qxRgn() = default;
};

enum qxImageFormat : int {
  qxFormatUnknown = 0,  // found from the content
  qxFormatBmp = 1,
  qxFormatGif = 2,
  qxFormatJpeg = 3,
  qxFormatPng = 4,
  qxFormatIco = 5,
};

class qxImage : public qxResBase {
 public:
  static constexpr qxResType kType = qxResImage;

  // The archive entry. A put loads the picture from it.
  virtual const wchar_t* QX_CALL get_value() = 0;
  virtual void QX_CALL put_value(const wchar_t* value) = 0;
  virtual int QX_CALL GetWidth() = 0;
  virtual int QX_CALL GetHeight() = 0;
  // Goes by the extension of the value.
  virtual qxImageFormat QX_CALL GetFormat() = 0;
  // Replace the picture and leave the value. Handles stay the caller's, and a file that cannot be decoded
  // changes nothing.
  virtual BOOL QX_CALL LoadFile(const wchar_t* path) = 0;
  virtual BOOL QX_CALL LoadBitmap(HBITMAP bitmap) = 0;
  virtual BOOL QX_CALL LoadIcon(HICON icon) = 0;

  // The six paint modes. The first three arguments are those of qxPlugin::DrawObject; `to` is in the
  // buffer's coordinates and `from` in the picture's. The numbers are bands that are not stretched.
  virtual void QX_CALL DrawNormal(HDC dc, const RECT* area, BYTE* bits, const RECT* to, const RECT* from) = 0;
  virtual void QX_CALL DrawTile(HDC dc, const RECT* area, BYTE* bits, const RECT* to, const RECT* from) = 0;
  virtual void QX_CALL DrawStretch(HDC dc, const RECT* area, BYTE* bits, const RECT* to,
                                   const RECT* from) = 0;
  virtual void QX_CALL DrawStretchVert(HDC dc, const RECT* area, BYTE* bits, const RECT* to, const RECT* from,
                                       int top, int bottom) = 0;
  virtual void QX_CALL DrawStretchHorz(HDC dc, const RECT* area, BYTE* bits, const RECT* to, const RECT* from,
                                       int left, int right) = 0;
  virtual void QX_CALL DrawStretchPartAll(HDC dc, const RECT* area, BYTE* bits, const RECT* to,
                                          const RECT* from, int left, int top, int right, int bottom) = 0;

  // The pixels, laid out as in a DIB of 1, 4, 8 or 24 bits: row 0 is the bottom row.
  virtual BYTE* QX_CALL GetBits(int row) = 0;
  virtual int QX_CALL GetPixelBytes() = 0;
  // A byte for each pixel, bottom row first and without padding; null if the picture has no alpha.
  virtual BYTE* QX_CALL GetAlphaPlane() = 0;
  // A new image with a random name, the caller's to Destroy or to add to the resource manager. Null if
  // nothing was loaded. Copies made within one second have the same name.
  virtual qxImage* QX_CALL CreateGrayImage() = 0;

  // Recolouring. The table holds the archive entry's colours, so adjustments do not add up. All three
  // scales run to 255, and hue 0 is blue.
  virtual BOOL QX_CALL CreateHslTable() = 0;
  virtual BOOL QX_CALL AdjustHsl(int hue, int saturation, int lightness) = 0;
  virtual void QX_CALL FreeHslTable() = 0;

 protected:
  ~qxImage() = default;
};

// The look of a control: styles that are drawn in order, each for the states it names.
class qxStyleGroup : public qxResBase {
 public:
  static constexpr qxResType kType = qxResStyleGroup;

  // The first three arguments are those of qxPlugin::DrawObject; `rect` is in the buffer's
  // coordinates. Returns the number of styles, drawn or not.
  virtual int QX_CALL Draw(HDC dc, const RECT* area, BYTE* bits, const RECT* rect, qxStateMask state,
                           const wchar_t* text) = 0;
  virtual int QX_CALL GetStyleCount() = 0;
  // Takes over a style from qxCreateStyle. One that is in a group already is ignored.
  virtual void QX_CALL AddStyle(qxStyleBase* style) = 0;
  // Destroys the style.
  virtual BOOL QX_CALL RemoveStyle(int index) = 0;
  // Null for an index outside 0 to GetStyleCount() - 1.
  virtual qxStyleBase* QX_CALL GetStyle(int index) = 0;
  // Measures with the first text style for that state; 0 by 0 without one.
  virtual void QX_CALL MeasureText(qxStateMask state, const wchar_t* text, SIZE* size) = 0;

 protected:
  ~qxStyleGroup() = default;
};

// Owns one skin's resources. Names are case-sensitive, and unique within a type.
class qxResManager : public qxIDispatchImpl {
 public:
  // Takes over a resource from qxCreateResObj, unless its name is taken or it has an owner already.
  virtual BOOL QX_CALL qxAddResObj(qxResBase* resource) = 0;
  // Destroys the resource.
  virtual BOOL QX_CALL qxDeleteResObj(const wchar_t* name, qxResType type) = 0;
  // Null if none of that type has the name.
  virtual qxResBase* QX_CALL qxGetResObj(const wchar_t* name, qxResType type) = 0;
  // New objects, the caller's until they are added. Those that never are end with the window manager.
  virtual qxResBase* QX_CALL qxCreateResObj(const wchar_t* name, qxResType type) = 0;
  virtual qxStyleBase* QX_CALL qxCreateStyle(qxStyleType type) = 0;
  virtual int QX_CALL qxGetResObjCount(qxResType type) = 0;
  // In the order of the names' UTF-16 code units.
  virtual qxResBase* QX_CALL qxGetResObjByIndex(int index, qxResType type) = 0;

 protected:
  ~qxResManager() = default;
};
