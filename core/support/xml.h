// XML trees, with UTF-16 text. A null element has no children and no attributes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qx/types.h"

namespace qx {

// A share in the tree that the element belongs to. For another element of the same tree, use the
// aliasing constructor.
using XmlRef = std::shared_ptr<qxXmlElement>;

// The first top-level element of that name, as far as the text parses. Null if there is none, or if the
// nesting is deep enough to endanger the stack.
XmlRef ParseXml(std::wstring_view text, const wchar_t* root_name);

// A tree of its own, with all the descendants.
XmlRef CopyElement(const qxXmlElement* element);

std::wstring ElementName(const qxXmlElement* element);

// Without a name, of any name.
qxXmlElement* FirstChildElement(const qxXmlElement* parent, const wchar_t* name = nullptr);
qxXmlElement* NextSiblingElement(const qxXmlElement* element, const wchar_t* name = nullptr);

std::optional<std::wstring> FindAttribute(const qxXmlElement* element, const wchar_t* name);

// Adds the attribute if need be.
void SetAttrString(qxXmlElement* element, const wchar_t* name, const wchar_t* text);

}  // namespace qx
