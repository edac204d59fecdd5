// Name fields, and conversions of text.
#pragma once

#include <string>
#include <string_view>

#include "qx/types.h"

namespace qx {

inline bool IsEmpty(const wchar_t* text) { return !text || !*text; }
inline std::wstring_view View(const wchar_t* text) { return text ? text : L""; }

// Cuts the text to fit, and terminates it. The text may lie in the buffer, which holds at least one
// character.
void CopyText(std::wstring_view text, wchar_t* buffer, size_t capacity);

// For a put: null empties the string, and it stays as it is if memory runs out.
void Assign(std::wstring& string, const wchar_t* text) noexcept;

// A field of up to 127 characters, in the form that AddProperty binds. Null clears it.
class Name {
 public:
  Name() = default;
  explicit Name(const wchar_t* text) { *this = text; }
  Name& operator=(const wchar_t* text) {
    CopyText(View(text), text_, qxNameCapacity);
    return *this;
  }

  const wchar_t* c_str() const { return text_; }
  wchar_t* data() { return text_; }
  bool empty() const { return !*text_; }

 private:
  wchar_t text_[qxNameCapacity] = {};
};

std::string Narrow(std::wstring_view text, UINT code_page);
std::wstring Widen(std::string_view text, UINT code_page);

// Unlike Widen, lets through surrogates that were encoded one by one, as they are when XML spells a
// pair as two character references.
std::wstring DecodeUtf8(std::string_view text);

}  // namespace qx
