#include "resources/style_base.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Method<&qxStyleBase::GetType>(L"GetType", 0xF00),
    Property<&qxStyleBase::get_left, &qxStyleBase::put_left>(L"left", 0xF01),
    Property<&qxStyleBase::get_top, &qxStyleBase::put_top>(L"top", 0xF02),
    Property<&qxStyleBase::get_right, &qxStyleBase::put_right>(L"right", 0xF03),
    Property<&qxStyleBase::get_bottom, &qxStyleBase::put_bottom>(L"bottom", 0xF04),
    Property<&qxStyleBase::get_width, &qxStyleBase::put_width>(L"width", 0xF05),
    Property<&qxStyleBase::get_height, &qxStyleBase::put_height>(L"height", 0xF06),
    Property<&qxStyleBase::get_state, &qxStyleBase::put_state>(L"state", 0xF07));
// clang-format on
constexpr qxDispatchMap kMap{&RootDispatchMap, kMembers.data()};

}  // namespace

const qxDispatchMap* QX_CALL StyleBaseDispatchMap() { return &kMap; }

}  // namespace qx
