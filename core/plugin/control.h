#pragma once

#include "core/plugin/canvas.h"
#include "core/plugin/item.h"
#include "core/support/guarded.h"

namespace qx {

// The base of the library's own plug-ins.
//
// Raise, Show, Redraw, Resize, put_visible and most calls of other plug-ins can end this one, or any
// other. So an operation that goes on after such a call starts with a PluginPin, and keeps other
// plug-ins in Links. An ended plug-in's own operations are harmless: it raises nothing, paints nothing,
// and has no relatives.
template <class Interface>
class Control : public Interface {
 public:
  void QX_CALL Destroy() final {
    qxItemBase* item = ItemOf(this);
    if (!item) OnEnded();
    // A host that ends us directly gets what it meant. The item calls again when the time has come.
    if (item && !item->freeing()) return item->Destroy();
    delete this;
  }

  void QX_CALL SetItemBase(qxCtrlBase* item) final {
    Interface::SetItemBase(item);
    qxItemBase* own = ItemOf(this);
    if (item) own->MarkBuiltIn();
    if (!item && own && own->ended()) OnEnded();
  }

  int QX_CALL LoadAttributes() override { return 0; }
  int QX_CALL OnCreate() override { return 0; }

  int QX_CALL DrawObject(HDC dc, const RECT* area, BYTE* bits) final {
    const PluginPin pin(this);
    if (area && !ended()) Guarded([&] { Draw(Canvas{dc, *area, bits}); });
    return 0;
  }

 protected:
  Control() = default;
  virtual ~Control() = default;

  // The moment of ending, when native windows must go. A script may delay the destructor for ever.
  virtual void OnEnded() noexcept {}
  // By default the plug-in's style group, for its state and with its text.
  virtual void Draw(const Canvas& canvas) {
    canvas.DrawStyle(this->get_style(), rect(), this->get_state(), this->get_text());
  }

  bool ended() {
    const qxItemBase* item = ItemOf(this);
    return item && item->ended();
  }
  RECT rect() { return RectOf(*this); }

  // Returns what an input handler does.
  int Show(qxStateMask state) {
    this->put_state(state);
    this->Redraw();
    return 0;
  }
  void Raise(qxEventId id, WPARAM value1 = 0, LPARAM value2 = 0) {
    this->FireEvent(this, id, value1, value2);
  }

  // For LoadAttributes.
  void Bind(const wchar_t* name, int& member) { this->AddProperty(name, qxPropInt, &member); }
  void Bind(const wchar_t* name, LONG& member) { this->AddProperty(name, qxPropInt, &member); }
  void Bind(const wchar_t* name, float& member) { this->AddProperty(name, qxPropFloat, &member); }
  void Bind(const wchar_t* name, COLORREF& member) { this->AddProperty(name, qxPropColor, &member); }
  void Bind(const wchar_t* name, Name& member, qxPropertyType type) {
    this->AddProperty(name, type, member.data());
  }
  void BindFlag(const wchar_t* name, BOOL& member) { this->AddProperty(name, qxPropBool, &member); }

  template <qxVarType kType1 = qxVarNone, qxVarType kType2 = qxVarNone>
  void DeclareEvent(qxEventId id, const wchar_t* name) {
    this->RegisterEvent(id, name, &kTypeCode<kType1>, &kTypeCode<kType2>);
  }
};

// The qxPluginFactory's way to make a control, which frees itself in Destroy.
template <class Class>
qxPlugin* MakeControl() {
  return new Class;
}

}  // namespace qx
