// The "splitter" control: a bar that the user drags to share space between two plug-ins.
#pragma once

#include "qx/plugin.h"

// It does nothing until it has both panes. A pane that is sized as a percentage stays so, and gets the
// percentage nearest to the size that it should have.
class qxSplitter : public qxPlugin {
 public:
  // The least that a drag leaves of each pane.
  virtual int QX_CALL get_firstminpixel() = 0;
  virtual void QX_CALL put_firstminpixel(int value) = 0;
  virtual int QX_CALL get_secondminpixel() = 0;
  virtual void QX_CALL put_secondminpixel(int value) = 0;
  // The panes: the first is left of the bar, or above it. They start as the controls of the window, found
  // anywhere in it, that the attributes "firstpluginname" and "secondpluginname" name, and read as null
  // once they have ended.
  virtual qxPlugin* QX_CALL get_firstplugin() = 0;
  virtual void QX_CALL put_firstplugin(qxPlugin* value) = 0;
  virtual qxPlugin* QX_CALL get_secondplugin() = 0;
  virtual void QX_CALL put_secondplugin(qxPlugin* value) = 0;
  // Whether the bar moves up and down. Scripts know it as "bvert".
  virtual BOOL QX_CALL get_vert() = 0;
  virtual void QX_CALL put_vert(BOOL value) = 0;
  // Whether the bar stays with the first pane when the parent changes size, rather than with the second.
  virtual BOOL QX_CALL get_dockfirst() = 0;
  virtual void QX_CALL put_dockfirst(BOOL value) = 0;
  // Move the bar towards the first pane, or away from it if negative. No limits apply, and nothing is
  // repainted.
  virtual void QX_CALL MoveHorz(int delta) = 0;
  virtual void QX_CALL MoveVert(int delta) = 0;

 protected:
  ~qxSplitter() = default;
};
