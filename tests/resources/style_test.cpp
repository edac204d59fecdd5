// Style groups, the three kinds of style, and drawing them in grey.
#include <algorithm>

#include "tests/resources/fixtures.h"

namespace qxtest {
namespace {

// Closes the tag as well, so it has to come last in a rect element that the caller has begun.
constexpr char kRedFill[] = " bborder='false' fillcolor='RGB(255,0,0)'/>";

// A skin whose group "g" has these styles. In its picture of 4 by 8 each pixel tells its own place.
SkinSource Group(const std::string& styles) {
  // The colour holds the column in red and the row in green. The 1 in blue keeps even the pixel at
  // (0, 0) from being black, which the helpers below take for "not drawn".
  SkinSource skin =
      WithImages({{"grid.bmp", BmpFile(4, 8, [](int x, int y) { return RGB(x, y, 1); })}, {"a.gif", kGif}});
  skin.resources += "<vkfont><font name='big' fontface='Tahoma' height='-24'/></vkfont>";
  skin.styles = "<group name='g'>" + styles + "</group>";
  return skin;
}

// The cast is unchecked, so the caller has to name the type that the style at this index really
// has.
template <class Style>
Style* StyleAt(int index) {
  return static_cast<Style*>(Find<qxStyleGroup>(L"g")->GetStyle(index));
}

void DrawInto(const Pixels& pixels, const RECT& rect, const wchar_t* text = nullptr,
              qxStateMask state = qxStateNormal) {
  EXPECT_TRUE(qxDrawByStyle(L"g", pixels.dc, &pixels.area, pixels.bits, &rect, state, text));
}

// Over black, a pixel in from each edge.
Pixels Drawn(int width, int height, const wchar_t* text = nullptr, qxStateMask state = qxStateNormal) {
  // The spare pixel on each side stays black unless a style draws outside its rectangle.
  Pixels pixels(width + 2, height + 2);
  DrawInto(pixels, {1, 1, width + 1, height + 1}, text, state);
  return pixels;
}

// Which of the picture's columns show along row 1, and which of its rows down column 1.
std::string Trace(const Pixels& pixels) {
  // Takes the column from the red byte (shift 0) or the row from the green one (shift 8). RGB(2,
  // 5, 1) gives '2' in the first half of the trace and '5' in the second. One digit is enough for
  // a picture of 4 by 8.
  const auto mark = [](COLORREF pixel, int shift) {
    return pixel == kBlack ? '.' : '0' + (pixel >> shift & 0xFF);
  };
  std::string trace;
  for (int x = 0; x < pixels.area.right; ++x) trace += mark(pixels.At(x, 1), 0);
  trace += ' ';
  for (int y = 0; y < pixels.area.bottom; ++y) trace += mark(pixels.At(1, y), 8);
  return trace;
}

// Around whatever is not black.
RECT Ink(const Pixels& pixels) {
  RECT ink{};
  for (int y = 0; y < pixels.area.bottom; ++y) {
    for (int x = 0; x < pixels.area.right; ++x) {
      const RECT pixel{x, y, x + 1, y + 1};
      // UnionRect ignores an empty rectangle, so the first pixel found replaces the initial one. A
      // drawing that is all black leaves it empty.
      if (pixels.At(x, y) != kBlack) UnionRect(&ink, &ink, &pixel);
    }
  }
  return ink;
}

TEST(StyleGroup, DrawsTheStylesOfAStateInOrder) {
  // <Rect/> and <other/> are no styles, which leaves three. A state that is not known counts as
  // normal.
  Host host(Group(
      "<rect state='ALL'/><Rect/><other/><rect state='checkedall' left='-20' width='16' top='2' bottom='3'" +
      std::string(kRedFill) + "<rect state='unheard of' right='-4'" + kRedFill));
  // The rectangle runs from (1, 1) to (31, 11). A left of -20 counts from the right edge, 31 - 20
  // = 11, and the width of 16 ends at 27. The top is 1 + 2 = 3, and the bottom of 3 counts
  // inwards, 11 - 3 = 8.
  EXPECT_EQ(Drawn(30, 10, nullptr, qxStateCheckedOver).BoundsOf(kRed), (RECT{11, 3, 27, 8}));
  // A right of -4 counts from the left edge, 1 + 4 = 5. The plain rect comes first and would hide
  // the red one if the order were reversed.
  EXPECT_EQ(Drawn(30, 10, nullptr, qxStateNormal).BoundsOf(kRed), (RECT{1, 1, 5, 11}));
  EXPECT_EQ(Drawn(30, 10, nullptr, qxStateOver).BoundsOf(kRed), RECT{});

  qxStyleGroup* group = Find<qxStyleGroup>(L"g");
  // Draw() returns how many styles matched the state, even with nothing to draw on.
  EXPECT_EQ(group->Draw(nullptr, nullptr, nullptr, nullptr, qxStateAll, nullptr), 3);
  EXPECT_FALSE(group->RemoveStyle(-1) || group->RemoveStyle(3));
  EXPECT_TRUE(group->RemoveStyle(0));
  EXPECT_EQ(Ink(Drawn(30, 10)), (RECT{1, 1, 5, 11}));
}

// A style belongs to one group at most, so adding it again, to the same group or to another,
// changes nothing. Null is accepted and takes up an index.
TEST(StyleGroup, TakesAStyleOnceAndKeepsAPlaceForNull) {
  Host host(Group(""));
  EXPECT_EQ(
      host.Eval(
          "var g = resManager.qxGetResObj('g', 5), red = resManager.qxGetResObj('red', 5);"
          "var s = resManager.qxCreateStyle(3); s.fillcolor = 0xFF0000; s.ReCreateHBrush();"
          "g.AddStyle(null); g.AddStyle(s); g.AddStyle(s); red.AddStyle(s); g.AddStyle(red.GetStyle(0));"
          "[g.GetStyleCount(), red.GetStyleCount(), !g.GetStyle(0), g.GetStyle(1) == s, !g.GetStyle(2)]"),
      "2,1,true,true,true");
  // Script colours have blue in the high byte, so 0xFF0000 is blue. There is no outline because no
  // pen was made.
  EXPECT_EQ(Drawn(5, 5).BoundsOf(kBlue), (RECT{1, 1, 6, 6}));
  EXPECT_EQ(host.Eval("resManager.qxGetResObj('g', 5).AddStyle(W())"), "error");

  qxStyleGroup* group = Find<qxStyleGroup>(L"g");
  // Removing the null entry succeeds but leaves its place, so the style is still at index 1.
  // Destroying the style then takes it out of the group, and the count falls from 2 to 1.
  EXPECT_TRUE(group->RemoveStyle(0));
  group->GetStyle(1)->Destroy();
  EXPECT_EQ(group->GetStyleCount(), 1);
}

TEST(Styles, HaveOtherDefaultsInTheThemeThanWhenCreated) {
  Host host(Group("<image/><text/><rect/>"));
  // The scripts join the members with commas, so null and empty ones leave nothing between them.
  // 16777215 is 0xFFFFFF, white.
  const struct {
    int type;
    std::string members, created, in_theme;
  } cases[] = {
      {1, "[state, left, width, left_part, selectwidth, picfile, paintmode]", "1,0,0,0,0,,", "1,0,0,0,0,,"},
      {2, "[textcolor, bsingleline, font, halign, GetHFont()]", "0,true,,,0", "16777215,true,,,0"},
      {3, "[fillcolor, bordercolor, bfill, bborder, borderwidth, !GetFillHBrush(), !GetBorderHPen()]",
       "16777215,0,true,true,1,true,true", "16777215,16777215,true,true,0,false,false"},
  };
  for (const auto& [type, members, created, in_theme] : cases) {
    EXPECT_EQ(host.Eval("with (resManager.qxCreateStyle(" + std::to_string(type) + ")) " + members), created);
    // The group lists its styles in the order of their type numbers, so type 1 is at index 0.
    EXPECT_EQ(host.Eval("with (resManager.qxGetResObj('g', 5).GetStyle(" + std::to_string(type - 1) + ")) " +
                        members),
              in_theme);
  }
}

TEST(ImageStyle, DrawsInEachPaintModeWithItsBands) {
  Host host(Group("<image picfile='grid.bmp' left_part='1' right_part='2' top_part='3' bottom_part='4'/>"));
  // The bands leave one column and one row in the middle of the picture. With "stretchhorz", 8
  // pixels get column 0, column 1 five times (8 - 1 - 2), then columns 2 and 3. "tile" and
  // "stretch" ignore the bands, and an unknown or null mode draws nothing.
  const std::pair<const wchar_t*, const char*> cases[] = {
      {L"normal", ".0123..... .01234567........."},      {L"tile", ".01230123. .0123456701234567."},
      {L"stretch", ".00112233. .0011223344556677."},     {L"stretchhorz", ".01111123. .01234567........."},
      {L"stretchvert", ".0123..... .0123333333334567."}, {L"stretchpartall", ".01111123. .0123333333334567."},
      {L"Stretch", ".......... .................."},     {nullptr, ".......... .................."},
  };
  for (const auto& [mode, trace] : cases) {
    StyleAt<qxImageStyle>(0)->put_paintmode(mode);
    EXPECT_EQ(Trace(Drawn(8, 16)), trace) << Utf8(mode);
  }
}

// The middle then repeats the column after it, or the row before it; the top row if there is none.
TEST(ImageStyle, FillsTheMiddleWhenTheBandsTakeUpTheWholeImage) {
  Host host(Group("<image picfile='grid.bmp'/>"));
  // Across, bands of 3 and 1 give 012, then four times column 3, then column 3 itself. Down, bands
  // of 3 and 5 give 012, then eight times row 2, then 34567. In the two cases whose first band is
  // 0, the other axis is stretched to the full size as well.
  const struct {
    const wchar_t* mode;
    RECT parts;
    const char* trace;
  } cases[] = {
      {L"stretchhorz", {3, 0, 1, 0}, ".01233333. .01234567........."},
      {L"stretchhorz", {0, 0, 4, 0}, ".00000123. .0011223344556677."},
      {L"stretchvert", {0, 3, 0, 5}, ".0123..... .0122222222234567."},
      {L"stretchvert", {0, 0, 0, 8}, ".00112233. .0000000001234567."},
      {L"stretchpartall", {3, 3, 1, 5}, ".01233333. .0122222222234567."},
  };
  for (const auto& [mode, parts, trace] : cases) {
    // All four bands are set in every case, so nothing carries over from the case before.
    qxImageStyle* style = StyleAt<qxImageStyle>(0);
    style->put_paintmode(mode);
    style->put_left_part(parts.left);
    style->put_top_part(parts.top);
    style->put_right_part(parts.right);
    style->put_bottom_part(parts.bottom);
    EXPECT_EQ(Trace(Drawn(8, 16)), trace)
        << Utf8(mode) << " " << parts.left << parts.top << parts.right << parts.bottom;
  }
}

// A top band of all eight rows leaves a middle of no height in the image, which stands for its last row.
TEST(ImageStyle, RepeatsTheLastRowUnderATopBandOfTheWholeImage) {
  Host host(Group("<image picfile='grid.bmp' top_part='8'/>"));
  for (const wchar_t* mode : {L"stretchvert", L"stretchpartall"}) {
    StyleAt<qxImageStyle>(0)->put_paintmode(mode);
    const Pixels shown = Drawn(4, 16);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 4; ++x) {
        // Rows 0 to 7 appear as they are and rows 8 to 15 repeat row 7. The added 1 skips the
        // black edge that Drawn() leaves.
        ASSERT_EQ(shown.At(x + 1, y + 1), RGB(x, std::min(y, 7), 1)) << Utf8(mode) << " " << x << "," << y;
      }
    }
  }
}

