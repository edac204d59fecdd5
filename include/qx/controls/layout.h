// The "layout" control: a container that arranges its visible children.
#pragma once

#include "qx/plugin.h"

// The attribute "type". Any other number arranges nothing.
enum qxLayoutType : int {
  qxLayoutNone = 0,
  qxLayoutRow = 1,
  qxLayoutReversedRow = 2,  // in the same order, but ending at the right edge
  qxLayoutColumn = 3,
  qxLayoutReversedColumn = 4,  // in the same order, but ending at the bottom edge
  qxLayoutEqualWidths = 5,     // a row that shares the width out
  qxLayoutEqualHeights = 6,    // a column that shares the height out
  qxLayoutFlow = 7,            // a row that wraps at the right edge
};

// It rewrites the children's layout values and resizes them: when it is created, at every paint, and when
// a child is shown or hidden. A row leaves their vertical values alone, and a column the horizontal ones.
class qxLayout : public qxPlugin {
 public:
  virtual qxLayoutType QX_CALL get_type() = 0;
  virtual void QX_CALL put_type(qxLayoutType value) = 0;
  // The margins at the edges where the arrangement starts.
  virtual int QX_CALL get_startx() = 0;
  virtual void QX_CALL put_startx(int value) = 0;
  virtual int QX_CALL get_starty() = 0;
  virtual void QX_CALL put_starty(int value) = 0;
  // The gaps between neighbours.
  virtual int QX_CALL get_xspace() = 0;
  virtual void QX_CALL put_xspace(int value) = 0;
  virtual int QX_CALL get_yspace() = 0;
  virtual void QX_CALL put_yspace(int value) = 0;
  // Arranges now, without repainting.
  virtual void QX_CALL AdjustChilds() = 0;

 protected:
  ~qxLayout() = default;
};
