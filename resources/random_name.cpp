#include "resources/random_name.h"

#include <cstdint>
#include <ctime>

namespace qx {

Name MakeRandomName() {
  constexpr std::wstring_view kCharacters = L"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  constexpr int kLength = 100;
  // The C runtime's generator, but not its state: that is the host's.
  uint32_t state = std::time(nullptr);
  Name name;
  for (int i = 0; i < kLength; ++i) {
    state = state * 214013 + 2531011;
    name.data()[i] = kCharacters[(state >> 16 & 0x7FFF) % kCharacters.size()];
  }
  return name;
}

}  // namespace qx
