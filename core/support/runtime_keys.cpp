// The C++ runtime keeps each thread's exception state under a thread-local storage index, which it takes
// the first time that anything is thrown in a load of the library, and never gives back. A host that loads
// and frees the library, and in which the library once catches exhausted memory, say, at each load, has no
// index left after about a thousand loads, and the runtime then aborts the process. The link routes the
// runtime's registration of such an index through here (--wrap), so that the library can give the index
// back as it is unloaded.
#include <windows.h>

#include <atomic>
#include <cstdlib>

extern "C" {
int __real___mingwthr_key_dtor(DWORD index, void (*destructor)(void*));
int __mingwthr_remove_key_dtor(DWORD index);
int __wrap___mingwthr_key_dtor(DWORD index, void (*destructor)(void*));
}

namespace {

// The runtime registers one; any other would keep its index as before.
constinit std::atomic<bool> g_taken = false;
constinit DWORD g_index = TLS_OUT_OF_INDEXES;
using Destructor = void (*)(void*);
constinit Destructor g_destructor = nullptr;

// The runtime's own runs this for each thread that ends, and for this one at unload, in an order of its
// own; so the value is let go of once, by whichever comes first.
void DestroyValue(void* value) {
  g_destructor(value);
  TlsSetValue(g_index, nullptr);
}

// Other threads that are still running, and have thrown in the library, keep their few bytes.
void GiveKeyBack() {
  if (g_index == TLS_OUT_OF_INDEXES) return;
  __mingwthr_remove_key_dtor(g_index);
  if (void* value = TlsGetValue(g_index)) DestroyValue(value);
  TlsFree(g_index);
}

// The global objects' destructors run at unload in the reverse order of their registration, and a
// destructor may still throw. Registered before every object's, this one runs after them all, where a
// destructor of a priority of its own would run before them.
[[gnu::constructor(101)]] void GiveKeyBackLast() { std::atexit(&GiveKeyBack); }

}  // namespace

int __wrap___mingwthr_key_dtor(DWORD index, void (*destructor)(void*)) {
  if (!destructor || g_taken.exchange(true)) return __real___mingwthr_key_dtor(index, destructor);
  g_index = index;
  g_destructor = destructor;
  return __real___mingwthr_key_dtor(index, &DestroyValue);
}
