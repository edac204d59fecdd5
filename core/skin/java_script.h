#pragma once

#include <activscp.h>
#include <dispex.h>

#include <string>

#include "core/skin/script_site.h"
#include "core/support/handles.h"

namespace qx {

// A JScript engine that runs one skin's script. It must not be destroyed from inside its own calls, so
// whoever calls it holds a shared_ptr for the time.
class qxJavaScript : Scoped {
 public:
  ~qxJavaScript();

  // Runs the script's global code. After a failure the object is good for nothing but destruction.
  bool Init(const std::wstring& text);
  // Makes the object, and its members, global names.
  bool AddObject(const wchar_t* name, const Published& object);
  // The last argument comes first. False if the script has no such function.
  bool CallFunction(const wchar_t* name, int count, VARIANT* arguments);

 private:
  bool FindCollector();
  DISPID FindGlobal(const wchar_t* name) const;

  qxJScriptSite site_;
  ComPtr<IActiveScript> engine_;
  ComPtr<IActiveScriptParse> parser_;
  ComPtr<IDispatch> globals_;
  ComPtr<IDispatchEx> globals_ex_;
  DISPID collector_ = DISPID_UNKNOWN;
};

}  // namespace qx
