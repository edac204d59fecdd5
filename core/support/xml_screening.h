#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qx {

inline constexpr int kMaxXmlDepth = 256;

// TinyXML recurses once for each level of nesting, without a limit. This reduces a document to its
// tags, which is all that a skin uses, so that the depth counted here is the depth that the parser will
// see; and gives nothing if that is over kMaxXmlDepth. A malformed document is cut off at the fault; and, as
// TinyXML has it, so is one with anything but white space between its top-level nodes, such as text
// before the root, or the rest of a DOCTYPE whose internal subset holds a '>'.
std::optional<std::string> ScreenXml(std::string_view text);

}  // namespace qx
