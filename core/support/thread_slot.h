// A value that each thread has its own of.
#pragma once

#include <windows.h>

#include <cstdint>
#include <type_traits>

#include "core/support/handles.h"

namespace qx {

// Set as the library loads if a slot could not be had. The library then refuses to load at all: what it
// keeps in its slots are bounds, and without them a handler could take the host's stack.
inline constinit bool g_thread_slot_missing = false;

// A slot of the system's thread-local storage, which holds a pointer's bits for every thread and starts at
// zero on each. Nothing is allocated for a thread, so nothing is left over when one ends, and the slot is
// given back as the library unloads; the compiler's thread_local allocates for each thread instead, and its
// runtime keeps an index of its own. Meant for globals, which take their slots as the library loads.
template <class T>
requires(std::is_integral_v<T> || std::is_pointer_v<T>) && (sizeof(T) <= sizeof(void*)) class ThreadSlot
    : Scoped {
 public:
  ThreadSlot() : index_(TlsAlloc()) {
    if (index_ == TLS_OUT_OF_INDEXES) g_thread_slot_missing = true;
  }
  ~ThreadSlot() { TlsFree(index_); }

  T get() const {
    void* value = TlsGetValue(index_);
    if constexpr (std::is_pointer_v<T>) {
      return static_cast<T>(value);
    } else {
      return static_cast<T>(reinterpret_cast<std::intptr_t>(value));
    }
  }
  void set(T value) const {
    if constexpr (std::is_pointer_v<T>) {
      TlsSetValue(index_, const_cast<void*>(static_cast<const void*>(value)));
    } else {
      TlsSetValue(index_, reinterpret_cast<void*>(static_cast<std::intptr_t>(value)));
    }
  }

 private:
  const DWORD index_;
};

}  // namespace qx
