#pragma once

#include "core/automation/object.h"
#include "core/support/guarded.h"
#include "core/support/text.h"
#include "qx/resources.h"

namespace qx {

// The script members of every resource.
const qxDispatchMap* QX_CALL ResBaseDispatchMap();

// qxResBase, for any of the five kinds.
template <class Interface>
class Resource : public Object<Interface> {
 public:
  const wchar_t* QX_CALL get_name() final { return name_.c_str(); }
  void QX_CALL put_name(const wchar_t* value) final { name_ = value; }
  qxResType QX_CALL GetType() final { return Interface::kType; }

  int QX_CALL LoadFromXml(const qxXmlElement* element) final {
    if (element) Guarded([&] { Load(element); });
    return 0;
  }

 protected:
  virtual void Load(const qxXmlElement* element) = 0;

 private:
  Name name_;
};

}  // namespace qx
