// IDispatch over a qxDispatchMap, for automation objects and plug-ins alike.
#pragma once

#include "core/automation/lifetime.h"
#include "qx/dispatch.h"

namespace qx {

// What Invoke answers on an object that has ended.
inline constexpr HRESULT kObjectEnded = RPC_E_DISCONNECTED;

inline qxVarType GetTypeCode(const qxVarType* code) { return code ? *code : qxVarNone; }

// The table at the end of every automation object's chain. It has no members.
const qxDispatchMap* QX_CALL RootDispatchMap();

inline bool IsDispatchIid(REFIID iid) { return iid == IID_IUnknown || iid == IID_IDispatch; }

// GetIDsOfNames. It stops at the first name that it finds.
HRESULT FindMemberIds(const qxDispatchMap* map, LPOLESTR* names, UINT count, DISPID* ids);

// Invoke, on an object whose storage `lifetime` governs.
HRESULT InvokeMember(Lifetime& lifetime, IDispatch* object, const qxDispatchMap* map, DISPID id, WORD flags,
                     const DISPPARAMS* params, VARIANT* result);

}  // namespace qx
