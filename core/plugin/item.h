#pragma once

#include <optional>
#include <string>

#include "core/automation/lifetime.h"
#include "core/plugin/events.h"
#include "core/plugin/property_group.h"
#include "core/support/placement.h"
#include "core/support/text.h"
#include "core/support/xml_screening.h"
#include "qx/plugin.h"

namespace qx {

class Window;

// A link of the tree. A plug-in of the library's reads null once it has ended. A host may also link a
// plug-in of its own that has no item, whose end the library cannot see: that one is held as given.
using TreeLink = AnyLink<qxPlugin>;

// The half of every plug-in that the library keeps. It owns the other half, and its Lifetime is that of
// both.
class qxItemBase final : public qxCtrlBase, public Lifetime {
 public:
  explicit qxItemBase(qxPlugin& plugin) : Lifetime(&plugin), plugin_(plugin) {}

  // Builds the plug-in, and everything below it, from the element.
  void LoadFromXml(const XmlRef& element);
  // Calls the plug-in's OnCreate and then the script's, once in the plug-in's life.
  void FinishCreation(qxPlugin& window);
  // The element that it was built from, if any.
  qxXmlElement* GetCloneElement() const { return properties_ ? properties_->GetElement() : nullptr; }
  void SetCloneFrom(qxPlugin& source) { clone_from_ = source.get_name(); }
  // The flag alone. A disabled plug-in can lose it, but not gain it.
  void SetFocusFlag(BOOL focus);

  // Ends the item without a word to the plug-in, which it never owned: for one that would not take it.
  void Disown();

  // The library's own plug-ins say so: only they can be asked for their C++ type.
  void MarkBuiltIn() { built_in_ = true; }
  bool built_in() const { return built_in_; }

