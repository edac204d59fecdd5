#include "core/support/text.h"

#include <algorithm>
#include <bit>

#include "core/support/guarded.h"

namespace qx {

void CopyText(std::wstring_view text, wchar_t* buffer, size_t capacity) {
  const size_t length = std::min(text.size(), capacity - 1);
  std::wstring::traits_type::move(buffer, text.data(), length);
  buffer[length] = 0;
}

void Assign(std::wstring& string, const wchar_t* text) noexcept {
  Guarded([&] { string = View(text); });
}

std::string Narrow(std::wstring_view text, UINT code_page) {
  const auto convert = [&](char* buffer, int size) {
    return WideCharToMultiByte(code_page, 0, text.data(), text.size(), buffer, size, nullptr, nullptr);
  };
  std::string result(convert(nullptr, 0), 0);
  convert(result.data(), result.size());
  return result;
}

std::wstring Widen(std::string_view text, UINT code_page) {
  std::wstring result(text.size(), 0);
  result.resize(MultiByteToWideChar(code_page, 0, text.data(), text.size(), result.data(), result.size()));
  return result;
}

std::wstring DecodeUtf8(std::string_view text) {
  std::wstring result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = text[i++];
    const int length = std::countl_one(lead);
    char32_t code = lead & (0xFF >> length);
    for (int n = 1; n < length && i < text.size(); ++n) code = code << 6 | (text[i++] & 0x3F);
    if (code > 0x10FFFF) code = 0xFFFD;
    if (code > 0xFFFF) {
      result += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
      code = 0xDC00 + (code & 0x3FF);
    }
    result += static_cast<wchar_t>(code);
  }
  return result;
}

}  // namespace qx
