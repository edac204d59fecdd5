#pragma once

#include <activscp.h>

#include <map>
#include <string>

#include "core/automation/lifetime.h"

namespace qx {

// An object that is published to scripts, without a reference. A host's own object is the host's to keep
// alive; one of the library's reads null once it has ended.
using Published = AnyLink<IDispatch>;

using PublishedObjects = std::map<std::wstring, Published, std::less<>>;

// What the script engine sees of us: the published objects, and a deaf ear for errors.
class qxJScriptSite final : public IActiveScriptSite {
 public:
  // Refuses a name that is taken.
  bool AddObject(const wchar_t* name, const Published& object);

  HRESULT QX_CALL QueryInterface(REFIID iid, void** object) override;
  ULONG QX_CALL AddRef() override { return ++references_; }
  ULONG QX_CALL Release() override { return --references_; }
  HRESULT QX_CALL GetLCID(LCID*) override { return E_NOTIMPL; }
  HRESULT QX_CALL GetItemInfo(LPCOLESTR name, DWORD mask, IUnknown** object, ITypeInfo** info) override;
  HRESULT QX_CALL GetDocVersionString(BSTR* version) override;
  HRESULT QX_CALL OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
  HRESULT QX_CALL OnStateChange(SCRIPTSTATE) override { return S_OK; }
  HRESULT QX_CALL OnScriptError(IActiveScriptError*) override { return S_OK; }
  HRESULT QX_CALL OnEnterScript() override { return S_OK; }
  HRESULT QX_CALL OnLeaveScript() override { return S_OK; }

 private:
  IDispatch* FindObject(const wchar_t* name);

  ULONG references_ = 0;
  SRWLOCK lock_ = SRWLOCK_INIT;
  PublishedObjects objects_;
};

}  // namespace qx
