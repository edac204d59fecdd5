#include "resources/res_base.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Method<&qxResBase::GetType>(L"GetType", 0xF02),
    Property<&qxResBase::get_name, &qxResBase::put_name>(L"name", 0xF01));
// clang-format on
constexpr qxDispatchMap kMap{&RootDispatchMap, kMembers.data()};

}  // namespace

const qxDispatchMap* QX_CALL ResBaseDispatchMap() { return &kMap; }

}  // namespace qx
