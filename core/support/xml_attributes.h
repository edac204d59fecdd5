// Typed readers and writers of XML attributes.
#pragma once

#include <string>

#include "core/support/text.h"
#include "core/support/xml.h"

namespace qx {

// Absent: empty.
std::wstring GetAttrString(const qxXmlElement* element, const wchar_t* name);
// Cuts the text to fit, and returns its full length. Absent, or with no room: 0, and the buffer stays as
// it is.
size_t GetAttrBuffer(const qxXmlElement* element, const wchar_t* name, wchar_t* buffer, size_t capacity);
inline void GetAttrName(const qxXmlElement* element, const wchar_t* name, Name& field) {
  GetAttrBuffer(element, name, field.data(), qxNameCapacity);
}
// The leading number. Absent, or without one: 0.
int GetAttrInt(const qxXmlElement* element, const wchar_t* name);
float GetAttrFloat(const qxXmlElement* element, const wchar_t* name);
double GetAttrDouble(const qxXmlElement* element, const wchar_t* name);
// "RGB(1,2,3)". A component that is not there takes the value `missing`.
COLORREF GetAttrColor(const qxXmlElement* element, const wchar_t* name, int missing = 255);
// "true" or "false" in any case. Otherwise the value stays as it is.
void GetAttrBool(const qxXmlElement* element, const wchar_t* name, BOOL& value);
// A state's name in any case. Otherwise normal.
qxStateMask GetAttrState(const qxXmlElement* element, const wchar_t* name);

void SetAttrInt(qxXmlElement* element, const wchar_t* name, int value);
void SetAttrFloat(qxXmlElement* element, const wchar_t* name, float value);
void SetAttrDouble(qxXmlElement* element, const wchar_t* name, double value);
void SetAttrColor(qxXmlElement* element, const wchar_t* name, COLORREF value);
void SetAttrBool(qxXmlElement* element, const wchar_t* name, BOOL value);

}  // namespace qx