TEST(ImageStyle, DrawsTheSelectedPartOfWhateverImageHasTheName) {
  Host host(
      Group("<image picfile='grid.bmp' paintmode='tile' selectleft='1' selecttop='5' selectwidth='2' "
            "selectheight='3'/>"));
  // The steps build on each other. Tiling 2 by 3 from (1, 5) gives columns 1212 and rows 5675. A
  // width of 4 from column 1 would end at 5, beyond the picture's 4, so nothing is drawn; a width
  // of 0 selects the whole picture. The last step shows that the image is looked up by name for
  // each drawing.
  const std::pair<const char*, const char*> steps[] = {
      {"", ".1212. .5675."},
      {"selectwidth = 4", "...... ......"},
      {"selectwidth = 0", ".0123. .0123."},
      {"resManager.qxDeleteResObj(picfile, 1)", "...... ......"},
  };
  for (const auto& [change, trace] : steps) {
    host.Eval(std::string("with (resManager.qxGetResObj('g', 5).GetStyle(0)) {") + change + "}");
    EXPECT_EQ(Trace(Drawn(4, 4)), trace) << change;
  }
}

TEST(ImageStyle, KeepsToTheRealRowsOfAClippedBuffer) {
  Host host(Group("<image picfile='grid.bmp' paintmode='tile'/>"));
  const Pixels pixels(11, 9);
  // GDI clips only its own drawing, not writes to the bits, so the style has to keep to the clip
  // box itself.
  IntersectClipRect(pixels.dc, 1, 1, 7, 5);
  DrawInto(pixels, {1, 1, 10, 8});
  EXPECT_EQ(Trace(pixels), ".012301.... .0123....");
  EXPECT_EQ(Ink(pixels), (RECT{1, 1, 7, 5}));
}

