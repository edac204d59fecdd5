#include "resources/gray_drawing.h"

#include <string>

#include "core/automation/lifetime.h"
#include "core/resource_lookup.h"
#include "core/support/text.h"
#include "resources/imaging/colour.h"

namespace qx {
namespace {

void DrawGrayText(qxTextStyle& style, auto draw) {
  const COLORREF color = style.get_textcolor();
  style.put_textcolor(GreyColour(color));
  draw();
  style.put_textcolor(color);
}

void DrawGrayRect(qxRectStyle& style, auto draw) {
  const auto use = [&](COLORREF fill, COLORREF border) {
    style.put_fillcolor(fill);
    style.put_bordercolor(border);
    style.ReCreateHBrush();
    style.ReCreateHPen();
  };
  const COLORREF fill = style.get_fillcolor(), border = style.get_bordercolor();
  use(GreyColour(fill), GreyColour(border));
  draw();
  use(fill, border);
}

// A style finds its image by name, so the grey copy has to be a resource for the time being.
void DrawGrayImage(qxImageStyle& style, auto draw) {
  const std::wstring original = style.get_picfile();
  qxImage* image = LookUp<qxImage>(original.c_str());
  Owned<qxImage> gray(image ? image->CreateGrayImage() : nullptr);
  if (!gray) return;
  // Every copy made in this second has the same name, and a host may have added one of its own.
  std::wstring name = gray->get_name();
  while (LookUp<qxImage>(name.c_str())) name += L'_';
  gray->put_name(name.c_str());
  qxResManager* resources = CurrentResources();
  if (!resources->qxAddResObj(gray.get())) return;
  style.put_picfile(name.c_str());
  draw();
  style.put_picfile(original.c_str());
  resources->qxDeleteResObj(gray.release()->get_name(), qxResImage);
}

}  // namespace

void DrawStyleGroupGray(const Canvas& canvas, const wchar_t* group, const RECT& rect, qxStateMask state,
                        const wchar_t* text) {
  qxStyleGroup* styles = LookUp<qxStyleGroup>(group);
  const RECT place = canvas.ToBuffer(rect);
  for (int i = 0; styles && i < styles->GetStyleCount(); ++i) {
    qxStyleBase* style = styles->GetStyle(i);
    if (!style || !(style->get_state() & state)) continue;
    const auto draw = [&] { style->Draw(canvas.dc, &canvas.area, canvas.bits, &place, text); };
    switch (style->GetType()) {
      case qxStyleText: DrawGrayText(static_cast<qxTextStyle&>(*style), draw); break;
      case qxStyleRect: DrawGrayRect(static_cast<qxRectStyle&>(*style), draw); break;
      case qxStyleImage: DrawGrayImage(static_cast<qxImageStyle&>(*style), draw); break;
    }
  }
}

}  // namespace qx