  HRESULT QX_CALL QueryInterface(REFIID iid, void** object) override;
  ULONG QX_CALL AddRef() override { return AddReference(); }
  ULONG QX_CALL Release() override { return DropReference(); }
  HRESULT QX_CALL GetTypeInfoCount(UINT* count) override;
  HRESULT QX_CALL GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT QX_CALL GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  HRESULT QX_CALL Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                         UINT*) override;
  void QX_CALL Destroy() override { End(); }
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return nullptr; }
  qxCtrlBase* QX_CALL GetItemBase() override { return &plugin_; }
  void QX_CALL SetItemBase(qxCtrlBase*) override {}

  const wchar_t* QX_CALL get_name() override { return name_.c_str(); }
  void QX_CALL put_name(const wchar_t* name) override { name_ = name; }
  const wchar_t* QX_CALL get_style() override { return style_.c_str(); }
  void QX_CALL put_style(const wchar_t* style) override { style_ = style; }
  const wchar_t* QX_CALL get_text() override { return text_.c_str(); }
  void QX_CALL put_text(const wchar_t* text) override { Assign(text_, text); }
  const wchar_t* QX_CALL get_cursor() override { return cursor_.c_str(); }
  void QX_CALL put_cursor(const wchar_t* cursor) override { cursor_ = cursor; }
  BOOL QX_CALL get_visible() override;
  void QX_CALL put_visible(BOOL visible) override;
  BOOL QX_CALL get_focus() override { return focus_; }
  void QX_CALL put_focus(BOOL focus) override;
  BOOL QX_CALL get_disable() override { return disable_; }
  void QX_CALL put_disable(BOOL disable) override { disable_ = disable; }
  HWND QX_CALL get_hwnd() override { return hwnd_; }
  void QX_CALL put_hwnd(HWND hwnd) override { hwnd_ = hwnd; }
  qxStateMask QX_CALL get_state() override;
  void QX_CALL put_state(qxStateMask state) override;
  const wchar_t* QX_CALL GetType() override { return type_.c_str(); }
  void QX_CALL SetType(const wchar_t* type) override { type_ = type; }
  int QX_CALL GetZorder() override { return zorder_; }
  void QX_CALL SetZorder(int zorder, int) override { zorder_ = zorder; }
  void QX_CALL GetRect(RECT* rect) override;
  void QX_CALL SetRect(const RECT* rect) override;
  LPARAM QX_CALL GetUserData() override { return user_data_; }
  void QX_CALL SetUserData(LPARAM data) override { user_data_ = data; }

  void QX_CALL GetPosition(int* left, int* top, int* right, int* bottom, int* horzanchor, int* vertanchor,
                           int* width, int* height) override;
  void QX_CALL SetPosition(int left, int top, int right, int bottom, int horzanchor, int vertanchor,
                           int width, int height) override;
  int QX_CALL get_pos_top() override { return layout_.vertical.start; }
  int QX_CALL get_pos_left() override { return layout_.horizontal.start; }
  int QX_CALL get_pos_right() override { return layout_.horizontal.end; }
  int QX_CALL get_pos_bottom() override { return layout_.vertical.end; }
  int QX_CALL get_pos_horzanchor() override { return layout_.horizontal.anchor; }
  int QX_CALL get_pos_vertanchor() override { return layout_.vertical.anchor; }
  int QX_CALL get_pos_width() override { return layout_.horizontal.size; }
  int QX_CALL get_pos_height() override { return layout_.vertical.size; }
  void QX_CALL put_pos_top(int value) override { layout_.vertical.start = value; }
  void QX_CALL put_pos_left(int value) override { layout_.horizontal.start = value; }
  void QX_CALL put_pos_right(int value) override { layout_.horizontal.end = value; }
  void QX_CALL put_pos_bottom(int value) override { layout_.vertical.end = value; }
  void QX_CALL put_pos_horzanchor(int value) override { layout_.horizontal.anchor = value; }
  void QX_CALL put_pos_vertanchor(int value) override { layout_.vertical.anchor = value; }
  void QX_CALL put_pos_width(int value) override { layout_.horizontal.size = value; }
  void QX_CALL put_pos_height(int value) override { layout_.vertical.size = value; }

  qxPlugin* QX_CALL GetParent() override { return parent_; }
  void QX_CALL SetParent(qxPlugin* parent) override;
  qxPlugin* QX_CALL GetFirstChild() override { return first_child_; }
  void QX_CALL SetFirstChild(qxPlugin* child) override { Relink(first_child_, child, &plugin_); }
  qxPlugin* QX_CALL GetLastChild() override { return last_child_; }
  void QX_CALL SetLastChild(qxPlugin* child) override { Relink(last_child_, child, &plugin_); }
  qxPlugin* QX_CALL GetPreSibling() override { return previous_; }
  void QX_CALL SetPreSibling(qxPlugin* sibling) override { Relink(previous_, sibling, parent_); }
  qxPlugin* QX_CALL GetNextSibling() override { return next_; }
  void QX_CALL SetNextSibling(qxPlugin* sibling) override { Relink(next_, sibling, parent_); }
  int QX_CALL GetChildCount() override;

  BOOL QX_CALL AddProperty(const wchar_t* attribute, qxPropertyType type, void* member) override;
  int QX_CALL GetPropertyCount() override;
  const wchar_t* QX_CALL GetPropertyName(int index) override;
  BOOL QX_CALL SaveProperties() override;

  void QX_CALL Resize(const RECT* parent) override;
  // A Resize places the plug-in and then, in a loop, its children. A splitter among them places its
  // panes itself, and the two leave a pane that the other has placed in the same Resize, as long as
  // placing it again could change nothing: it would be placed against the same frame, nothing else has
  // resized it since, and neither its values nor those of any plug-in below it differ from those that
  // their rectangles were last computed from. Placing it twice would double the work at each split that
  // is nested in a pane.
  //
  // A pass is opened thus by an override that places children before it calls the item's Resize, which
  // then goes on in the same pass (`resize_follows`), and by a splitter whose drag places its parent's
  // children without it.
  class ResizePass {
   public:
    ResizePass(qxItemBase* item, bool resize_follows);
    ResizePass(const ResizePass&) = delete;
    ResizePass& operator=(const ResizePass&) = delete;
    ~ResizePass();

   private:
    qxItemBase* item_;
    const Pin pin_;  // a handler may remove the plug-in while the pass is under way
    unsigned before_ = 0;
    bool before_awaits_item_ = false;
  };
  // For an override that has placed itself from another plug-in, a splitter's bar from its panes: where a
  // handler has changed that one since it was placed, the pass places this one again as well.
  void PlacedFrom(qxPlugin& source);
  BOOL QX_CALL RegisterEvent(qxEventId id, const wchar_t* name, const qxVarType* type1,
                             const qxVarType* type2) override;
  LRESULT QX_CALL FireEvent(qxPlugin* source, qxEventId id, WPARAM value1, LPARAM value2) override;

  qxPlugin* QX_CALL GetPluginByName(const wchar_t* name) override;
  void QX_CALL Redraw() override;
  void QX_CALL AddMessageFilter() override;
  qxPlugin* QX_CALL SetCapture() override;
  void QX_CALL ReleaseCapture() override;
  UINT_PTR QX_CALL SetTimer(UINT_PTR id, UINT milliseconds) override;
  BOOL QX_CALL KillTimer(UINT_PTR id) override;
  qxResBase* QX_CALL GetResObj(const wchar_t* name, qxResType type) override;
  qxPlugin* QX_CALL Clone(qxPlugin* parent, int number) override;

 private:
  ~qxItemBase() override {
    if (owns_plugin_) plugin_.Destroy();
  }
  bool IsA(qxObjectClass wanted) const override;
  void OnEnded() noexcept override;

  void ReadCommonAttributes(const qxXmlElement* element);
  void CreateChildFromXml(const XmlRef& element);
  // Links the target, which then hangs from `target_parent`, unless that would break the tree.
  void Relink(TreeLink& link, qxPlugin* target, qxPlugin* target_parent) const;
  // Once the plug-in has been hung, so that its ancestors count its levels.
  void CountLevelsAbove() const;
  void ShowChildHwnds(bool show);
  // FireEvent's delivery, once the event has been let through where it was raised.
  LRESULT CarryEvent(qxPlugin* source, qxEventId id, WPARAM value1, LPARAM value2);
  friend void PlaceChild(qxPlugin& child, const RECT* parent_rect);
  // Whether a Resize in the pass would place nothing differently.
  bool IsPlaced(unsigned pass, const RECT& frame) const;
  bool HasItsRect() const { return computed_from_ == layout_; }
  // The same of every plug-in below the root.
  static bool HoldPlaces(qxPlugin& root);
  bool HoldsPlace() const { return HasItsRect() && HoldPlaces(plugin_); }
  // Null without one, and once the plug-in has ended.
  Window* window() const;

  qxPlugin& plugin_;
  // What a paint reads of every plug-in comes first, and together, so that it costs few cache lines:
  // filling the buffer pushes the plug-ins out of the cache between paints.
  BOOL visible_ = TRUE, focus_ = FALSE, disable_ = FALSE;
  qxStateMask state_ = qxStateNormal;
  bool created_ = false;
  bool built_in_ = false;
  bool owns_plugin_ = true;
  RECT rect_{};
  TreeLink parent_;
  std::wstring text_;
  Name style_;
  Name type_, name_, cursor_, clone_from_;
  HWND hwnd_ = nullptr;
  int zorder_ = 0;
  LayoutValues layout_;
  LPARAM user_data_ = 0;
  TreeLink first_child_, last_child_, previous_, next_;
  // Of its subtree through the parent links of all that have been hung below it, whether or not the
  // child links still reach them. It does not shrink as they end.
  int levels_ = 1;
  // The Resize under way, if any, and whether an override has opened it and not yet called the item's.
  unsigned pass_ = 0;
  bool pass_awaits_item_ = false;
  // Each computation of the rectangle, by a Resize or SetRect, counts one, and keeps the values that the
  // rectangle was computed from.
  unsigned resizes_ = 0;
  LayoutValues computed_from_;
  // Which of its parent's passes placed it last, against which frame, the count of the Resize that did
  // (any other ends the record), and whether a handler that heard of that placement left it, or
  // something below it, changed.
  struct Placement {
    unsigned pass = 0;
    unsigned resizes = 0;
    RECT frame{};
    bool left_changed = false;
  } placed_;
  std::optional<qxPropertyGroup> properties_;
  EventTable events_;
};

