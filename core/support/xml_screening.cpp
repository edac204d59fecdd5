#include "core/support/xml_screening.h"

#include <algorithm>

namespace qx {
namespace {

constexpr size_t kNone = std::string_view::npos;

// TinyXML's white space, in which it also counts the UTF-8 byte-order mark and two other characters.
constexpr std::string_view kSpace = " \t\n\v\f\r";
constexpr std::string_view kSpaceMarks[] = {"\xEF\xBB\xBF", "\xEF\xBF\xBE", "\xEF\xBF\xBF"};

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

bool IsBlank(std::string_view text) {
  while (!text.empty()) {
    const auto mark =
        std::ranges::find_if(kSpaceMarks, [&](std::string_view m) { return text.starts_with(m); });
    if (mark != std::end(kSpaceMarks)) {
      text.remove_prefix(mark->size());
    } else if (kSpace.find(text.front()) != kNone) {
      text.remove_prefix(1);
    } else {
      return false;
    }
  }
  return true;
}

// How much of the text a comment, a CDATA section or any other markup that is not a tag takes up.
size_t LengthOfIgnored(std::string_view markup) {
  const auto span = [&](std::string_view start, std::string_view end) {
    const size_t found = markup.find(end, start.size());
    return found == kNone ? markup.size() : found + end.size();
  };
  if (markup.starts_with("<!--")) return span("<!--", "-->");
  return markup.starts_with("<![CDATA[") ? span("<![CDATA[", "]]>") : span("<", ">");
}

}  // namespace

std::optional<std::string> ScreenXml(std::string_view text) {
  std::string tags;
  int depth = 0;
  for (size_t start; (start = text.find('<')) != kNone && start + 1 < text.size();) {
    // Text inside an element is a node that nothing reads; between the top-level nodes, TinyXML stops.
    if (depth == 0 && !IsBlank(text.substr(0, start))) break;
    text.remove_prefix(start);
    const bool closes = text[1] == '/';
    if (!(closes ? depth > 0 : StartsName(text[1]))) {
      text.remove_prefix(LengthOfIgnored(text));
      continue;
    }
    const size_t end = FindTagEnd(text);
    tags += text.substr(0, end);
    if (end == text.size() || text[end] != '>') break;
    tags += '>';
    if (!closes && depth == kMaxXmlDepth) return std::nullopt;
    depth += closes ? -1 : text[end - 1] != '/';
    text.remove_prefix(end + 1);
  }
  return tags;
}

}  // namespace qx
