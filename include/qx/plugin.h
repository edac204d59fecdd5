// The base class of every control. It is whole in this header: a plug-in library links nothing.
#pragma once

#include "qx/ctrl_base.h"
#include "qx/resources.h"

// The script members that every plug-in has. A plug-in's own qxDispatchMap names this as its base.
inline const qxDispatchMap* QX_CALL qxPluginDispatchMap();

// A plug-in library's export: makes a plug-in of the type, without an item, or leaves null. A new one
// each time: one that the library has had before, or one whose SetItemBase does not pass the item on
// to qxPlugin's, counts as none, and the library leaves it alone.
using qxPluginFactory = BOOL(QX_CALL*)(const wchar_t* type, qxPlugin** plugin);

// A concrete plug-in supplies Destroy (`delete this`), LoadAttributes, OnCreate and DrawObject, and
// overrides whatever else it needs. No exception may leave an override.
class qxPlugin : public qxCtrlBase {
 public:
  // The edges of the rectangle. A put moves that one edge, and resizes nothing.
  virtual int QX_CALL get_left() { return Edges().left; }
  virtual void QX_CALL put_left(int value) { MoveEdge(&RECT::left, value); }
  virtual int QX_CALL get_top() { return Edges().top; }
  virtual void QX_CALL put_top(int value) { MoveEdge(&RECT::top, value); }
  virtual int QX_CALL get_right() { return Edges().right; }
  virtual void QX_CALL put_right(int value) { MoveEdge(&RECT::right, value); }
  virtual int QX_CALL get_bottom() { return Edges().bottom; }
  virtual void QX_CALL put_bottom(int value) { MoveEdge(&RECT::bottom, value); }
  virtual int QX_CALL get_width() { return Wrap(0u + Edges().right - Edges().left); }
  virtual void QX_CALL put_width(int value) { MoveEdge(&RECT::right, Wrap(0u + Edges().left + value)); }
  virtual int QX_CALL get_height() { return Wrap(0u + Edges().bottom - Edges().top); }
  virtual void QX_CALL put_height(int value) { MoveEdge(&RECT::bottom, Wrap(0u + Edges().top + value)); }

  // Sees two kinds of traffic. With `source` this plug-in: a message of the native window, after
  // AddMessageFilter; clearing *proceed ends the message with the result. With any other source: an
  // event raised below this plug-in, which cannot be stopped.
  virtual LRESULT QX_CALL FilterMessage(qxPlugin* /*source*/, HWND, UINT /*message*/, WPARAM, LPARAM,
                                        BOOL* /*proceed*/) {
    return 0;
  }

  // Input. Results are ignored. Points are in the window's client coordinates, the wheel's in the
  // screen's; under an edit control they are relative to that control, and may be null.
  virtual int QX_CALL OnMouseIn(POINT*) { return 0; }
  virtual int QX_CALL OnMouseLeave(POINT*) { return 0; }
  virtual int QX_CALL OnMouseLDown(POINT*) { return 0; }
  virtual int QX_CALL OnMouseLUp(POINT*) { return 0; }
  virtual int QX_CALL OnMouseRDown(POINT*) { return 0; }
  virtual int QX_CALL OnMouseRUp(POINT*) { return 0; }
  virtual int QX_CALL OnMouseHover(POINT*) { return 0; }
  virtual int QX_CALL OnMouseMove(POINT*) { return 0; }
  virtual int QX_CALL OnMouseDbClick(POINT*) { return 0; }
  virtual int QX_CALL OnMouseWheel(int /*keys*/, int /*delta*/, POINT*) { return 0; }
  virtual int QX_CALL OnCaptureChanged(qxPlugin* /*next*/) { return 0; }
  virtual int QX_CALL OnKillFocus() { return 0; }
  virtual int QX_CALL OnSetFocus() { return 0; }
  virtual int QX_CALL OnKeyDown(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) { return 0; }
  virtual int QX_CALL OnKeyUp(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) { return 0; }
  virtual int QX_CALL OnTimer(UINT_PTR /*id*/) { return 0; }
  // For hosts to call; the library never does.
  virtual int QX_CALL OnShowControl(BOOL /*show*/) { return 0; }

