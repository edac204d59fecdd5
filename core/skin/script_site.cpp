#include "core/skin/script_site.h"

#include "core/support/lock.h"
#include "core/support/text.h"

namespace qx {

bool qxJScriptSite::AddObject(const wchar_t* name, const Published& object) {
  const ExclusiveLock lock(lock_);
  return objects_.try_emplace(name, object).second;
}

IDispatch* qxJScriptSite::FindObject(const wchar_t* name) {
  const ExclusiveLock lock(lock_);
  const auto entry = objects_.find(View(name));
  return entry == objects_.end() ? nullptr : entry->second.get();
}

HRESULT qxJScriptSite::QueryInterface(REFIID iid, void** object) {
  *object = iid == IID_IUnknown || iid == IID_IActiveScriptSite ? this : nullptr;
  if (!*object) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

HRESULT qxJScriptSite::GetItemInfo(LPCOLESTR name, DWORD mask, IUnknown** object, ITypeInfo**) {
  if (!(mask & SCRIPTINFO_IUNKNOWN) || !object) return TYPE_E_ELEMENTNOTFOUND;
  *object = FindObject(name);
  if (!*object) return TYPE_E_ELEMENTNOTFOUND;
  (*object)->AddRef();
  return S_OK;
}

HRESULT qxJScriptSite::GetDocVersionString(BSTR* version) {
  if (version) *version = nullptr;
  return S_OK;
}

}  // namespace qx
