#include "core/automation/invoke.h"

#include <cwchar>

#include "core/automation/variant.h"

namespace qx {
namespace {

constexpr qxDispatchEntry kNoMembers{};
constexpr qxDispatchMap kRootMap{nullptr, &kNoMembers};

// Far more than any class's chain of bases, and few enough for a chain that comes back on itself.
constexpr int kMaxTables = 16;

// A plug-in library's table may have no entries at all, or a base that leads back to it.
const qxDispatchEntry* FindEntry(const qxDispatchMap* map, auto matches) {
  for (int tables = 0; map && tables < kMaxTables; ++tables, map = map->base ? map->base() : nullptr) {
    for (const qxDispatchEntry* entry = map->entries; entry && entry->kind != qxDispatchEnd; ++entry) {
      if (matches(*entry)) return entry;
    }
  }
  return nullptr;
}

const qxDispatchEntry* FindCallee(const qxDispatchMap* map, DISPID id, WORD flags) {
  if (id == DISPID_UNKNOWN) return nullptr;
  const qxDispatchEntry* entry = FindEntry(map, [id](const qxDispatchEntry& e) { return e.id == id; });
  // JScript assigns an object with both flags.
  const bool put = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
  if (!entry || !put || entry->kind != qxDispatchGet) return entry;
  ++entry;
  return entry->kind == qxDispatchPut && entry->id == id ? entry : nullptr;
}

bool TakesArguments(const qxDispatchEntry& entry, UINT count) {
  int listed = 0;
  while (entry.parameter_types && entry.parameter_types[listed] != qxVarNone) ++listed;
  return listed == entry.parameter_count && listed <= qxMaxParameters && count == static_cast<UINT>(listed);
}

HRESULT InvokeDispEntry(IDispatch* object, const qxDispatchEntry& entry, const DISPPARAMS* params,
                        VARIANT* result) {
  const UINT count = params ? params->cArgs : 0;
  if (!TakesArguments(entry, count)) return DISP_E_BADPARAMCOUNT;

  qxValue arguments[qxMaxParameters];
  UniqueBstr texts[qxMaxParameters];
  for (UINT i = 0; i < count; ++i) {
    if (!FromVariant(params->rgvarg[count - 1 - i], entry.parameter_types[i], arguments[i], texts[i])) {
      return DISP_E_TYPEMISMATCH;
    }
  }

  qxCall call{arguments, {}, &Lifetime::IsLive};
  if (!entry.operation(object, &call)) return DISP_E_TYPEMISMATCH;
  return result ? ToVariant(call.result, GetTypeCode(entry.result_type), *result) : S_OK;
}

}  // namespace

const qxDispatchMap* QX_CALL RootDispatchMap() { return &kRootMap; }

HRESULT FindMemberIds(const qxDispatchMap* map, LPOLESTR* names, UINT count, DISPID* ids) {
  if (count && (!names || !ids)) return E_INVALIDARG;
  for (UINT i = 0; i < count; ++i) {
    const auto is_named = [&](const qxDispatchEntry& e) { return std::wcscmp(e.name, names[i]) == 0; };
    // A null name is one that no member has.
    const qxDispatchEntry* entry = names[i] ? FindEntry(map, is_named) : nullptr;
    ids[i] = entry ? entry->id : DISPID_UNKNOWN;
    if (entry) return S_OK;
  }
  return count ? DISP_E_UNKNOWNNAME : S_OK;
}

HRESULT InvokeMember(Lifetime& lifetime, IDispatch* object, const qxDispatchMap* map, DISPID id, WORD flags,
                     const DISPPARAMS* params, VARIANT* result) {
  if (lifetime.ended()) return kObjectEnded;
  const qxDispatchEntry* entry = FindCallee(map, id, flags);
  if (!entry) return DISP_E_MEMBERNOTFOUND;
  const Pin pin(&lifetime);
  try {
    return InvokeDispEntry(object, *entry, params, result);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace qx
