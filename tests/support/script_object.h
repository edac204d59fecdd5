#pragma once

#include <oaidl.h>

#include <functional>
#include <iterator>
#include <map>
#include <string>

namespace qxtest {

// A host's own automation object, with counted references. Each member takes one text at most, and gives
// a number.
class ScriptObject final : public IDispatch {
 public:
  std::map<std::wstring, std::function<LONG(const wchar_t* argument)>> members;
  LONG references = 0;

  HRESULT __stdcall QueryInterface(REFIID iid, void** object) override {
    *object = iid == IID_IUnknown || iid == IID_IDispatch ? this : nullptr;
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG __stdcall AddRef() override { return ++references; }
  ULONG __stdcall Release() override { return --references; }
  HRESULT __stdcall GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT __stdcall GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

  HRESULT __stdcall GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    const auto member = members.find(names[0]);
    if (member == members.end()) return DISP_E_UNKNOWNNAME;
    ids[0] = 1 + std::distance(members.begin(), member);
    return S_OK;
  }

  HRESULT __stdcall Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                           UINT*) override {
    if (id < 1) return DISP_E_MEMBERNOTFOUND;
    VARIANT text{};
    if (params->cArgs > 0) VariantChangeType(&text, params->rgvarg, 0, VT_BSTR);
    const LONG value = std::next(members.begin(), id - 1)->second(text.bstrVal ? text.bstrVal : L"");
    VariantClear(&text);
    if (result) {
      result->vt = VT_I4;
      result->lVal = value;
    }
    return S_OK;
  }
};

}  // namespace qxtest
