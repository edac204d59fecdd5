// Linked into the checked DLL in place of the ordinary operator new. Each block has pages of its own and
// ends where they do; freeing takes the pages away, and they are not used again until the whole arena has
// been gone through. So an overrun, a use after freeing and a second freeing all fault on the spot.
#include "tests/support/checked_heap.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "core/support/lock.h"

namespace {

constexpr size_t kPage = 4096;
constexpr size_t kPages = 1 << 17;
constexpr size_t kAlignment = 8;

constinit CheckedHeap g_heap;
constinit SRWLOCK g_lock = SRWLOCK_INIT;
constinit char* g_arena = nullptr;
constinit size_t g_next = 0;
// At a live block's first page, the number of its pages. The page after them stays inaccessible.
constinit uint32_t g_length[kPages] = {};

// Returns the first page, or kPages.
size_t FindPages(size_t count) {
  size_t start = g_next;
  bool wrapped = false;
  for (size_t page = start; page <= start + count; ++page) {
    if (start + count >= kPages) {
      if (wrapped) return kPages;
      wrapped = true;
      page = start = 0;
    }
    if (g_length[page]) {
      page += g_length[page];
      start = page + 1;
    }
  }
  g_next = start + count + 1;
  return start;
}

void* Allocate(size_t size) noexcept {
  const qx::ExclusiveLock lock(g_lock);
  if (g_heap.fail_in > 0 && --g_heap.fail_in == 0) return nullptr;
  if (!g_arena)
    g_arena = static_cast<char*>(VirtualAlloc(nullptr, kPages * kPage, MEM_RESERVE, PAGE_NOACCESS));
  if (!g_arena || size > kPages * kPage / 2) return nullptr;

  size = (std::max<size_t>(size, 1) + kAlignment - 1) / kAlignment * kAlignment;
  const size_t count = (size + kPage - 1) / kPage;
  const size_t first = FindPages(count);
  if (first == kPages || !VirtualAlloc(g_arena + first * kPage, count * kPage, MEM_COMMIT, PAGE_READWRITE))
    return nullptr;
  g_length[first] = count;
  ++g_heap.live_blocks;
  // Nothing may count on new memory being zero.
  return std::memset(g_arena + (first + count) * kPage - size, 0xCD, size);
}

void Free(void* block) noexcept {
  if (!block) return;
  const qx::ExclusiveLock lock(g_lock);
  const size_t first = (reinterpret_cast<uintptr_t>(block) - reinterpret_cast<uintptr_t>(g_arena)) / kPage;
  if (first >= kPages || !g_length[first]) __builtin_trap();
  VirtualFree(g_arena + first * kPage, g_length[first] * kPage, MEM_DECOMMIT);
  g_length[first] = 0;
  --g_heap.live_blocks;
}

[[gnu::destructor]] void ReleaseArena() { VirtualFree(g_arena, 0, MEM_RELEASE); }

}  // namespace

extern "C" __declspec(dllexport) CheckedHeap* qxCheckedHeap() { return &g_heap; }

// The array forms call these.
void* operator new(size_t size) {
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete(void* block, size_t) noexcept { Free(block); }
