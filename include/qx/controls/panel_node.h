// The "impanelnode" control.
#pragma once

#include "qx/control_events.h"
#include "qx/plugin.h"

// The heading of a group in a list of plug-ins. Its items are siblings of the node, which a click shows
// or hides; a click that shows them leaves the node in a checked state. The node does not own them, and
// one that ends drops out.
class qxIMPanelNode : public qxPlugin {
 public:
  virtual int QX_CALL GetItemCount() = 0;
  // Also moves the plug-in among its siblings, to follow the last item or else the node. FALSE for null,
  // for the node itself, and for anything that is not its sibling.
  virtual BOOL QX_CALL AppendItem(qxPlugin* item) = 0;
  // Null if the index, which counts from 0, is out of range.
  virtual qxPlugin* QX_CALL GetItem(int index) = 0;
  // Forgets the first item of that name, which stays where and as visible as it is.
  virtual BOOL QX_CALL RemoveItem(const wchar_t* name) = 0;
  // Shows or hides every item and raises ImpExpand. The node's own state does not follow.
  virtual void QX_CALL Expand(BOOL show) = 0;
  // What Expand was last given; FALSE at first.
  virtual BOOL QX_CALL IsExpand() = 0;

 protected:
  ~qxIMPanelNode() = default;
};