// A buffer rectangle larger than the bitmap must not lead "normal" outside it.
TEST(ImageStyle, KeepsToTheRealRowsOfABufferWhateverItsRectangleSays) {
  Host host(Group("<image picfile='grid.bmp' paintmode='normal'/>"));
  const Pixels expected = Drawn(5, 9);
  const Pixels pixels(expected.area.right, expected.area.bottom);
  // The rectangle claims 64 by 40 pixels for a bitmap of 7 by 11. Rows taken from it would be 192
  // bytes apart instead of 24, and the picture would come out torn or outside the buffer.
  const RECT area{100, 50, 164, 90}, rect{1, 1, 6, 10};
  EXPECT_TRUE(qxDrawByStyle(L"g", pixels.dc, &area, pixels.bits, &rect, qxStateNormal, nullptr));
  EXPECT_EQ(Trace(pixels), Trace(expected));
  EXPECT_EQ(Ink(pixels), (RECT{1, 1, 5, 9}));
}

TEST(TextStyle, AlignsWrapsAndShortens) {
  Host host(Group("<text font='big'/>"));
  auto* style = StyleAt<qxTextStyle>(0);
  SIZE size{};
  style->MeasureText(L"HH", &size);
  // The reference is drawn with the default alignment, in a buffer with 40 spare pixels across and
  // 20 down. Centring must move the ink by half of that and the far edges by all of it. Keywords
  // with a capital are not known and leave the text where it was.
  const RECT plain = Ink(Drawn(size.cx + 40, size.cy + 20, L"HH"));
  ASSERT_FALSE(IsRectEmpty(&plain));
  const std::tuple<const wchar_t*, const wchar_t*, POINT> cases[] = {
      {L"center", L"bottom", {20, 20}}, {L"right", L"center", {40, 10}}, {L"Right", L"Bottom", {0, 0}}};
  for (const auto& [halign, valign, shift] : cases) {
    style->put_halign(halign);
    style->put_valign(valign);
    RECT expected = plain;
    OffsetRect(&expected, shift.x, shift.y);
    EXPECT_EQ(Ink(Drawn(size.cx + 40, size.cy + 20, L"HH")), expected) << Utf8(halign);
  }

  // The dots of an ellipsis are lower than the letter that they replace.
  const auto top_of_end = [&] {
    const Pixels pixels(2 * size.cx, size.cy);
    // Eight letters are about twice as wide as the buffer, and clipping to its last quarter leaves
    // only the end of what fits.
    IntersectClipRect(pixels.dc, 3 * size.cx / 2, 0, 2 * size.cx, size.cy);
    DrawInto(pixels, pixels.area, L"HHHHHHHH");
    return Ink(pixels).top;
  };
  const int with_ellipsis = top_of_end();
  style->put_bendellipsis(FALSE);
  // A larger y is lower, so the dots must have the greater top.
  EXPECT_GT(with_ellipsis, top_of_end());

  // The width holds one "HH". On a single line the bottom of the ink stays where it was, and with
  // wrapping it moves down by one line.
  EXPECT_EQ(Ink(Drawn(size.cx + 2, 3 * size.cy, L"HH HH")).bottom, plain.bottom);
  style->put_bsingleline(FALSE);
  EXPECT_EQ(Ink(Drawn(size.cx + 2, 3 * size.cy, L"HH HH")).bottom, plain.bottom + size.cy);
}

