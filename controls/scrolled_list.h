#pragma once

#include "core/plugin/control.h"
#include "qx/controls/scroll.h"

namespace qx {

// What the two list boxes share: a scroll bar, found by name, that they show and hide themselves.
template <class Interface>
class ScrolledList : public Control<Interface> {
 public:
  qxScroll* QX_CALL GetVertScrollBar() final { return bar_; }

  int QX_CALL OnCreate() override {
    bar_ = LinkTo(PluginCast<qxScroll>(this->GetPluginByName(bar_name_.c_str())));
    looked_up_ = true;
    ShowBar(false);
    return 0;
  }

 protected:
  void BindBar() { this->Bind(L"vertscrollbar", bar_name_, qxPropText); }
  // A paint can come before OnCreate, which finds the bar: until then a child may be the bar unknown.
  bool awaits_bar() const { return !looked_up_ && !bar_name_.empty(); }

  // The bar may be anywhere in the window, and an ended list must leave it alone.
  qxScroll* bar() { return this->ended() ? nullptr : bar_.get(); }
  qxScroll* shown_bar() { return bar() && bar()->get_visible() ? bar() : nullptr; }
  int BarWidth() { return shown_bar() ? Width(RectOf(*bar())) : 0; }

  // The bar is one of ours, and so pins itself.
  void ShowBar(bool show) {
    if (bar()) bar()->put_visible(show);
  }

  // Raises nothing.
  void SetBarRange(int count, int page) {
    if (!bar()) return;
    bar()->put_maxpos(count);
    bar()->put_step(1);
    bar()->put_page(page);
  }

 private:
  Name bar_name_;
  Link<qxScroll> bar_;
  bool looked_up_ = false;
};

}  // namespace qx
