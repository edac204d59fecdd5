#include "controls/icon.h"

#include "core/automation/lifetime.h"
#include "core/resource_lookup.h"

namespace qx {

void Icon::Draw(const Canvas& canvas, const RECT& control, bool gray) const {
  if (image.empty()) return;  // most buttons have none, and this runs for each at every paint
  qxImage* picture = LookUp<qxImage>(image.c_str());
  const Owned<qxImage> gray_copy(picture && gray ? picture->CreateGrayImage() : nullptr);
  if (gray) picture = gray_copy.get();
  if (!picture) return;

  const auto offset = [](int given, int room, int size) {
    return given == kCentred ? (room - size) / 2 : given;
  };
  const RECT box =
      RectAt(offset(x, Width(control), width), offset(y, Height(control), height), width, height);
  const RECT to = canvas.ToBuffer(Offset(box, TopLeft(control)));
  const RECT from{0, 0, picture->GetWidth(), picture->GetHeight()};
  picture->DrawStretch(canvas.dc, &canvas.area, canvas.bits, &to, &from);
}

}  // namespace qx