TEST(TextStyle, MeasuresWithTheFirstStyleOfTheState) {
  Host host(Group("<rect state='all'/><text state='over' font='big'/><text state='normalall' font='none'/>"));
  const auto measured = [](qxStateMask state, const wchar_t* text) {
    // Starting from -1 shows that a size of 0 was really written.
    SIZE size{-1, -1};
    Find<qxStyleGroup>(L"g")->MeasureText(state, text, &size);
    return std::pair(size.cx, size.cy);
  };
  const auto extent = [](HGDIOBJ font) {
    const Pixels pixels(1, 1);
    SelectObject(pixels.dc, font);
    SIZE size{};
    GetTextExtentPoint32W(pixels.dc, L"AB", 2, &size);
    return std::pair(size.cx, size.cy);
  };
  // The "&" marks a shortcut and takes no room, so "A&B" is as wide as "AB". The rect comes first
  // in the group but is passed over.
  EXPECT_EQ(measured(qxStateOver, L"A&B"), extent(Find<qxFont>(L"big")->get_hFont()));
  // A style whose font does not exist falls back to the system's default GUI font.
  EXPECT_EQ(measured(qxStateNormal, L"AB"), extent(GetStockObject(DEFAULT_GUI_FONT)));
  // No text style covers this state, so the size is zero.
  EXPECT_EQ(measured(qxStateChecked, L"AB"), std::pair(0L, 0L));
  EXPECT_EQ(measured(qxStateOver, L""), std::pair(0L, 0L));
}

