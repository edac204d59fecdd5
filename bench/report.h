// Timing two pieces of work against each other.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace qx {

using Work = std::function<void()>;

inline double Microseconds(const Work& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> times) {
  std::ranges::sort(times);
  return times[times.size() / 2];
}

// The two take turns, so that a busy machine slows both alike. Without a target the ratio is only shown.
inline void Report(const char* name, const Work& ours, const char* yardstick, const Work& theirs,
                   std::optional<double> target, int rounds = 301) {
  std::vector<double> our_times, their_times;
  for (int round = 0; round < rounds; ++round) {
    our_times.push_back(Microseconds(ours));
    their_times.push_back(Microseconds(theirs));
  }
  const double ratio = Median(our_times) / Median(their_times);
  std::printf("%-30s %9.1f us  %-15s %9.1f us  ratio %6.3f  ", name, Median(our_times), yardstick,
              Median(their_times), ratio);
  if (target) {
    std::printf("target %5.2f  %s\n", *target, ratio <= *target ? "met" : "MISSED");
  } else {
    std::printf("no target\n");
  }
}

}  // namespace qx
