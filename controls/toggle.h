#pragma once

#include "controls/state_pair.h"
#include "core/plugin/item.h"

namespace qx {

// Makes a Control one that each click flips between the unchecked and the checked states.
template <class Base>
class Toggle : public Base {
 public:
  int QX_CALL OnMouseIn(POINT*) final { return this->Show(kOver.Like(this->get_state())); }
  int QX_CALL OnMouseLeave(POINT*) final { return this->Show(kNormal.Like(this->get_state())); }
  int QX_CALL OnMouseLDown(POINT*) final { return this->Show(kPress.Like(this->get_state())); }

  // A disabled control never reports a press, and so never flips.
  int QX_CALL OnMouseLUp(POINT*) final {
    const qxStateMask state = this->get_state();
    if (!kPress.Has(state)) return this->Show(kNormal.Like(state));
    const PluginPin pin(this);
    const bool checked = !IsChecked(state);
    this->put_state(kNormal.For(checked));
    OnToggled(checked);
    this->Redraw();
    return 0;
  }

 protected:
  // Called pinned, with the new state in place.
  virtual void OnToggled(bool checked) = 0;
};

}  // namespace qx
