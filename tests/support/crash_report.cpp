#include "tests/support/crash_report.h"

#include <cstdio>
#include <cstring>

namespace qxtest {
namespace {

void PrintAddress(DWORD address) {
  HMODULE module = nullptr;
  char path[MAX_PATH] = "\\?";
  constexpr DWORD kFlags =
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
  if (GetModuleHandleExA(kFlags, reinterpret_cast<const char*>(address), &module))
    GetModuleFileNameA(module, path, MAX_PATH);
  std::printf("  at %s+0x%lx\n", std::strrchr(path, '\\') + 1, address - reinterpret_cast<DWORD>(module));
}

void ReportAndExit(const CONTEXT& context) {
  PrintAddress(context.Eip);
  MEMORY_BASIC_INFORMATION stack{};
  VirtualQuery(reinterpret_cast<void*>(context.Esp), &stack, sizeof stack);
  const void* stack_end = static_cast<char*>(stack.BaseAddress) + stack.RegionSize;
  const auto* frame = reinterpret_cast<const DWORD*>(context.Ebp);
  for (int depth = 0; depth < 40 && frame >= stack.BaseAddress && frame + 2 <= stack_end; ++depth) {
    PrintAddress(frame[1] - 1);
    frame = reinterpret_cast<const DWORD*>(frame[0]);
  }
  TerminateProcess(GetCurrentProcess(), 3);
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* info) {
  const DWORD code = info->ExceptionRecord->ExceptionCode;
  const bool is_fault = code == EXCEPTION_ACCESS_VIOLATION || code == EXCEPTION_ILLEGAL_INSTRUCTION ||
                        code == EXCEPTION_INT_DIVIDE_BY_ZERO || code == EXCEPTION_INT_OVERFLOW ||
                        code == EXCEPTION_STACK_OVERFLOW;
  if (is_fault) {
    std::printf("\nCRASH: exception 0x%08lx\n", code);
    ReportAndExit(*info->ContextRecord);
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void ReportCrashes() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  AddVectoredExceptionHandler(1, OnException);
}

HangWatch::HangWatch() : thread_(OpenThread(THREAD_ALL_ACCESS, FALSE, GetCurrentThreadId())) {
  CreateTimerQueueTimer(&timer_, nullptr, OnSecond, this, 1000, 1000, WT_EXECUTEINTIMERTHREAD);
}

HangWatch::~HangWatch() {
  DeleteTimerQueueTimer(nullptr, timer_, INVALID_HANDLE_VALUE);
  CloseHandle(thread_);
}

void HangWatch::OnSecond(void* self, BOOLEAN) {
  HangWatch& watch = *static_cast<HangWatch*>(self);
  if (++watch.seconds_ < 60) return;
  std::puts("\nHANG");
  CONTEXT context{};
  context.ContextFlags = CONTEXT_CONTROL;
  SuspendThread(watch.thread_);
  GetThreadContext(watch.thread_, &context);
  ReportAndExit(context);
}

}  // namespace qxtest
