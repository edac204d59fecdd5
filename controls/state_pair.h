// The states that the mouse takes a control through, which each come unchecked and checked.
#pragma once

#include "qx/types.h"

namespace qx {

constexpr bool IsChecked(qxStateMask state) { return state & qxStateCheckedGroup; }

struct StatePair {
  constexpr qxStateMask For(bool is_checked) const { return is_checked ? checked : unchecked; }
  // The one that is checked if `state` is.
  constexpr qxStateMask Like(qxStateMask state) const { return For(IsChecked(state)); }
  constexpr bool Has(qxStateMask state) const { return state == unchecked || state == checked; }

  qxStateMask unchecked;
  qxStateMask checked;
};

inline constexpr StatePair kNormal{qxStateNormal, qxStateChecked};
inline constexpr StatePair kOver{qxStateOver, qxStateCheckedOver};
inline constexpr StatePair kPress{qxStatePress, qxStateCheckedPress};

}  // namespace qx
