// Owners of the platform's handles.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace qx {

template <auto kClose>
struct Closer {
  void operator()(auto handle) const { kClose(handle); }
};

template <class Handle, auto kClose>
using Unique = std::unique_ptr<std::remove_pointer_t<Handle>, Closer<kClose>>;

using UniqueBitmap = Unique<HBITMAP, DeleteObject>;
using UniqueBrush = Unique<HBRUSH, DeleteObject>;
using UniqueFont = Unique<HFONT, DeleteObject>;
using UniquePen = Unique<HPEN, DeleteObject>;
using UniqueRegion = Unique<HRGN, DeleteObject>;
using UniqueIcon = Unique<HICON, DestroyIcon>;
using UniqueMenu = Unique<HMENU, DestroyMenu>;
using UniqueBstr = Unique<BSTR, SysFreeString>;
using MemoryDc = Unique<HDC, DeleteDC>;

using UniqueFile = Unique<HANDLE, CloseHandle>;
// Takes what CreateFile returned: its failure is not null.
inline UniqueFile OwnFile(HANDLE file) { return UniqueFile(file == INVALID_HANDLE_VALUE ? nullptr : file); }

// One reference to a COM object.
struct ComReleaser {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <class Interface>
using ComPtr = std::unique_ptr<Interface, ComReleaser>;

// The base of the scope guards, none of which can be copied or moved.
class Scoped {
 public:
  Scoped(const Scoped&) = delete;
  Scoped& operator=(const Scoped&) = delete;

 protected:
  Scoped() = default;
  ~Scoped() = default;
};

template <auto kGet>
class BorrowedDc : Scoped {
 public:
  explicit BorrowedDc(HWND hwnd) : hwnd_(hwnd), dc_(kGet(hwnd)) {}
  ~BorrowedDc() {
    if (dc_) ReleaseDC(hwnd_, dc_);
  }
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};
using ClientDc = BorrowedDc<GetDC>;  // of a null window: the screen
using WindowDc = BorrowedDc<GetWindowDC>;

class PaintDc : Scoped {
 public:
  explicit PaintDc(HWND hwnd) : hwnd_(hwnd) { BeginPaint(hwnd_, &paint_); }
  ~PaintDc() { EndPaint(hwnd_, &paint_); }
  HDC get() const { return paint_.hdc; }

 private:
  HWND hwnd_;
  PAINTSTRUCT paint_{};
};

// Selects a bitmap, brush, font or pen for a scope.
class Selection : Scoped {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~Selection() {
    if (previous_) SelectObject(dc_, previous_);
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// Sets a device context up, for a scope, to write text without a background.
class TextSetup : Scoped {
 public:
  TextSetup(HDC dc, HFONT font, COLORREF color)
      : dc_(dc), font_(dc, font), mode_(SetBkMode(dc, TRANSPARENT)), color_(SetTextColor(dc, color)) {}
  ~TextSetup() {
    if (mode_) SetBkMode(dc_, mode_);
    if (color_ != CLR_INVALID) SetTextColor(dc_, color_);
  }

 private:
  HDC dc_;
  Selection font_;
  int mode_;
  COLORREF color_;
};

// Marks, for a scope, that something is under way.
class FlagScope : Scoped {
 public:
  explicit FlagScope(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = before_; }

 private:
  bool& flag_;
  bool before_;
};

}  // namespace qx