TEST(RectStyle, OutlinesItsOutermostPixelsAndChangesOnlyWhenAsked) {
  // The theme makes the pen from the broken colour, which comes out blue, and makes no red brush
  // because bfill is off.
  Host host(Group("<rect bfill='false' fillcolor='RGB(255,0,0)' bordercolor='RGB(0,0'/>"));
  const auto change = [&](const std::string& code) {
    host.Eval("with (resManager.qxGetResObj('g', 5).GetStyle(0)) {" + code + "}");
    return Drawn(8, 6);
  };
  const Pixels outline = change("bfill = true; bordercolor = 0xFF00");
  // The colour was changed to green, but the outline keeps the old pen's blue until
  // ReCreateHPen(). The fill likewise waits for its brush.
  EXPECT_EQ(outline.BoundsOf(kBlue), (RECT{1, 1, 9, 7}));
  EXPECT_EQ(outline.BoundsOf(kRed), RECT{});
  EXPECT_EQ(change("ReCreateHBrush()").BoundsOf(kRed), (RECT{2, 2, 8, 6}));
  // The pen is centred on the outermost pixels, so a width of 3 reaches one pixel beyond the
  // rectangle on each side, from 0 to 10 instead of 1 to 9.
  EXPECT_EQ(change("borderwidth = 3; ReCreateHPen()").BoundsOf(kGreen), (RECT{0, 0, 10, 8}));
  // Without an outline the fill takes the whole rectangle.
  EXPECT_EQ(change("bborder = false").BoundsOf(kRed), (RECT{1, 1, 9, 7}));

  const std::pair<std::string, UINT> pens[] = {{"dash", PS_DASH},
                                               {"dot", PS_DOT},
                                               {"dashdot", PS_DASHDOT},
                                               {"dashnotdot", PS_DASHDOTDOT},
                                               {"Dash", PS_SOLID}};
  for (const auto& [keyword, expected] : pens) {
    // The width goes back to 1 because GDI draws dashes and dots only with pens that thin. An
    // unknown keyword such as "Dash" gives a solid pen.
    change("bborder = true; borderwidth = 1; bordertype = '" + keyword + "'; ReCreateHPen()");
    LOGPEN pen{};
    ASSERT_TRUE(GetObjectW(StyleAt<qxRectStyle>(0)->GetBorderHPen(), sizeof pen, &pen));
    EXPECT_EQ(pen.lopnStyle, expected) << keyword;
  }
}

