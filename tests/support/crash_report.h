#pragma once

#include <windows.h>

#include <atomic>

namespace qxtest {

// Makes any fault end the process with a list of return addresses, even inside a window procedure, where
// the system might swallow it. scripts/symbolize turns the list into source lines.
void ReportCrashes();

// Gives the same report for the calling thread if it goes a minute without a Reset.
class HangWatch {
 public:
  HangWatch();
  ~HangWatch();
  void Reset() { seconds_ = 0; }

 private:
  static void CALLBACK OnSecond(void* self, BOOLEAN);

  HANDLE thread_;
  HANDLE timer_ = nullptr;
  std::atomic<int> seconds_ = 0;
};

}  // namespace qxtest
