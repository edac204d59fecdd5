// The operations that a plug-in and its item have in common.
#pragma once

#include "qx/dispatch.h"

// <windowsx.h> makes macros of these two.
#undef GetFirstChild
#undef GetNextSibling

// Every plug-in is two objects. The qxPlugin is what hosts, scripts and other plug-ins see; its item,
// which the library makes, keeps the state that all plug-ins have and owns the plug-in. The order of
// the operations is the binary interface.
//
// Unless it says otherwise a put only stores: call Resize or Redraw to show the change.
class qxCtrlBase : public IDispatch {
 public:
  // On an item: ends the plug-in, though not its children. On a plug-in: frees it, which is for its
  // item to ask, unless it never had one.
  virtual void QX_CALL Destroy() = 0;
  // A plug-in's script table. An item has none.
  virtual const qxDispatchMap* QX_CALL GetDispatchMap() = 0;
  // A plug-in's item, or an item's plug-in.
  virtual qxCtrlBase* QX_CALL GetItemBase() = 0;
  // The library calls it with the item when it has made the plug-in, and with null at the moment the
  // plug-in ends. Destroy may come much later, when a script lets go, so that second call is the time
  // to give up windows and timers.
  virtual void QX_CALL SetItemBase(qxCtrlBase* item) = 0;

  // Names of up to 127 characters; null clears. A plug-in is found by the name it was created with.
  virtual const wchar_t* QX_CALL get_name() = 0;
  virtual void QX_CALL put_name(const wchar_t* name) = 0;
  // The style group that draws the plug-in.
  virtual const wchar_t* QX_CALL get_style() = 0;
  virtual void QX_CALL put_style(const wchar_t* style) = 0;
  // Of any length. The pointer is good until the text changes.
  virtual const wchar_t* QX_CALL get_text() = 0;
  virtual void QX_CALL put_text(const wchar_t* text) = 0;
  // The cursor resource shown over the plug-in.
  virtual const wchar_t* QX_CALL get_cursor() = 0;
  virtual void QX_CALL put_cursor(const wchar_t* cursor) = 0;
  // Visible means that the plug-in and all its ancestors are. A put raises ShowControl.
  virtual BOOL QX_CALL get_visible() = 0;
  virtual void QX_CALL put_visible(BOOL visible) = 0;
  // A put asks the window to give the plug-in the focus, or to take it away.
  virtual BOOL QX_CALL get_focus() = 0;
  virtual void QX_CALL put_focus(BOOL focus) = 0;
  virtual BOOL QX_CALL get_disable() = 0;
  virtual void QX_CALL put_disable(BOOL disable) = 0;
  // The native window that the plug-in lives in.
  virtual HWND QX_CALL get_hwnd() = 0;
  virtual void QX_CALL put_hwnd(HWND hwnd) = 0;
  // The focus and disable states follow from the flags above: a put of one of them is ignored.
  virtual qxStateMask QX_CALL get_state() = 0;
  virtual void QX_CALL put_state(qxStateMask state) = 0;
  // The name of the element that the plug-in was built from.
  virtual const wchar_t* QX_CALL GetType() = 0;
  virtual void QX_CALL SetType(const wchar_t* type) = 0;
  // Higher is drawn later and hit first. The window sorts when it is created and at each clone.
  // SetZorder's second argument is ignored.
  virtual int QX_CALL GetZorder() = 0;
  virtual void QX_CALL SetZorder(int zorder, int unused) = 0;
  // In the window's client coordinates. The next Resize overwrites it.
  virtual void QX_CALL GetRect(RECT* rect) = 0;
  virtual void QX_CALL SetRect(const RECT* rect) = 0;
  // A value that is the host's alone.
  virtual LPARAM QX_CALL GetUserData() = 0;
  virtual void QX_CALL SetUserData(LPARAM data) = 0;

  // The layout values, which Resize turns into the rectangle. Null outputs are skipped.
  virtual void QX_CALL GetPosition(int* left, int* top, int* right, int* bottom, int* horzanchor,
                                   int* vertanchor, int* width, int* height) = 0;
  virtual void QX_CALL SetPosition(int left, int top, int right, int bottom, int horzanchor, int vertanchor,
                                   int width, int height) = 0;
  virtual int QX_CALL get_pos_top() = 0;
  virtual int QX_CALL get_pos_left() = 0;
  virtual int QX_CALL get_pos_right() = 0;
  virtual int QX_CALL get_pos_bottom() = 0;
  virtual int QX_CALL get_pos_horzanchor() = 0;
  virtual int QX_CALL get_pos_vertanchor() = 0;
  virtual int QX_CALL get_pos_width() = 0;
  virtual int QX_CALL get_pos_height() = 0;
  virtual void QX_CALL put_pos_top(int value) = 0;
  virtual void QX_CALL put_pos_left(int value) = 0;
  virtual void QX_CALL put_pos_right(int value) = 0;
  virtual void QX_CALL put_pos_bottom(int value) = 0;
  virtual void QX_CALL put_pos_horzanchor(int value) = 0;
  virtual void QX_CALL put_pos_vertanchor(int value) = 0;
  virtual void QX_CALL put_pos_width(int value) = 0;
  virtual void QX_CALL put_pos_height(int value) = 0;

