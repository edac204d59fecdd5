#pragma once

#include <string>

#include "core/support/handles.h"

namespace qx {

std::wstring WindowText(HWND hwnd);

// Owns a one-line native EDIT.
class EditWindow : Scoped {
 public:
  // The handle is null if that fails.
  EditWindow(HWND parent, const RECT& place, int id);
  ~EditWindow();

  HWND hwnd() const { return hwnd_; }
  // The EDIT gets a copy, as a skin change or a script may delete the font. Null changes nothing.
  void SetFont(HFONT font, bool redraw);

 private:
  HWND hwnd_;
  UniqueFont font_;
};

}  // namespace qx
