#pragma once

#include <string>
#include <vector>

#include "core/support/xml.h"

namespace qx {

// A plug-in's element, and the members of the plug-in that are bound to its attributes.
class qxPropertyGroup {
 public:
  explicit qxPropertyGroup(XmlRef element) : element_(std::move(element)) {}

  bool AddProperty(const wchar_t* name, qxPropertyType type, void* member);
  // A member whose attribute is absent or empty keeps its value.
  void Load() const;
  void Save() const;

  int GetPropertyCount() const { return properties_.size(); }
  const wchar_t* GetPropertyName(int index) const;
  qxXmlElement* GetElement() const { return element_.get(); }

 private:
  struct qxPropertyInfo {
    std::wstring name;
    qxPropertyType type;  // every kind of text is qxPropText here
    void* member;

    template <class T>
    T& As() const {
      return *static_cast<T*>(member);
    }
  };

  void Load(const qxPropertyInfo& property) const;
  void Save(const qxPropertyInfo& property) const;

  XmlRef element_;
  std::vector<qxPropertyInfo> properties_;
};

}  // namespace qx
