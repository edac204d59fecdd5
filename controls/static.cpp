/*
 * Draws a style and text across the control's rectangle, always with qxStateAll rather than the
 * control's current state, and adds no dispatch members to those of the plugin map.
 */
#include "qx/controls/static.h"

#include "controls/factory.h"
#include "core/plugin/control.h"

namespace qx {
namespace {

constexpr auto kMembers = DispatchTable();
constexpr qxDispatchMap kMap{&qxPluginDispatchMap, kMembers.data()};

class Static final : public Control<qxStatic> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

 private:
  void Draw(const Canvas& canvas) override { canvas.DrawStyle(get_style(), rect(), qxStateAll, get_text()); }
};

}  // namespace

qxPlugin* MakeStatic() { return MakeControl<Static>(); }

}  // namespace qx
