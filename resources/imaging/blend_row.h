#pragma once

#include <cstdint>

namespace qx::imaging {

// Blends `count` pixels of three bytes, with an alpha byte each, onto `target`. Alpha 0 keeps the target and
// 255 replaces it. Between them the sum is divided by 256, not 255: skins were drawn for that slight
// darkening, so it stays.
void BlendRow(uint8_t* target, const uint8_t* colours, const uint8_t* alphas, int count);

}  // namespace qx::imaging
