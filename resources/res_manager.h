#pragma once

#include <array>
#include <map>
#include <string>

#include "core/automation/object.h"
#include "qx/resources.h"

namespace qx {

class ResManager final : public Object<qxResManager>, private Owner {
 public:
  // Passes over whatever cannot be loaded.
  void LoadTheme(const qxXmlElement* theme);

  const qxDispatchMap* QX_CALL GetDispatchMap() override;
  BOOL QX_CALL qxAddResObj(qxResBase* resource) override;
  BOOL QX_CALL qxDeleteResObj(const wchar_t* name, qxResType type) override;
  qxResBase* QX_CALL qxGetResObj(const wchar_t* name, qxResType type) override;
  qxResBase* QX_CALL qxCreateResObj(const wchar_t* name, qxResType type) override;
  qxStyleBase* QX_CALL qxCreateStyle(qxStyleType type) override;
  int QX_CALL qxGetResObjCount(qxResType type) override;
  qxResBase* QX_CALL qxGetResObjByIndex(int index, qxResType type) override;

 private:
  struct Entry {
    qxResBase* resource;
    Lifetime* lifetime;
  };
  using Names = std::map<std::wstring, Entry, std::less<>>;

  void OnEnded() noexcept override;
  void Forget(Lifetime& resource) noexcept override;

  void LoadResGroup(const qxXmlElement* group, qxResType type);
  // Null for a number that is no type.
  Names* NamesOf(qxResType type);

  std::array<Names, qxResStyleGroup> types_;
};

}  // namespace qx
