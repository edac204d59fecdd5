#include "core/automation/variant.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace qx {
namespace {

bool IsNothing(const VARIANT& v) {
  return v.vt == VT_EMPTY || v.vt == VT_NULL || (v.vt == VT_DISPATCH && !v.pdispVal);
}

// Never asks an object for its default value: that would run script in the middle of a call.
bool Coerce(const VARIANT& from, VARTYPE type, VARIANT& to) {
  return SUCCEEDED(
      VariantChangeTypeEx(&to, const_cast<VARIANT*>(&from), LOCALE_INVARIANT, VARIANT_NOVALUEPROP, type));
}

std::optional<double> AsNumber(const VARIANT& v) {
  if (v.vt == VT_I4) return v.lVal;
  if (v.vt == VT_R8) return v.dblVal;
  if (v.vt == VT_BOOL) return v.boolVal ? 1 : 0;
  if (IsNothing(v)) return 0;
  Variant number;
  if (!Coerce(v, VT_R8, number)) return std::nullopt;
  return number.dblVal;
}

// Handles, colours and flags above 0x7FFFFFFF reach us as positive doubles.
bool ToInteger(const VARIANT& v, LONG& value) {
  const double whole = std::nearbyint(AsNumber(v).value_or(NAN));
  if (!(whole >= INT_MIN && whole <= UINT_MAX)) return false;
  value = static_cast<LONG>(static_cast<int64_t>(whole));
  return true;
}

bool ToFloat(const VARIANT& v, float& value) {
  const std::optional<double> number = AsNumber(v);
  if (number) value = static_cast<float>(*number);
  return number.has_value();
}

bool ToFlag(const VARIANT& v, LONG& value) {
  if (const std::optional<double> number = AsNumber(v)) {
    value = *number != 0 && !std::isnan(*number);
    return true;
  }
  Variant flag;  // "true" and "false"
  if (!Coerce(v, VT_BOOL, flag)) return false;
  value = flag.boolVal != VARIANT_FALSE;
  return true;
}

bool ToText(const VARIANT& v, const wchar_t*& value, UniqueBstr& storage) {
  if (IsNothing(v)) {
    value = nullptr;
  } else if (v.vt == VT_BSTR) {
    value = v.bstrVal ? v.bstrVal : L"";
  } else if (v.vt == VT_BOOL) {
    value = v.boolVal ? L"true" : L"false";
  } else {
    VARIANT text{};
    if (!Coerce(v, VT_BSTR, text)) return false;
    storage.reset(text.bstrVal);
    value = storage.get();
  }
  return true;
}

bool ToObject(const VARIANT& v, IDispatch*& value) {
  value = v.vt == VT_DISPATCH ? v.pdispVal : nullptr;
  return v.vt == VT_DISPATCH || (v.vt != VT_BSTR && v.vt != VT_BOOL && AsNumber(v) == 0);
}

}  // namespace

bool FromVariant(const VARIANT& argument, qxVarType type, qxValue& value, UniqueBstr& storage) {
  if (argument.vt & VT_BYREF) {
    Variant target;
    if (!argument.byref || FAILED(VariantCopyInd(&target, const_cast<VARIANT*>(&argument)))) return false;
    if (!FromVariant(target, type, value, storage)) return false;
    // The text may lie in our copy. An object is still held by the caller's variable.
    if (target.vt == VT_BSTR) storage.reset(std::exchange(target.bstrVal, nullptr));
    return true;
  }
  switch (type) {
    case qxVarInt: return ToInteger(argument, value.integer);
    case qxVarFloat: return ToFloat(argument, value.real);
    case qxVarBool: return ToFlag(argument, value.integer);
    case qxVarText: return ToText(argument, value.text, storage);
    case qxVarObject: return ToObject(argument, value.object);
    default: return false;
  }
}

HRESULT ToVariant(qxValue value, qxVarType type, VARIANT& result) {
  result.vt = VT_EMPTY;
  switch (type) {
    case qxVarInt:
      result.vt = VT_I4;
      result.lVal = value.integer;
      break;
    case qxVarFloat:
      result.vt = VT_R4;
      result.fltVal = value.real;
      break;
    case qxVarBool:
      result.vt = VT_BOOL;
      result.boolVal = value.integer ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case qxVarText:
      result.bstrVal = SysAllocString(value.text ? value.text : L"");
      if (!result.bstrVal) return E_OUTOFMEMORY;
      result.vt = VT_BSTR;
      break;
    case qxVarObject:
      result.vt = VT_DISPATCH;
      result.pdispVal = value.object;
      if (value.object) value.object->AddRef();
      break;
    default: break;
  }
  return S_OK;
}

}  // namespace qx
