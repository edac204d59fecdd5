// utf16 INPUT OUTPUT: rewrites UTF-8 text as UTF-16 little-endian with a byte-order mark, the form in
// which a skin stores its configuration and its script. A UTF-8 byte-order mark in the input is
// dropped. Text that is not UTF-8 is refused with the offset of the first bad byte, and then nothing
// is written, so that the build stops rather than pack text that the skin would misread.
//
// Plain standard C++, so that it builds with whatever compiler runs the build.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

// The code point that starts at `at`, which moves past it; nothing if the bytes there are not the
// shortest encoding of a scalar value.
std::optional<char32_t> Decode(const std::string& text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return text[at++];
  const std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
  if (length == 0 || text.size() - at < length) return std::nullopt;
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  char32_t point = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    point = point << 6 | (byte(at + i) & 0x3F);
  }
  if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
  at += length;
  return point;
}

void Put(std::string& out, char32_t unit) {
  out += static_cast<char>(unit & 0xFF);
  out += static_cast<char>(unit >> 8);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: utf16 INPUT OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  if (!in) {
    std::fprintf(stderr, "utf16: cannot read %s\n", argv[1]);
    return 1;
  }

  std::string out;
  Put(out, 0xFEFF);
  std::size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (at < text.size()) {
    const std::size_t start = at;
    const std::optional<char32_t> point = Decode(text, at);
    if (!point) {
      std::fprintf(stderr, "%s: not UTF-8 at byte %zu\n", argv[1], start);
      return 1;
    }
    if (*point < 0x10000) {
      Put(out, *point);
    } else {
      Put(out, 0xD800 + ((*point - 0x10000) >> 10));
      Put(out, 0xDC00 + ((*point - 0x10000) & 0x3FF));
    }
  }

  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  if (!file.write(out.data(), static_cast<std::streamsize>(out.size())) || !file.flush()) {
    std::fprintf(stderr, "utf16: cannot write %s\n", argv[2]);
    file.close();
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