TEST(Styles, LeaveTheDeviceContextAsTheyFoundIt) {
  Host host(Group("<rect/><text font='big'/>"));
  const Pixels pixels(20, 20);
  // A position other than (0, 0) tells a restored one from one that was merely reset.
  MoveToEx(pixels.dc, 3, 4, nullptr);
  const auto settings = [dc = pixels.dc] {
    POINT position{};
    GetCurrentPositionEx(dc, &position);
    return std::tuple(GetCurrentObject(dc, OBJ_PEN), GetCurrentObject(dc, OBJ_FONT), GetTextColor(dc),
                      GetBkMode(dc), position.x, position.y);
  };
  const auto before = settings();
  DrawInto(pixels, pixels.area, L"x");
  EXPECT_EQ(settings(), before);
}

// A disabled button is what draws its group in grey.
TEST(GrayDrawing, GraysEveryKindOfStyleAndPutsItBack) {
  // The first image does not exist and must not stop the styles after it. The others each bring
  // one colour that can be found again in grey.
  SkinSource skin = Group(
      "<image state='all' picfile='none' paintmode='tile'/>"
      "<rect state='all' fillcolor='RGB(0,255,0)' bordercolor='RGB(0,0,255)'/>"
      "<image state='all' picfile='a.gif' paintmode='normal' left='2' top='2'/>"
      "<text state='all' font='big' textcolor='RGB(255,255,0)' left='30'/><rect state='press'/>");
  skin.controls = "<button name='b' style='g' text='H' graydisable='true' width='60' height='40'/>";
  Host host(skin);
  const auto bounds = [&](std::vector<COLORREF> colours) {
    const Pixels pixels = host.Paint();
    std::vector<RECT> found;
    for (const COLORREF colour : colours) found.push_back(pixels.BoundsOf(colour));
    return found;
  };
  const std::vector<COLORREF> colours = {kGreen, kBlue, kRed, RGB(255, 255, 0)};
  const std::vector<RECT> places = bounds(colours);
  // An empty rectangle would match another empty one, so each colour has to be visible before the
  // places are compared.
  for (const RECT& place : places) ASSERT_FALSE(IsRectEmpty(&place));

  // The host's copy has the name that the library's own gets, unless the second ends in between.
  qxImage* own = Find<qxImage>(L"grid.bmp")->CreateGrayImage();
  ASSERT_TRUE(qxGetResManager()->qxAddResObj(own));
  host.Get(L"b")->put_disable(TRUE);
  // The greys stand in the order of the colours above: 0.587 * 255 = 149.7, 0.114 * 255 = 29.1,
  // 0.299 * 255 = 76.2 and 0.886 * 255 = 225.9, each cut down. Equal places show that only the
  // colour changed.
  EXPECT_EQ(bounds({RGB(149, 149, 149), RGB(29, 29, 29), RGB(76, 76, 76), RGB(225, 225, 225)}), places);
  // The three are grid.bmp, a.gif and the host's copy, so the library's own grey image has not
  // stayed behind. The next check shows that the host's was not replaced or removed in its stead.
  EXPECT_EQ(qxGetResManager()->qxGetResObjCount(qxResImage), 3);
  EXPECT_EQ(Find<qxImage>(own->get_name()), own);

  host.Get(L"b")->put_disable(FALSE);
  // Enabling the button brings back all the colours, so the grey drawing left no brush, pen,
  // picture or text colour changed in the styles.
  EXPECT_EQ(bounds(colours), places);
}

}  // namespace
}  // namespace qxtest
