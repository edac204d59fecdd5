#pragma once

#include "core/automation/invoke.h"
#include "core/automation/lifetime.h"
#include "qx/resources.h"

namespace qx {

// qxIDispatchImpl, for any interface that derives from it. A class adds its GetDispatchMap, gives up
// what it holds in OnEnded, and is made with Make.
template <class Interface>
class Object : public Interface, public Lifetime {
 public:
  HRESULT QX_CALL QueryInterface(REFIID iid, void** object) final {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!IsDispatchIid(iid)) return E_NOINTERFACE;
    *object = GetDispatchObject();
    AddReference();
    return S_OK;
  }
  ULONG QX_CALL AddRef() final { return AddReference(); }
  ULONG QX_CALL Release() final { return DropReference(); }

  HRESULT QX_CALL GetTypeInfoCount(UINT* count) final {
    if (count) *count = 0;
    return E_NOTIMPL;
  }
  HRESULT QX_CALL GetTypeInfo(UINT, LCID, ITypeInfo** info) final {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT QX_CALL GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) final {
    return FindMemberIds(this->GetDispatchMap(), names, count, ids);
  }
  HRESULT QX_CALL Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                         UINT*) final {
    return InvokeMember(*this, GetDispatchObject(), this->GetDispatchMap(), id, flags, params, result);
  }

  void QX_CALL Destroy() override { End(); }
  IDispatch* QX_CALL GetDispatchObject() final { return static_cast<Interface*>(this); }

 protected:
  // For an object that is not swept up with the others.
  struct Unlisted {};

  Object() : Lifetime(static_cast<Interface*>(this)) {}
  explicit Object(Unlisted) : Lifetime(nullptr) {}

 private:
  bool IsA(qxObjectClass wanted) const final {
    return (wanted == qxClassResource && std::is_base_of_v<qxResBase, Interface>) ||
           (wanted == qxClassStyle && std::is_base_of_v<qxStyleBase, Interface>);
  }
};

}  // namespace qx
