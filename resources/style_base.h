#pragma once

#include "core/automation/object.h"
#include "core/plugin/canvas.h"
#include "core/support/guarded.h"
#include "core/support/placement.h"
#include "core/support/xml_attributes.h"
#include "qx/styles.h"

namespace qx {

// The script members of every style.
const qxDispatchMap* QX_CALL StyleBaseDispatchMap();

// qxStyleBase, for any of the three kinds: where a style draws, and for which states.
template <class Interface>
class Style : public Object<Interface> {
 public:
  qxStyleType QX_CALL GetType() final { return Interface::kType; }

  BOOL QX_CALL LoadFromXml(const qxXmlElement* element) final {
    return Guarded([&] {
      insets_ = {GetAttrInt(element, L"left"), GetAttrInt(element, L"top"), GetAttrInt(element, L"right"),
                 GetAttrInt(element, L"bottom")};
      size_ = {GetAttrInt(element, L"width"), GetAttrInt(element, L"height")};
      state_ = GetAttrState(element, L"state");
      Load(element);
      return TRUE;
    });
  }

  void QX_CALL Draw(HDC dc, const RECT* area, BYTE* bits, const RECT* rect, const wchar_t* text) final {
    if (dc && area && bits && rect) DrawAt({dc, *area, bits}, CalcOffsetRect(insets_, size_, *rect), text);
  }

  int QX_CALL get_left() final { return insets_.left; }
  void QX_CALL put_left(int value) final { insets_.left = value; }
  int QX_CALL get_top() final { return insets_.top; }
  void QX_CALL put_top(int value) final { insets_.top = value; }
  int QX_CALL get_right() final { return insets_.right; }
  void QX_CALL put_right(int value) final { insets_.right = value; }
  int QX_CALL get_bottom() final { return insets_.bottom; }
  void QX_CALL put_bottom(int value) final { insets_.bottom = value; }
  int QX_CALL get_width() final { return size_.cx; }
  void QX_CALL put_width(int value) final { size_.cx = value; }
  int QX_CALL get_height() final { return size_.cy; }
  void QX_CALL put_height(int value) final { size_.cy = value; }
  qxStateMask QX_CALL get_state() final { return state_; }
  void QX_CALL put_state(qxStateMask value) final { state_ = value; }

 protected:
  virtual void Load(const qxXmlElement* element) = 0;
  // `place` is in the buffer's coordinates.
  virtual void DrawAt(const Canvas& canvas, const RECT& place, const wchar_t* text) = 0;

 private:
  RECT insets_{};
  SIZE size_{};
  qxStateMask state_ = qxStateNormal;
};

}  // namespace qx