  // Call AddProperty and RegisterEvent here. The values are read afterwards.
  virtual int QX_CALL LoadAttributes() = 0;
  // The window's whole tree exists now: attributes have their values, and other plug-ins can be found.
  virtual int QX_CALL OnCreate() = 0;
  // Draws the plug-in, but not its children, into a 24-bit bottom-up DIB section that covers `area` of
  // the window: draw at GetRect moved by minus that area's top-left corner.
  virtual int QX_CALL DrawObject(HDC dc, const RECT* area, BYTE* bits) = 0;

  const qxDispatchMap* QX_CALL GetDispatchMap() override { return qxPluginDispatchMap(); }
  qxCtrlBase* QX_CALL GetItemBase() override { return item_; }
  void QX_CALL SetItemBase(qxCtrlBase* item) override {
    if (!item_) item_ = item;
  }

  // The rest goes to the item.
  HRESULT QX_CALL QueryInterface(REFIID iid, void** object) override {
    if (item_) return item_->QueryInterface(iid, object);
    if (object) *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG QX_CALL AddRef() override { return Forward(&qxCtrlBase::AddRef); }
  ULONG QX_CALL Release() override { return Forward(&qxCtrlBase::Release); }
  HRESULT QX_CALL GetTypeInfoCount(UINT* count) override {
    return Forward(&qxCtrlBase::GetTypeInfoCount, count);
  }
  HRESULT QX_CALL GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return Forward(&qxCtrlBase::GetTypeInfo, index, locale, info);
  }
  HRESULT QX_CALL GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
    return Forward(&qxCtrlBase::GetIDsOfNames, iid, names, count, locale, ids);
  }
  HRESULT QX_CALL Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* exception, UINT* bad_argument) override {
    return Forward(&qxCtrlBase::Invoke, id, iid, locale, flags, params, result, exception, bad_argument);
  }
  const wchar_t* QX_CALL get_name() override { return Forward(&qxCtrlBase::get_name); }
  void QX_CALL put_name(const wchar_t* name) override { Forward(&qxCtrlBase::put_name, name); }
  const wchar_t* QX_CALL get_style() override { return Forward(&qxCtrlBase::get_style); }
  void QX_CALL put_style(const wchar_t* style) override { Forward(&qxCtrlBase::put_style, style); }
  const wchar_t* QX_CALL get_text() override { return Forward(&qxCtrlBase::get_text); }
  void QX_CALL put_text(const wchar_t* text) override { Forward(&qxCtrlBase::put_text, text); }
  const wchar_t* QX_CALL get_cursor() override { return Forward(&qxCtrlBase::get_cursor); }
  void QX_CALL put_cursor(const wchar_t* cursor) override { Forward(&qxCtrlBase::put_cursor, cursor); }
  BOOL QX_CALL get_visible() override { return Forward(&qxCtrlBase::get_visible); }
  void QX_CALL put_visible(BOOL visible) override { Forward(&qxCtrlBase::put_visible, visible); }
  BOOL QX_CALL get_focus() override { return Forward(&qxCtrlBase::get_focus); }
  void QX_CALL put_focus(BOOL focus) override { Forward(&qxCtrlBase::put_focus, focus); }
  BOOL QX_CALL get_disable() override { return Forward(&qxCtrlBase::get_disable); }
  void QX_CALL put_disable(BOOL disable) override { Forward(&qxCtrlBase::put_disable, disable); }
  HWND QX_CALL get_hwnd() override { return Forward(&qxCtrlBase::get_hwnd); }
  void QX_CALL put_hwnd(HWND hwnd) override { Forward(&qxCtrlBase::put_hwnd, hwnd); }
  qxStateMask QX_CALL get_state() override { return item_ ? item_->get_state() : qxStateNormal; }
  void QX_CALL put_state(qxStateMask state) override { Forward(&qxCtrlBase::put_state, state); }
  const wchar_t* QX_CALL GetType() override { return Forward(&qxCtrlBase::GetType); }
  void QX_CALL SetType(const wchar_t* type) override { Forward(&qxCtrlBase::SetType, type); }
  int QX_CALL GetZorder() override { return Forward(&qxCtrlBase::GetZorder); }
  void QX_CALL SetZorder(int zorder, int unused) override { Forward(&qxCtrlBase::SetZorder, zorder, unused); }
  void QX_CALL GetRect(RECT* rect) override { Forward(&qxCtrlBase::GetRect, rect); }
  void QX_CALL SetRect(const RECT* rect) override { Forward(&qxCtrlBase::SetRect, rect); }
  LPARAM QX_CALL GetUserData() override { return Forward(&qxCtrlBase::GetUserData); }
  void QX_CALL SetUserData(LPARAM data) override { Forward(&qxCtrlBase::SetUserData, data); }
  void QX_CALL GetPosition(int* left, int* top, int* right, int* bottom, int* horzanchor, int* vertanchor,
                           int* width, int* height) override {
    Forward(&qxCtrlBase::GetPosition, left, top, right, bottom, horzanchor, vertanchor, width, height);
  }
  void QX_CALL SetPosition(int left, int top, int right, int bottom, int horzanchor, int vertanchor,
                           int width, int height) override {
    Forward(&qxCtrlBase::SetPosition, left, top, right, bottom, horzanchor, vertanchor, width, height);
  }
  int QX_CALL get_pos_top() override { return Forward(&qxCtrlBase::get_pos_top); }
  int QX_CALL get_pos_left() override { return Forward(&qxCtrlBase::get_pos_left); }
  int QX_CALL get_pos_right() override { return Forward(&qxCtrlBase::get_pos_right); }
  int QX_CALL get_pos_bottom() override { return Forward(&qxCtrlBase::get_pos_bottom); }
  int QX_CALL get_pos_horzanchor() override { return Forward(&qxCtrlBase::get_pos_horzanchor); }
  int QX_CALL get_pos_vertanchor() override { return Forward(&qxCtrlBase::get_pos_vertanchor); }
  int QX_CALL get_pos_width() override { return Forward(&qxCtrlBase::get_pos_width); }
  int QX_CALL get_pos_height() override { return Forward(&qxCtrlBase::get_pos_height); }
  void QX_CALL put_pos_top(int value) override { Forward(&qxCtrlBase::put_pos_top, value); }
  void QX_CALL put_pos_left(int value) override { Forward(&qxCtrlBase::put_pos_left, value); }
  void QX_CALL put_pos_right(int value) override { Forward(&qxCtrlBase::put_pos_right, value); }
  void QX_CALL put_pos_bottom(int value) override { Forward(&qxCtrlBase::put_pos_bottom, value); }
  void QX_CALL put_pos_horzanchor(int value) override { Forward(&qxCtrlBase::put_pos_horzanchor, value); }
  void QX_CALL put_pos_vertanchor(int value) override { Forward(&qxCtrlBase::put_pos_vertanchor, value); }
  void QX_CALL put_pos_width(int value) override { Forward(&qxCtrlBase::put_pos_width, value); }
  void QX_CALL put_pos_height(int value) override { Forward(&qxCtrlBase::put_pos_height, value); }
  qxPlugin* QX_CALL GetParent() override { return Forward(&qxCtrlBase::GetParent); }
  void QX_CALL SetParent(qxPlugin* parent) override { Forward(&qxCtrlBase::SetParent, parent); }
  qxPlugin* QX_CALL GetFirstChild() override { return Forward(&qxCtrlBase::GetFirstChild); }
  void QX_CALL SetFirstChild(qxPlugin* child) override { Forward(&qxCtrlBase::SetFirstChild, child); }
  qxPlugin* QX_CALL GetLastChild() override { return Forward(&qxCtrlBase::GetLastChild); }
  void QX_CALL SetLastChild(qxPlugin* child) override { Forward(&qxCtrlBase::SetLastChild, child); }
  qxPlugin* QX_CALL GetPreSibling() override { return Forward(&qxCtrlBase::GetPreSibling); }
  void QX_CALL SetPreSibling(qxPlugin* sibling) override { Forward(&qxCtrlBase::SetPreSibling, sibling); }
  qxPlugin* QX_CALL GetNextSibling() override { return Forward(&qxCtrlBase::GetNextSibling); }
  void QX_CALL SetNextSibling(qxPlugin* sibling) override { Forward(&qxCtrlBase::SetNextSibling, sibling); }
  int QX_CALL GetPropertyCount() override { return Forward(&qxCtrlBase::GetPropertyCount); }
  const wchar_t* QX_CALL GetPropertyName(int index) override {
    return Forward(&qxCtrlBase::GetPropertyName, index);
  }
  BOOL QX_CALL SaveProperties() override { return Forward(&qxCtrlBase::SaveProperties); }
  int QX_CALL GetChildCount() override { return Forward(&qxCtrlBase::GetChildCount); }
  qxPlugin* QX_CALL GetPluginByName(const wchar_t* name) override {
    return Forward(&qxCtrlBase::GetPluginByName, name);
  }
  void QX_CALL Redraw() override { Forward(&qxCtrlBase::Redraw); }
  void QX_CALL AddMessageFilter() override { Forward(&qxCtrlBase::AddMessageFilter); }
  BOOL QX_CALL AddProperty(const wchar_t* attribute, qxPropertyType type, void* member) override {
    return Forward(&qxCtrlBase::AddProperty, attribute, type, member);
  }
  void QX_CALL Resize(const RECT* parent) override { Forward(&qxCtrlBase::Resize, parent); }
  qxResBase* QX_CALL GetResObj(const wchar_t* name, qxResType type) override {
    return Forward(&qxCtrlBase::GetResObj, name, type);
  }
  BOOL QX_CALL RegisterEvent(qxEventId id, const wchar_t* name, const qxVarType* type1,
                             const qxVarType* type2) override {
    return Forward(&qxCtrlBase::RegisterEvent, id, name, type1, type2);
  }
  LRESULT QX_CALL FireEvent(qxPlugin* source, qxEventId id, WPARAM value1, LPARAM value2) override {
    return Forward(&qxCtrlBase::FireEvent, source, id, value1, value2);
  }
  qxPlugin* QX_CALL Clone(qxPlugin* parent, int number) override {
    return Forward(&qxCtrlBase::Clone, parent, number);
  }
  qxPlugin* QX_CALL SetCapture() override { return Forward(&qxCtrlBase::SetCapture); }
  void QX_CALL ReleaseCapture() override { Forward(&qxCtrlBase::ReleaseCapture); }
  UINT_PTR QX_CALL SetTimer(UINT_PTR id, UINT milliseconds) override {
    return Forward(&qxCtrlBase::SetTimer, id, milliseconds);
  }
  BOOL QX_CALL KillTimer(UINT_PTR id) override { return Forward(&qxCtrlBase::KillTimer, id); }

 protected:
  qxPlugin() = default;
  qxPlugin(const qxPlugin&) = delete;
  qxPlugin& operator=(const qxPlugin&) = delete;
  ~qxPlugin() = default;

 private:
  // Without an item an operation does nothing and gives zero.
  template <class Operation, class... Arguments>
  std::invoke_result_t<Operation, qxCtrlBase*, Arguments&...> Forward(Operation operation,
                                                                      Arguments&... arguments) {
    using Result = decltype((item_->*operation)(arguments...));
    return item_ ? (item_->*operation)(arguments...) : Result();
  }

  // Edges come from scripts, so sums of them are taken unsigned, where they cannot overflow.
  static int Wrap(unsigned long value) { return static_cast<int>(value); }

  RECT Edges() {
    RECT rect{};
    GetRect(&rect);
    return rect;
  }
  void MoveEdge(LONG RECT::*edge, int value) {
    RECT rect = Edges();
    rect.*edge = value;
    SetRect(&rect);
  }

  qxCtrlBase* item_ = nullptr;
};

