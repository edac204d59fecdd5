#include "controls/factory.h"
#include "controls/hosted_window.h"

namespace qx {
namespace {

class HwndObj final : public HostedWindow<qxHwndObj> {};

}  // namespace

qxPlugin* MakeHwndObj() { return MakeControl<HwndObj>(); }

}  // namespace qx