// Null for null, and for a plug-in that was made by calling its factory directly.
inline qxItemBase* ItemOf(qxPlugin* plugin) {
  return plugin ? static_cast<qxItemBase*>(plugin->GetItemBase()) : nullptr;
}

// How deeply placements may nest on one thread. A plug-in's Resize places its children, and a splitter's
// its panes, which may chain without end, each the splitter of the next; past this the stack would run
// out and take the host's process with it. A tree as deep as it may be, with a split nested in every
// second pane, places two levels for each of its own.
inline constexpr int kMaxPlacing = 2 * kMaxXmlDepth;

// Resizes a child of a plug-in whose Resize is under way, against its parent's rectangle if `parent_rect`
// is null, unless that Resize has placed it already and could place it no differently now (see
// ResizePass). Resizes any other plug-in as it is asked; but where placements are nested kMaxPlacing deep
// on the thread, it places nothing, and leaves the plug-in where it is; and nor does any placement after
// that, until the outermost has returned. A pane whose own Resize left it changed, or that was resized
// again meanwhile, is placed again when it is next asked for; inside such a placing again, only kMaxPlacing
// more times in all within the outermost placement.
void PlaceChild(qxPlugin& child, const RECT* parent_rect);

// Also true of null.
inline bool HasEnded(qxPlugin* plugin) {
  const qxItemBase* item = ItemOf(plugin);
  return !item || item->ended();
}

inline RECT RectOf(qxPlugin& plugin) {
  RECT rect{};
  plugin.GetRect(&rect);
  return rect;
}

template <class Plugin>
Link<Plugin> LinkTo(Plugin* plugin) {
  return {plugin, ItemOf(plugin)};
}

class PluginPin : public Pin {
 public:
  explicit PluginPin(qxPlugin* plugin) : Pin(ItemOf(plugin)) {}
};

// The plug-in as one of the library's classes, or null. A type's name proves nothing, as a skin can
// register any factory under it; and a stranger's object has no type information that we could read.
template <class Class>
Class* PluginCast(qxPlugin* plugin) {
  const qxItemBase* item = ItemOf(plugin);
  return item && item->built_in() ? dynamic_cast<Class*>(plugin) : nullptr;
}

// The same, for an address that a native window kept for us, and that anyone may have overwritten.
template <class Class>
Class* PluginAt(void* address) {
  const bool is_plugin = Lifetime::IsLive(static_cast<IDispatch*>(address), qxClassPlugin);
  return is_plugin ? PluginCast<Class>(static_cast<qxPlugin*>(address)) : nullptr;
}

// The same, for the rules that go by the name as well.
template <class Class>
Class* PluginCast(qxPlugin* plugin, std::wstring_view type) {
  return plugin && View(plugin->GetType()) == type ? PluginCast<Class>(plugin) : nullptr;
}

}  // namespace qx
