/*
 * A vectored exception handler and the timer of a HangWatch both end in HandOver, which lets only
 * the first fault through and wakes a thread that was started beforehand. That thread prints the
 * running test and a walk of the saved frame pointers, then ends the process with status 3.
 * ReportCrashes has to come before a HangWatch can report, as it creates the event and the thread
 * that HandOver needs.
 */
#include "tests/support/crash_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace qxtest {
namespace {

// The report is printed by a thread of its own. A thread that has run out of stack has no room left
// for printf, or for a walk of its frames; all that it can still do is hand its context over and wait
// for the process to end.
struct Fault {
  DWORD code = 0;
  const char* what = nullptr;
  const CONTEXT* context = nullptr;
};
Fault g_fault;
HANDLE g_fault_ready = nullptr;
DWORD g_reporter_id = 0;
LONG g_reporting = 0;

// Prints an offset from the module's base, which stays the same wherever the module is loaded:
// 0x10001234 in a module at 0x10000000 gives +0x1234. For an address in no module the base stays
// null and the name is "?".
void PrintAddress(DWORD address) {
  HMODULE module = nullptr;
  char path[MAX_PATH] = "\\?";
  constexpr DWORD kFlags =
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
  if (GetModuleHandleExA(kFlags, reinterpret_cast<const char*>(address), &module))
    GetModuleFileNameA(module, path, MAX_PATH);
  std::printf("  at %s+0x%lx\n", std::strrchr(path, '\\') + 1, address - reinterpret_cast<DWORD>(module));
}

void PrintCurrentTest() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  if (test) std::printf("  in the test %s.%s\n", test->test_suite_name(), test->name());
}

[[noreturn]] void Report(const Fault& fault) {
  std::printf("\n%s", fault.what);
  if (fault.code) std::printf(": exception 0x%08lx", fault.code);
  std::printf("\n");
  PrintCurrentTest();
  const CONTEXT& context = *fault.context;
  PrintAddress(context.Eip);
  // The walk stays within the region that Esp points into, so a damaged Ebp ends it instead of
  // causing another fault.
  MEMORY_BASIC_INFORMATION stack{};
  VirtualQuery(reinterpret_cast<void*>(context.Esp), &stack, sizeof stack);
  const void* stack_end = static_cast<char*>(stack.BaseAddress) + stack.RegionSize;
  const auto* frame = reinterpret_cast<const DWORD*>(context.Ebp);
  for (int depth = 0; depth < 40 && frame >= stack.BaseAddress && frame + 2 <= stack_end; ++depth) {
    // A return address is just past its call, so one less falls inside the calling line.
    PrintAddress(frame[1] - 1);
    frame = reinterpret_cast<const DWORD*>(frame[0]);
  }
  TerminateProcess(GetCurrentProcess(), 3);
  for (;;) Sleep(INFINITE);
}

DWORD WINAPI Reporter(void*) {
  WaitForSingleObject(g_fault_ready, INFINITE);
  Report(g_fault);
}

// Reports the first fault of the process; any other thread that faults meanwhile waits for the end.
[[noreturn]] void HandOver(const Fault& fault) {
  if (InterlockedExchange(&g_reporting, 1) == 0) {
    // If the reporter itself faults first, nobody is left to wait for the event.
    if (GetCurrentThreadId() == g_reporter_id) Report(fault);
    g_fault = fault;
    SetEvent(g_fault_ready);
  }
  // The thread must not go on: the context that the reporter reads may be on its stack.
  for (;;) Sleep(INFINITE);
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* info) {
  const DWORD code = info->ExceptionRecord->ExceptionCode;
  const char* what = code == EXCEPTION_STACK_OVERFLOW ? "CRASH: stack overflow" : "CRASH";
  const bool is_fault = code == EXCEPTION_ACCESS_VIOLATION || code == EXCEPTION_ILLEGAL_INSTRUCTION ||
                        code == EXCEPTION_INT_DIVIDE_BY_ZERO || code == EXCEPTION_INT_OVERFLOW ||
                        code == EXCEPTION_STACK_OVERFLOW;
  if (is_fault) HandOver({code, what, info->ContextRecord});
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void ReportCrashes() {
  // Unbuffered, as TerminateProcess flushes nothing.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  g_fault_ready = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  CloseHandle(CreateThread(nullptr, 0, Reporter, nullptr, 0, &g_reporter_id));
  AddVectoredExceptionHandler(1, OnException);
}

HangWatch::HangWatch() : thread_(OpenThread(THREAD_ALL_ACCESS, FALSE, GetCurrentThreadId())) {
  CreateTimerQueueTimer(&timer_, nullptr, OnSecond, this, 1000, 1000, WT_EXECUTEINTIMERTHREAD);
}

HangWatch::~HangWatch() {
  // INVALID_HANDLE_VALUE waits for a running OnSecond, which still uses this object and its thread
  // handle.
  DeleteTimerQueueTimer(nullptr, timer_, INVALID_HANDLE_VALUE);
  CloseHandle(thread_);
}

void HangWatch::OnSecond(void* self, BOOLEAN) {
  HangWatch& watch = *static_cast<HangWatch*>(self);
  if (++watch.seconds_ < 60) return;
  static CONTEXT context{};
  context.ContextFlags = CONTEXT_CONTROL;
  // The thread stays suspended, so its frames hold still while they are walked.
  SuspendThread(watch.thread_);
  GetThreadContext(watch.thread_, &context);
  HandOver({0, "HANG", &context});
}

}  // namespace qxtest
