// Random pictures, and the comparison of a draw with the slow reference.
#pragma once

#include <random>

#include "tests/imaging/reference.h"

namespace qx::test {

using Random = std::minstd_rand;

// Both ends are included. Unlike the standard distributions, this is the same with every compiler.
inline int Between(Random& random, int low, int high) {
  return low + static_cast<int>((random() >> 4) % static_cast<unsigned>(high - low + 1));
}

// The kinds are all the combinations of depth, key, alpha palette and alpha plane.
constexpr int kPictureKinds = 32;
Picture RandomPicture(Random& random, int kind, int width, int height);

bool Draw(const Picture& picture, const Surface& surface, const DrawCall& call);

enum class Outcome { kDiffers, kUnchanged, kDrawn };

// Draws both ways onto the same noise, in buffers of exactly the size that `shape` has.
Outcome CompareWithReference(const Picture& picture, Surface shape, const DrawCall& call);

}  // namespace qx::test
