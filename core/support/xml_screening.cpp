#include "core/support/xml_screening.h"

#include <algorithm>

namespace qx {
namespace {

constexpr size_t kNone = std::string_view::npos;

// What TinyXML takes for the start of an element's name. It would skip a byte-order mark there, and
// those begin with 0xEF.
bool StartsName(unsigned char c) {
  return (c >= 127 && c != 0xEF) || c == '_' || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}

// TinyXML reads a character reference up to the next semicolon, wherever that is, so a bad one could
// swallow quotes and brackets.
bool IsBadReference(std::string_view text) {
  if (!text.starts_with("&#")) return false;
  const size_t end = text.find_first_not_of("0123456789abcdefABCDEFx", 2);
  return end == kNone || text[end] != ';';
}

// Where the tag's closing bracket is, or else its first fault.
size_t FindTagEnd(std::string_view tag) {
  char quote = 0;
  for (size_t i = 1; i < tag.size(); ++i) {
    if (quote) {
      if (IsBadReference(tag.substr(i))) return i;
      if (tag[i] == quote) quote = 0;
    } else if (tag[i] == '"' || tag[i] == '\'') {
      quote = tag[i];
    } else if (tag[i] == '>') {
      return i;
    }
  }
  return tag.size();
}

std::string_view EndOfIgnored(std::string_view markup) {
  if (markup.starts_with("<!--")) return "-->";
  return markup.starts_with("<![CDATA[") ? "]]>" : ">";
}

}  // namespace

std::optional<std::string> ScreenXml(std::string_view text) {
  std::string tags;
  int depth = 0;
  for (size_t start; (start = text.find('<')) != kNone && start + 1 < text.size();) {
    text.remove_prefix(start);
    const bool closes = text[1] == '/';
    if (!(closes ? depth > 0 : StartsName(text[1]))) {
      text.remove_prefix(std::min(text.find(EndOfIgnored(text)), text.size()));
      continue;
    }
    const size_t end = FindTagEnd(text);
    tags += text.substr(0, end);
    if (end == text.size() || text[end] != '>') break;
    tags += '>';
    if (!closes && depth == kMaxXmlDepth) return std::nullopt;
    depth += closes ? -1 : text[end - 1] != '/';
    text.remove_prefix(end);
  }
  return tags;
}

}  // namespace qx
