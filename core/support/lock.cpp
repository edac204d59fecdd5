#include "core/support/lock.h"

#include <atomic>

namespace qx {
namespace {

constexpr DWORD kSpinCount = 1000;

constinit INIT_ONCE g_made = INIT_ONCE_STATIC_INIT;
constinit CRITICAL_SECTION g_section{};
constinit std::atomic<int> g_users = 0;  // holds, and threads that wait for one
constinit std::atomic<DWORD> g_host_thread = 0;
constinit int g_host_holds = 0;

BOOL CALLBACK Make(INIT_ONCE*, void*, void**) {
  return InitializeCriticalSectionAndSpinCount(&g_section, kSpinCount);
}

void Enter() {
  ++g_users;
  InitOnceExecuteOnce(&g_made, Make, nullptr, nullptr);
  EnterCriticalSection(&g_section);
}

void Leave() {
  LeaveCriticalSection(&g_section);
  --g_users;
}

bool HeldByThisHost() { return g_host_thread == GetCurrentThreadId(); }

}  // namespace

qxAutoLock::qxAutoLock() { Enter(); }
qxAutoLock::~qxAutoLock() { Leave(); }

void LockForHost() {
  Enter();
  g_host_thread = GetCurrentThreadId();
  ++g_host_holds;
}

void UnlockForHost() {
  if (!HeldByThisHost()) return;
  if (--g_host_holds == 0) g_host_thread = 0;
  Leave();
}

void DeleteLock() {
  while (HeldByThisHost()) UnlockForHost();
  BOOL pending = FALSE;
  if (g_users > 0 || !InitOnceBeginInitialize(&g_made, INIT_ONCE_CHECK_ONLY, &pending, nullptr)) return;
  DeleteCriticalSection(&g_section);
  g_made = INIT_ONCE_STATIC_INIT;
}

}  // namespace qx
