#include "core/support/xml_attributes.h"

#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <utility>

namespace qx {
namespace {

constexpr wchar_t kColorFormat[] = L"RGB(%d,%d,%d)";

constexpr std::pair<const wchar_t*, qxStateMask> kStateNames[] = {
    {L"normal", qxStateNormal},
    {L"over", qxStateOver},
    {L"press", qxStatePress},
    {L"disable", qxStateDisable},
    {L"focus", qxStateFocus},
    {L"normalall", qxStateNormalAll},
    {L"checked", qxStateChecked},
    {L"checkedover", qxStateCheckedOver},
    {L"checkedpress", qxStateCheckedPress},
    {L"checkeddisable", qxStateCheckedDisable},
    {L"checkedfocus", qxStateCheckedFocus},
    {L"checkedall", qxStateCheckedAll},
    {L"all", qxStateAll},
};

void SetFormatted(qxXmlElement* element, const wchar_t* name, const wchar_t* format, auto... values) {
  wchar_t text[320] = {};  // the largest double has 309 digits before its point
  _snwprintf(text, std::size(text) - 1, format, values...);
  SetAttrString(element, name, text);
}

}  // namespace

std::wstring GetAttrString(const qxXmlElement* element, const wchar_t* name) {
  return FindAttribute(element, name).value_or(std::wstring());
}

size_t GetAttrBuffer(const qxXmlElement* element, const wchar_t* name, wchar_t* buffer, size_t capacity) {
  const std::optional<std::wstring> text = FindAttribute(element, name);
  if (!text || !buffer || capacity == 0) return 0;
  CopyText(*text, buffer, capacity);
  return text->size();
}

int GetAttrInt(const qxXmlElement* element, const wchar_t* name) {
  return _wtoi(GetAttrString(element, name).c_str());
}

float GetAttrFloat(const qxXmlElement* element, const wchar_t* name) {
  return static_cast<float>(GetAttrDouble(element, name));
}

double GetAttrDouble(const qxXmlElement* element, const wchar_t* name) {
  return std::wcstod(GetAttrString(element, name).c_str(), nullptr);
}

COLORREF GetAttrColor(const qxXmlElement* element, const wchar_t* name, int missing) {
  if (!element) return 0;
  int red = missing, green = missing, blue = missing;
  std::swscanf(GetAttrString(element, name).c_str(), kColorFormat, &red, &green, &blue);
  return RGB(red, green, blue);
}

void GetAttrBool(const qxXmlElement* element, const wchar_t* name, BOOL& value) {
  const std::wstring text = GetAttrString(element, name);
  if (_wcsicmp(text.c_str(), L"true") == 0) value = TRUE;
  if (_wcsicmp(text.c_str(), L"false") == 0) value = FALSE;
}

qxStateMask GetAttrState(const qxXmlElement* element, const wchar_t* name) {
  const std::wstring text = GetAttrString(element, name);
  for (const auto& [state_name, state] : kStateNames) {
    if (_wcsicmp(text.c_str(), state_name) == 0) return state;
  }
  return qxStateNormal;
}

void SetAttrInt(qxXmlElement* element, const wchar_t* name, int value) {
  SetFormatted(element, name, L"%d", value);
}

void SetAttrFloat(qxXmlElement* element, const wchar_t* name, float value) {
  SetAttrDouble(element, name, value);
}

void SetAttrDouble(qxXmlElement* element, const wchar_t* name, double value) {
  SetFormatted(element, name, L"%f", value);
}

void SetAttrColor(qxXmlElement* element, const wchar_t* name, COLORREF value) {
  SetFormatted(element, name, kColorFormat, GetRValue(value), GetGValue(value), GetBValue(value));
}

void SetAttrBool(qxXmlElement* element, const wchar_t* name, BOOL value) {
  SetAttrString(element, name, value ? L"true" : L"false");
}

}  // namespace qx
