#pragma once

#include <string>

#include "controls/icon.h"
#include "core/plugin/control.h"
#include "core/resource_lookup.h"
#include "resources/gray_drawing.h"

namespace qx {

// What the four buttons share: a face with an icon on it, and a width that can follow the text.
template <class Interface>
class FaceControl : public Control<Interface> {
 public:
  int QX_CALL OnCreate() override {
    icon_.image = icon_name_;
    if (autosize_) ResizeByText(this->get_text());
    return 0;
  }

  void QX_CALL put_text(const wchar_t* text) final {
    const PluginPin pin(this);
    Guarded([&] {
      // A handler of the resizing may free the text, if it is some plug-in's.
      const std::wstring copy(View(text));
      if (autosize_) ResizeByText(copy.c_str());
      Interface::put_text(copy.c_str());
    });
  }

  void QX_CALL ResizeByText(const wchar_t* text) final {
    qxStyleGroup* group = LookUp<qxStyleGroup>(this->get_style());
    if (!group) return;
    SIZE size{};
    group->MeasureText(this->get_state(), text, &size);
    const int width = size.cx + fix_left_ + fix_right_;
    this->put_pos_width(width);
    this->put_width(width);
    this->Resize(nullptr);
  }

  const wchar_t* QX_CALL get_icon() final {
    qxImage* image = LookUp<qxImage>(icon_.image.c_str());
    return image ? image->get_name() : nullptr;
  }
  void QX_CALL put_icon(const wchar_t* value) final { icon_.image = value; }

  BOOL QX_CALL get_autosize() final { return autosize_; }
  void QX_CALL put_autosize(BOOL value) final { autosize_ = value; }
  int QX_CALL get_fixleft() final { return fix_left_; }
  void QX_CALL put_fixleft(int value) final { fix_left_ = value; }
  int QX_CALL get_fixright() final { return fix_right_; }
  void QX_CALL put_fixright(int value) final { fix_right_ = value; }
  int QX_CALL get_iconx() final { return icon_.x; }
  void QX_CALL put_iconx(int value) final { icon_.x = value; }
  int QX_CALL get_icony() final { return icon_.y; }
  void QX_CALL put_icony(int value) final { icon_.y = value; }
  int QX_CALL get_iconwidth() final { return icon_.width; }
  void QX_CALL put_iconwidth(int value) final { icon_.width = value; }
  int QX_CALL get_iconheight() final { return icon_.height; }
  void QX_CALL put_iconheight(int value) final { icon_.height = value; }

 protected:
  void BindFace(qxPropertyType icon_type = qxPropImageName) {
    this->BindFlag(L"autosize", autosize_);
    this->Bind(L"fixleft", fix_left_);
    this->Bind(L"fixright", fix_right_);
    this->Bind(L"icon", icon_name_, icon_type);
    this->Bind(L"iconx", icon_.x);
    this->Bind(L"icony", icon_.y);
    this->Bind(L"iconwidth", icon_.width);
    this->Bind(L"iconheight", icon_.height);
  }

  void Draw(const Canvas& canvas) override {
    const RECT face = this->rect();
    const bool gray = gray_disable_ && this->get_state() == qxStateDisable;
    if (gray) {
      DrawStyleGroupGray(canvas, this->get_style(), face, qxStateDisable, this->get_text());
    } else {
      Control<Interface>::Draw(canvas);
    }
    icon_.Draw(canvas, face, gray);
  }

  // Not every button has this attribute, or accessors for it.
  BOOL gray_disable_ = FALSE;

 private:
  Icon icon_;       // first, as every paint reads its name
  Name icon_name_;  // as the element has it, and as SaveProperties writes it; a put changes only icon_
  BOOL autosize_ = FALSE;
  int fix_left_ = 0, fix_right_ = 0;
};

}  // namespace qx
