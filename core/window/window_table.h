#pragma once

#include <map>

#include "core/automation/lifetime.h"
#include "qx/window.h"

namespace qx {

class Window;

// The attached windows, in the order of their handles. It owns their plug-ins.
class WindowTable : private Owner {
 public:
  // Refuses a handle that is taken, and a plug-in that has an owner.
  bool Add(HWND hwnd, qxPlugin& plugin);
  bool Delete(HWND hwnd);
  void DeleteAll();

  // A skin can register any factory for "qxwindow", so the plug-in need not be of our class.
  qxPlugin* Find(HWND hwnd) const;
  Window* FindOwn(HWND hwnd) const;
  int count() const { return windows_.size(); }
  qxPlugin* At(int index) const;

  void RedrawAllWindows() const;

 private:
  struct Entry {
    qxPlugin* plugin;
    Window* own;
  };

  void Forget(Lifetime& item) noexcept override;

  std::map<HWND, Entry> windows_;
};

}  // namespace qx
