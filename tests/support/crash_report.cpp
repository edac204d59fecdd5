#include "tests/support/crash_report.h"

#include <windows.h>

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

LONG CALLBACK OnException(EXCEPTION_POINTERS* info) {
  const DWORD code = info->ExceptionRecord->ExceptionCode;
  const bool is_fault = code == EXCEPTION_ACCESS_VIOLATION || code == EXCEPTION_ILLEGAL_INSTRUCTION ||
                        code == EXCEPTION_INT_DIVIDE_BY_ZERO || code == EXCEPTION_INT_OVERFLOW ||
                        code == EXCEPTION_STACK_OVERFLOW;
  if (!is_fault) return EXCEPTION_CONTINUE_SEARCH;

  std::printf("\nCRASH: exception 0x%08lx\n", code);
  PrintAddress(info->ContextRecord->Eip);
  MEMORY_BASIC_INFORMATION stack{};
  VirtualQuery(&stack, &stack, sizeof stack);
  const void* stack_end = static_cast<char*>(stack.BaseAddress) + stack.RegionSize;
  const auto* frame = reinterpret_cast<const DWORD*>(info->ContextRecord->Ebp);
  for (int depth = 0; depth < 40 && frame >= stack.BaseAddress && frame + 2 <= stack_end; ++depth) {
    PrintAddress(frame[1] - 1);
    frame = reinterpret_cast<const DWORD*>(frame[0]);
  }
  std::fflush(stdout);
  TerminateProcess(GetCurrentProcess(), 3);
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void ReportCrashes() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  AddVectoredExceptionHandler(1, OnException);
}

}  // namespace qxtest
