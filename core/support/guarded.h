// The exception barrier.
#pragma once

#include <type_traits>

namespace qx {

// Runs the work, and gives a zero result in place of any exception; in practice that is exhausted
// memory. Our callers are Windows, a script engine and code from other compilers, so every way into
// the library that can allocate goes through here.
template <class Work>
std::invoke_result_t<Work> Guarded(Work&& work) noexcept {
  try {
    return work();
  } catch (...) {
    return std::invoke_result_t<Work>();
  }
}

}  // namespace qx