  // The links must keep a tree, of at most 256 levels with the root. SetParent appends to the parent's
  // children, once: it does nothing if there is a parent already, if the parent is null or has ended,
  // or if the tree would get a cycle or grow too deep. The depth of what it hangs counts every plug-in
  // that was ever put below, also one that the child links no longer reach, and one that has ended since.
  // The other four setters change one link and nothing else, not even the link back; they refuse a link
  // from a plug-in to itself or to one of its ancestors, one that would take a plug-in too deep, and one
  // to a plug-in made by qxCreatePlugin that is not where its parent link puts it (SetParent it first):
  // depth is counted through the parent links.
  // A ring of two siblings or more they cannot see, and every walk of the tree would go round it for
  // ever, GetChildCount's too. A link to one of the library's plug-ins reads null once that plug-in has
  // ended, and an ended plug-in keeps no links. A plug-in of your own that has no item (one that a factory
  // made, not qxCreatePlugin) is kept as given: unlink it before you destroy it. It has no links of its
  // own, so the library's walks of the tree, such as Resize's, stop at it: neither its children nor the
  // siblings after it are visited.
  virtual qxPlugin* QX_CALL GetParent() = 0;
  virtual void QX_CALL SetParent(qxPlugin* parent) = 0;
  virtual qxPlugin* QX_CALL GetFirstChild() = 0;
  virtual void QX_CALL SetFirstChild(qxPlugin* child) = 0;
  virtual qxPlugin* QX_CALL GetLastChild() = 0;
  virtual void QX_CALL SetLastChild(qxPlugin* child) = 0;
  virtual qxPlugin* QX_CALL GetPreSibling() = 0;
  virtual void QX_CALL SetPreSibling(qxPlugin* sibling) = 0;
  virtual qxPlugin* QX_CALL GetNextSibling() = 0;
  virtual void QX_CALL SetNextSibling(qxPlugin* sibling) = 0;

  // The attributes bound with AddProperty. Saving writes their members back into the element in
  // memory, where later clones find them.
  virtual int QX_CALL GetPropertyCount() = 0;
  virtual const wchar_t* QX_CALL GetPropertyName(int index) = 0;
  virtual BOOL QX_CALL SaveProperties() = 0;

  // The children, not their descendants.
  virtual int QX_CALL GetChildCount() = 0;
  // Searches the whole window.
  virtual qxPlugin* QX_CALL GetPluginByName(const wchar_t* name) = 0;
  // Repaints the window at once; from another thread, only invalidates it.
  virtual void QX_CALL Redraw() = 0;
  // From now on FilterMessage sees every message of the native window first.
  virtual void QX_CALL AddMessageFilter() = 0;
  // For LoadAttributes: the member takes the attribute's value, if the element gives one.
  virtual BOOL QX_CALL AddProperty(const wchar_t* attribute, qxPropertyType type, void* member) = 0;
  // Places the plug-in in `parent` (null: its parent's rectangle), raises RectChanged, and resizes
  // the children.
  virtual void QX_CALL Resize(const RECT* parent) = 0;
  // Look a resource up each time it is needed: a skin change ends them all.
  virtual qxResBase* QX_CALL GetResObj(const wchar_t* name, qxResType type) = 0;
  // For LoadAttributes: gives an event its script name. The type codes (null: no value) must outlive
  // the plug-in; see qx::kTypeCode.
  virtual BOOL QX_CALL RegisterEvent(qxEventId id, const wchar_t* name, const qxVarType* type1,
                                     const qxVarType* type2) = 0;
  // Shows the event to each ancestor's FilterMessage, to the script and to the host, whose answer is
  // the result. Any of them may end this plug-in: see qxKeepAlive. An event raised from inside the
  // handlers of 32 others, each nested in the one before, is shown to none of them and gives 0.
  virtual LRESULT QX_CALL FireEvent(qxPlugin* source, qxEventId id, WPARAM value1, LPARAM value2) = 0;
  // Builds this plug-in's element again under `parent`, with `number` appended to every name.
  virtual qxPlugin* QX_CALL Clone(qxPlugin* parent, int number) = 0;
  // All mouse input goes to the plug-in until some plug-in of the window calls ReleaseCapture.
  virtual qxPlugin* QX_CALL SetCapture() = 0;
  virtual void QX_CALL ReleaseCapture() = 0;
  // Take the id from qxGetUnionTimerId. Returns 0 if the id is already running in this window.
  virtual UINT_PTR QX_CALL SetTimer(UINT_PTR id, UINT milliseconds) = 0;
  virtual BOOL QX_CALL KillTimer(UINT_PTR id) = 0;

 protected:
  ~qxCtrlBase() = default;
};
