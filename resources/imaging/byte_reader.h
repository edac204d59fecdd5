#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace qx::imaging {

using Bytes = std::span<const uint8_t>;

// Reads little-endian data from front to back. Reading past the end gives zeros and marks the reader as
// failed for good, so a whole structure can be read first and checked once.
class ByteReader {
 public:
  explicit ByteReader(Bytes bytes) : rest_(bytes) {}

  bool failed() const { return failed_; }
  Bytes rest() const { return rest_; }

  // The next `count` bytes, or none if there are fewer.
  Bytes Take(size_t count) {
    if (count > rest_.size()) {
      failed_ = true;
      rest_ = {};
      return {};
    }
    const Bytes taken = rest_.first(count);
    rest_ = rest_.subspan(count);
    return taken;
  }

  void Skip(size_t count) { Take(count); }
  uint8_t U8() { return static_cast<uint8_t>(Number(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Number(2)); }
  uint32_t U32() { return Number(4); }
  int32_t I32() { return static_cast<int32_t>(Number(4)); }

 private:
  uint32_t Number(size_t size) {
    const Bytes bytes = Take(size);
    uint32_t value = 0;
    for (size_t i = 0; i < bytes.size(); ++i) value |= uint32_t{bytes[i]} << (8 * i);
    return value;
  }

  Bytes rest_;
  bool failed_ = false;
};

}  // namespace qx::imaging
