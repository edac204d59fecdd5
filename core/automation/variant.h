// Between a script's VARIANTs and the values of the dispatch tables.
#pragma once

#include "core/support/handles.h"
#include "qx/dispatch.h"

namespace qx {

// A VARIANT that clears itself.
struct Variant : VARIANT, Scoped {
  Variant() { VariantInit(this); }
  ~Variant() { VariantClear(this); }
};

// False if the argument cannot be read as that type. A text that had to be made is left in `storage`.
bool FromVariant(const VARIANT& argument, qxVarType type, qxValue& value, UniqueBstr& storage);

// The result owns a copy of a text, and a reference to an object. A null text gives an empty one.
HRESULT ToVariant(qxValue value, qxVarType type, VARIANT& result);

}  // namespace qx
