// Not all of Active Scripting's IIDs are in MinGW's libuuid: this file defines them.
// clang-format off
#include <windows.h>
#include <initguid.h>
#include "core/skin/java_script.h"
// clang-format on

#include "core/automation/variant.h"
#include "core/support/text.h"

namespace qx {
namespace {

constexpr wchar_t kCollector[] = L"CollectGarbage";
constexpr size_t kNameLimit = 1024;

bool IsUsableName(const wchar_t* name) { return !IsEmpty(name) && View(name).size() < kNameLimit; }

// Exception information that nobody reads, but that has to be freed.
struct DroppedException : EXCEPINFO, Scoped {
  DroppedException() : EXCEPINFO{} {}
  ~DroppedException() {
    for (BSTR text : {bstrSource, bstrDescription, bstrHelpFile}) SysFreeString(text);
  }
};

// Runs a call that has an interface pointer as its output, and keeps that.
template <class Interface>
bool Obtain(ComPtr<Interface>& result, auto call) {
  Interface* object = nullptr;
  if (call(&object) != S_OK) return false;
  result.reset(object);
  return object != nullptr;
}

template <class Interface>
bool Query(ComPtr<Interface>& result, IUnknown& source, REFIID iid) {
  return Obtain(result,
                [&](Interface** out) { return source.QueryInterface(iid, reinterpret_cast<void**>(out)); });
}

HRESULT CreateEngine(IActiveScript** engine) {
  CLSID clsid{};
  CLSIDFromProgID(L"JScript", &clsid);
  return CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IActiveScript, reinterpret_cast<void**>(engine));
}

}  // namespace

qxJavaScript::~qxJavaScript() {
  globals_ex_.reset();
  globals_.reset();
  parser_.reset();
  if (!engine_) return;
  // Wine's engine has neither change of state, and lets go of the script's objects only in Close.
  engine_->SetScriptState(SCRIPTSTATE_DISCONNECTED);
  engine_->SetScriptState(SCRIPTSTATE_CLOSED);
  engine_->Close();
}

bool qxJavaScript::Init(const std::wstring& text) {
  constexpr DWORD kFlags = SCRIPTTEXT_ISVISIBLE | SCRIPTTEXT_ISPERSISTENT;
  DroppedException exception;
  return Obtain(engine_, CreateEngine) && engine_->SetScriptSite(&site_) == S_OK &&
         Query(parser_, *engine_, IID_IActiveScriptParse) && parser_->InitNew() == S_OK &&
         parser_->ParseScriptText(text.c_str(), nullptr, nullptr, nullptr, 0, 0, kFlags, nullptr,
                                  &exception) == S_OK &&
         engine_->SetScriptState(SCRIPTSTATE_CONNECTED) == S_OK &&
         Obtain(globals_, [this](IDispatch** out) { return engine_->GetScriptDispatch(nullptr, out); }) &&
         Query(globals_ex_, *globals_, IID_IDispatchEx) && FindCollector();
}

bool qxJavaScript::FindCollector() {
  for (DISPID id = DISPID_STARTENUM; globals_ex_->GetNextDispID(fdexEnumAll, id, &id) == S_OK;) {
    BSTR name = nullptr;
    globals_ex_->GetMemberName(id, &name);
    if (View(UniqueBstr(name).get()) == kCollector) {
      collector_ = id;
      return true;
    }
  }
  // Wine lists only the names that the script declares.
  collector_ = FindGlobal(kCollector);
  return collector_ != DISPID_UNKNOWN;
}

DISPID qxJavaScript::FindGlobal(const wchar_t* name) const {
  OLECHAR* names[] = {const_cast<wchar_t*>(name)};
  DISPID id = DISPID_UNKNOWN;
  const bool found = SUCCEEDED(globals_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id));
  return found ? id : DISPID_UNKNOWN;
}

bool qxJavaScript::AddObject(const wchar_t* name, const Published& object) {
  constexpr DWORD kFlags = SCRIPTITEM_ISVISIBLE | SCRIPTITEM_ISSOURCE | SCRIPTITEM_GLOBALMEMBERS;
  return IsUsableName(name) && object.get() && site_.AddObject(name, object) &&
         engine_->AddNamedItem(name, kFlags) == S_OK;
}

bool qxJavaScript::CallFunction(const wchar_t* name, int count, VARIANT* arguments) {
  const DISPID id = IsUsableName(name) ? FindGlobal(name) : DISPID_UNKNOWN;
  if (id == DISPID_UNKNOWN) return false;
  {
    DISPPARAMS params{arguments, nullptr, static_cast<UINT>(count), 0};
    Variant result;
    DroppedException exception;
    UINT bad_argument = 0;
    globals_->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, &result, &exception,
                     &bad_argument);
  }
  // Without a result: Wine's engine aborts the process if it is asked for this one.
  DISPPARAMS none{};
  DroppedException exception;
  return globals_ex_->InvokeEx(collector_, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &none, nullptr, &exception,
                               nullptr) == S_OK;
}

}  // namespace qx