// Keeps a plug-in's memory for a scope. An event's handler may remove the very plug-in that raised it,
// and the library holds on to a plug-in only during calls that it made itself; so an operation that a
// host calls directly, and that goes on after FireEvent, Resize or Redraw, starts with one of these.
class qxKeepAlive {
 public:
  explicit qxKeepAlive(qxPlugin& plugin) : plugin_(plugin) { plugin_.AddRef(); }
  qxKeepAlive(const qxKeepAlive&) = delete;
  qxKeepAlive& operator=(const qxKeepAlive&) = delete;
  ~qxKeepAlive() { plugin_.Release(); }

 private:
  qxPlugin& plugin_;
};

namespace qx::detail {

// clang-format off
inline constexpr auto kPluginMembers = DispatchTable(
    Property<&qxPlugin::get_name, &qxPlugin::put_name>(L"name", 0xE00),
    Property<&qxPlugin::get_style, &qxPlugin::put_style>(L"style", 0xE01),
    Property<&qxPlugin::get_text, &qxPlugin::put_text>(L"text", 0xE02),
    Property<&qxPlugin::get_cursor, &qxPlugin::put_cursor>(L"cursor", 0xE03),
    BoolProperty<&qxPlugin::get_visible, &qxPlugin::put_visible>(L"visible", 0xE04),
    BoolProperty<&qxPlugin::get_focus, &qxPlugin::put_focus>(L"focus", 0xE05),
    BoolProperty<&qxPlugin::get_disable, &qxPlugin::put_disable>(L"disable", 0xE06),
    Property<&qxPlugin::get_hwnd, &qxPlugin::put_hwnd>(L"hwnd", 0xE07),
    Property<&qxPlugin::get_state, &qxPlugin::put_state>(L"state", 0xE08),
    Property<&qxPlugin::get_left, &qxPlugin::put_left>(L"left", 0xE11),
    Property<&qxPlugin::get_top, &qxPlugin::put_top>(L"top", 0xE12),
    Property<&qxPlugin::get_right, &qxPlugin::put_right>(L"right", 0xE13),
    Property<&qxPlugin::get_bottom, &qxPlugin::put_bottom>(L"bottom", 0xE14),
    Property<&qxPlugin::get_width, &qxPlugin::put_width>(L"width", 0xE15),
    Property<&qxPlugin::get_height, &qxPlugin::put_height>(L"height", 0xE16),
    Property<&qxPlugin::get_pos_left, &qxPlugin::put_pos_left>(L"pos_left", 0xE17),
    Property<&qxPlugin::get_pos_top, &qxPlugin::put_pos_top>(L"pos_top", 0xE18),
    Property<&qxPlugin::get_pos_right, &qxPlugin::put_pos_right>(L"pos_right", 0xE19),
    Property<&qxPlugin::get_pos_bottom, &qxPlugin::put_pos_bottom>(L"pos_bottom", 0xE20),
    Property<&qxPlugin::get_pos_horzanchor, &qxPlugin::put_pos_horzanchor>(L"pos_horzanchor", 0xE21),
    Property<&qxPlugin::get_pos_vertanchor, &qxPlugin::put_pos_vertanchor>(L"pos_vertanchor", 0xE22),
    Property<&qxPlugin::get_pos_width, &qxPlugin::put_pos_width>(L"pos_width", 0xE23),
    Property<&qxPlugin::get_pos_height, &qxPlugin::put_pos_height>(L"pos_height", 0xE24),
    Method<&qxPlugin::GetType>(L"GetType", 0xE09),
    Method<&qxPlugin::GetZorder>(L"GetZorder", 0xE10),
    Method<&qxPlugin::GetParent>(L"GetParent", 0xE25),
    Method<&qxPlugin::GetFirstChild>(L"GetFirstChild", 0xE26),
    Method<&qxPlugin::GetLastChild>(L"GetLastChild", 0xE27),
    Method<&qxPlugin::GetPreSibling>(L"GetPreSibling", 0xE28),
    Method<&qxPlugin::GetNextSibling>(L"GetNextSibling", 0xE29),
    Method<&qxPlugin::GetChildCount>(L"GetChildCount", 0xE30),
    Method<&qxPlugin::GetPluginByName>(L"GetPluginByName", 0xE31),
    Method<&qxPlugin::Redraw>(L"Redraw", 0xE32),
    Method<&qxPlugin::Resize>(L"Resize", 0xE33),
    Method<&qxPlugin::GetResObj>(L"GetResObj", 0xE34),
    Method<&qxPlugin::Clone>(L"Clone", 0xE35));
// clang-format on
inline const qxDispatchMap* QX_CALL NoDispatchMap() { return nullptr; }
inline constexpr qxDispatchMap kPluginMap{&NoDispatchMap, kPluginMembers.data()};

}  // namespace qx::detail

inline const qxDispatchMap* QX_CALL qxPluginDispatchMap() { return &qx::detail::kPluginMap; }
