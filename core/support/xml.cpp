#include "core/support/xml.h"

#include <tinyxml.h>

#include "core/support/text.h"
#include "core/support/xml_screening.h"

namespace qx {
namespace {

TiXmlElement* Unwrap(const qxXmlElement* element) {
  return reinterpret_cast<TiXmlElement*>(const_cast<qxXmlElement*>(element));
}

qxXmlElement* Wrap(TiXmlElement* element) { return reinterpret_cast<qxXmlElement*>(element); }

std::string Utf8(std::wstring_view text) { return Narrow(text, CP_UTF8); }

// TinyXML's own copying loses what it has made so far if memory runs out.
void CopyContent(const TiXmlElement& from, TiXmlElement& to) {
  for (auto* attribute = from.FirstAttribute(); attribute; attribute = attribute->Next()) {
    to.SetAttribute(attribute->Name(), attribute->Value());
  }
  for (auto* child = from.FirstChildElement(); child; child = child->NextSiblingElement()) {
    CopyContent(*child, *to.InsertEndChild(TiXmlElement(""))->ToElement());
    to.LastChild()->SetValue(child->Value());
  }
}

}  // namespace

XmlRef ParseXml(std::wstring_view text, const wchar_t* root_name) {
  const std::optional<std::string> screened = ScreenXml(Utf8(text));
  if (!screened) return nullptr;
  const auto document = std::make_shared<TiXmlDocument>();
  document->SetTabSize(0);  // no line numbers: errors are not reported
  document->Parse(screened->c_str(), nullptr, TIXML_ENCODING_UTF8);
  TiXmlElement* root = document->FirstChildElement(Utf8(root_name).c_str());
  return root ? XmlRef(document, Wrap(root)) : nullptr;
}

XmlRef CopyElement(const qxXmlElement* element) {
  const auto copy = std::make_shared<TiXmlElement>(Unwrap(element)->Value());
  CopyContent(*Unwrap(element), *copy);
  return XmlRef(copy, Wrap(copy.get()));
}

std::wstring ElementName(const qxXmlElement* element) { return DecodeUtf8(Unwrap(element)->Value()); }

qxXmlElement* FirstChildElement(const qxXmlElement* parent, const wchar_t* name) {
  if (!parent) return nullptr;
  return Wrap(name ? Unwrap(parent)->FirstChildElement(Utf8(name).c_str())
                   : Unwrap(parent)->FirstChildElement());
}

qxXmlElement* NextSiblingElement(const qxXmlElement* element, const wchar_t* name) {
  return Wrap(name ? Unwrap(element)->NextSiblingElement(Utf8(name).c_str())
                   : Unwrap(element)->NextSiblingElement());
}

std::optional<std::wstring> FindAttribute(const qxXmlElement* element, const wchar_t* name) {
  const char* text = element ? Unwrap(element)->Attribute(Utf8(name).c_str()) : nullptr;
  if (!text) return std::nullopt;
  return DecodeUtf8(text);
}

void SetAttrString(qxXmlElement* element, const wchar_t* name, const wchar_t* text) {
  if (element && !IsEmpty(name)) Unwrap(element)->SetAttribute(Utf8(name).c_str(), Utf8(View(text)).c_str());
}

}  // namespace qx
