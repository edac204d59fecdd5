// Times the DLL as a host uses it: against GDI, against doing the same by hand, and against itself at a
// smaller size.
#include <cstdlib>
#include <random>

#include "bench/report.h"
#include "qx/qx.h"
#include "tests/support/pixels.h"
#include "tests/support/skin_file.h"

namespace qx {
namespace {

using qxtest::Pixels;

// Cells of 16 x 15 fill this area exactly: 50 columns and 40 rows hold the 2,000 buttons of the
// largest grid. The sizes written out in the skin's XML below must change together with these two.
constexpr int kWidth = 800, kHeight = 600;
constexpr RECT kWhole{0, 0, kWidth, kHeight};
// An odd count gives Median one middle time: of 31 sorted times it takes the one at index 15.
constexpr int kFewRounds = 31;

// A ratio means nothing if the work was not done.
void Require(bool condition, const char* what) {
  if (condition) return;
  std::printf("cannot measure: %s\n", what);
  std::exit(1);
}

// Buttons lie in a grid, 50 to a row.
RECT Cell(int index) {
  // Index 51 gives x = 1 * 16 = 16 and y = 1 * 15 = 15, the second cell of the second row.
  const int x = index % 50 * 16, y = index / 50 * 15;
  return {x, y, x + 16, y + 15};
}

// Both strings go into the XML unescaped, so a name must hold no quote and the controls must be
// well-formed markup.
std::string WindowXml(const std::string& name, const std::string& controls) {
  return "<qxwindow name='" + name + "' zorder='-1' width='800' height='600'>" + controls + "</qxwindow>";
}

// The count itself becomes the window's name, which is how L"200" and L"2000" find it later.
// Positions come from Cell, so that PaintOverhead can draw the same buttons by hand.
std::string Buttons(int count) {
  std::string xml;
  for (int i = 0; i < count; ++i) {
    xml += "<button name='b" + std::to_string(i) + "' style='face' text='Ok' width='16' height='15' left='" +
           std::to_string(Cell(i).left) + "' top='" + std::to_string(Cell(i).top) + "'/>";
  }
  return WindowXml(std::to_string(count), xml);
}

// A list box that shows and hides its bar as items come and go.
std::string BarredList() {
  return WindowXml("barred",
                   "<listbox name='items' itemstyle='face' itemheight='20' vertscrollbar='bar' width='800' "
                   "height='600'><scrollbar name='bar' style='face' thumbstyle='face' left='-16' width='16' "
                   "arrowheight='16'/></listbox>");
}

// Each list box is the one item of the list around it.
std::string NestedLists(int levels) {
  std::string lists;
  for (int level = 0; level < levels; ++level) {
    // Each level is 2 pixels shorter than the one around it: level 0 is 600 high, level 15 is 570
    // and level 63 is 474.
    lists += "<listboxex style='face' itemstyle='face' left='1' right='1' horzanchor='2' height='" +
             std::to_string(kHeight - 2 * level) + "'>";
  }
  // The closing tags come after all the opening ones, which is what puts each list inside the one
  // before.
  for (int level = 0; level < levels; ++level) lists += "</listboxex>";
  return WindowXml("nested" + std::to_string(levels), lists);
}

qxtest::Entries SkinEntries() {
  // Default seeding gives the same noise in every run, so the picture does not change between
  // runs.
  std::mt19937 random;
  qxtest::SkinSource skin{
      .script = "function Unrelated() {}",
      .styles =
          "<group name='face'><image state='all' picfile='small' paintmode='stretchpartall' left_part='3' "
          "top_part='3' "
          "right_part='3' bottom_part='3'/><text state='all' halign='center' valign='center'/></group>",
      .resources = "<vkimage><image name='small' value='small.bmp'/><image name='glass'/></vkimage>",
      .files = {{"small.bmp", qxtest::BmpFile(64, 64, [&](int, int) { return random(); })}}};
  std::string config = skin.Config();
  // The windows must land inside the element, ahead of its closing tag. If that tag were not
  // found, insert would throw std::out_of_range.
  config.insert(
      config.find("</qxcontrol>"),
      Buttons(200) + Buttons(2000) + BarredList() + NestedLists(16) + NestedLists(64) +
          WindowXml("edit", "<edit name='e' text='Some text' width='200' height='20'/>") +
          WindowXml("list",
                    "<listbox name='items' itemstyle='face' itemheight='20' width='800' height='600'/>"));
  skin.files["config.xml"] = qxtest::Utf16File(config);
  return skin.AllEntries();
}

// An attached window. It stays hidden, so that only the paints that are timed reach a device context.
class Attached {
 public:
  explicit Attached(const wchar_t* name)
      : hwnd_(CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr)) {
    Require(qxGetWinManager()->qxAttach(hwnd_, name), "attaching");
  }
  ~Attached() {
    // Detaching takes the window handle, so it comes while the handle is still valid.
    qxGetWinManager()->qxDetach(hwnd_);
    DestroyWindow(hwnd_);
  }

  qxWindow* window() const { return qxGetWinManager()->qxGetWindow(hwnd_); }
  void Paint(const Pixels& target) const {
    // Within one thread SendMessageW calls the window procedure directly and returns when it is
    // done, so the time measured covers the whole paint. Move relies on the same.
    SendMessageW(hwnd_, WM_PRINT, reinterpret_cast<WPARAM>(target.dc), 0);
  }
  void Move(int x, int y) const { SendMessageW(hwnd_, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }

 private:
  HWND hwnd_;
};

qxImage* Image(const wchar_t* name) {
  // The cast is unchecked, so the name must be that of an image in the skin.
  return static_cast<qxImage*>(qxGetResManager()->qxGetResObj(name, qxResImage));
}

void AlphaImage(const Pixels& buffer) {
  const BITMAPINFO info{{sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
  DWORD* pixels = nullptr;
  const HBITMAP colors =
      CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels), nullptr, 0);
  std::mt19937 random;
  std::generate_n(pixels, kWidth * kHeight, [&] {
    const DWORD alpha = random() % 254 + 1;  // and no channel above it, as GDI wants them premultiplied
    // RGB puts red in the low byte, where a DIB has blue. All three channels are random, so the
    // swap makes no difference.
    return alpha << 24 | RGB(random() % alpha, random() % alpha, random() % alpha);
  });
  // CreateIconIndirect copies both bitmaps, so the colour bitmap can still be selected into the
  // source below, and both sides blend the same pixels.
  ICONINFO parts{TRUE, 0, 0, CreateBitmap(kWidth, kHeight, 1, 1, nullptr), colors};
  qxImage* glass = Image(L"glass");
  Require(glass->LoadIcon(CreateIconIndirect(&parts)) && glass->GetAlphaPlane(), "loading the alpha image");

  const HDC source = CreateCompatibleDC(nullptr);
  SelectObject(source, colors);
  // The target asks for at most half of GDI's time: 300 us against 800 us is a ratio of 0.375 and
  // meets it.
  Report(
      "alpha image", [&] { glass->DrawNormal(buffer.dc, &kWhole, buffer.bits, &kWhole, &kWhole); },
      "GdiAlphaBlend",
      [&] {
        GdiAlphaBlend(buffer.dc, 0, 0, kWidth, kHeight, source, 0, 0, kWidth, kHeight,
                      {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
      },
      0.5);
}

void OpaqueStretch(const Pixels& buffer) {
  qxImage* image = Image(L"small");
  const RECT from{0, 0, 64, 64};
  // A row of 64 pixels at 3 bytes is 192 bytes, already a multiple of 4, so the rows have no
  // padding.
  const BITMAPINFO info{{sizeof(BITMAPINFOHEADER), 64, 64, 1, 24, BI_RGB, 0, 0, 0, 0, 0}, {}};
  Require(image->GetBits(0), "loading the small image");
  SetStretchBltMode(buffer.dc, COLORONCOLOR);
  Report(
      "opaque stretch from 64 x 64",
      [&] { image->DrawStretch(buffer.dc, &kWhole, buffer.bits, &kWhole, &from); }, "StretchDIBits",
      [&] {
        StretchDIBits(buffer.dc, 0, 0, kWidth, kHeight, 0, 0, 64, 64, image->GetBits(0), &info,
                      DIB_RGB_COLORS, SRCCOPY);
      },
      0.2);
}

void PaintOverhead(const Pixels& target) {
  const Attached window(L"200");
  // The buffer is made anew in every round, so the cost of allocating it is part of the time by
  // hand.
  const auto by_hand = [&] {
    const Pixels buffer(kWidth, kHeight);
    for (int i = 0; i < 200; ++i) {
      const RECT cell = Cell(i);
      qxDrawByStyle(L"face", buffer.dc, &kWhole, buffer.bits, &cell, qxStateNormal, L"Ok");
    }
    BitBlt(target.dc, 0, 0, kWidth, kHeight, buffer.dc, 0, 0, SRCCOPY);
    // GDI may hold drawing calls back in a batch. Flushing makes their work fall inside the
    // measured time.
    GdiFlush();
  };
  Report(
      "paint of 200 buttons", [&] { window.Paint(target); }, "by hand", by_hand, 1.2);
}

void Scaling(const Pixels& target) {
  // Each round makes a temporary that dies at once, so detaching and destroying are timed along
  // with attaching. Ten times the controls at a steady cost for each gives a ratio near 10, which
  // 12 lets pass; quadratic growth would come near 100.
  Report(
      "attach, 2,000 controls", [] { Attached(L"2000"); }, "200 controls", [] { Attached(L"200"); }, 12,
      kFewRounds);

  const Attached large(L"2000"), small(L"200");
  Report(
      "paint, 2,000 controls", [&] { large.Paint(target); }, "200 controls", [&] { small.Paint(target); }, 12,
      kFewRounds);
  // From button to button, which repaints; and where the whole list is searched in vain.
  const auto cross = [](const Attached& window) { return [&] { window.Move(5, 5), window.Move(20, 5); }; };
  // Right and bottom edges are exclusive, so x = 800 and y = 600 lie just past the last column and
  // row of cells.
  const auto glide = [](const Attached& window) { return [&] { window.Move(kWidth, kHeight); }; };
  Report("mouse over buttons, 2,000", cross(large), "200 controls", cross(small), 12, kFewRounds);
  Report("mouse over nothing, 2,000", glide(large), "200 controls", glide(small), 12);

  // A clone is taken into the window's list with one pass over it.
  int number = 0;
  // Both windows draw on the same counter, so no two clones get the same number. The inner lambda
  // holds the window and the counter by reference, and both must outlive the Report call.
  const auto clone = [&](const Attached& window) {
    return [&] {
      qxWindow* root = window.window();
      qxPlugin* copy = root->GetPluginByName(L"b0")->Clone(root, ++number);
      Require(copy, "cloning");
      // The name is copied first, so that the string stays good even if the removal frees the
      // clone it came from.
      root->RemovePlugin(std::wstring(copy->get_name()).c_str());
    };
  };
  Report("clone and remove, 2,000", clone(large), "200 controls", clone(small), 12, kFewRounds);
}

void LongList(const Pixels& target) {
  const auto fill = [](const Attached& window, int count) {
    qxPlugin* list = window.window()->GetPluginByName(L"items");
    Require(list, "making the list box");
    for (int i = 0; i < count; ++i) static_cast<qxListBox*>(list)->InsertItem(-1, L"An item");
    // Scrolling is the bar's business, or a script's: VScroll has no slot.
    VARIANT arguments[2]{};
    arguments[0].vt = arguments[1].vt = VT_I4;
    // IDispatch takes its arguments last first, so 3 is the first parameter and this position the
    // second. With 600 / 20 = 30 rows in view, the position is 99,970 for 100,000 items and 70 for
    // 100.
    arguments[0].lVal = count - kHeight / 20;
    arguments[1].lVal = 3;
    DISPPARAMS params{arguments, nullptr, 2, 0};
    Require(list->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr) == S_OK,
            "scrolling");
  };
  const Attached large(L"list"), small(L"list");
  fill(large, 100'000);
  fill(small, 100);
  // Both windows show thirty rows, so the number of items should hardly matter. A cost in
  // proportion to it would give a ratio near 1,000.
  Report(
      "paint at the end of 100,000", [&] { large.Paint(target); }, "100 items", [&] { small.Paint(target); },
      1.2, 101);
  // From item to item, which repaints.
  const auto hover = [](const Attached& window) { return [&] { window.Move(5, 5), window.Move(5, 25); }; };
  Report("hover at the end of 100,000", hover(large), "100 items", hover(small), 1.2, 101);

  const Attached barred(L"barred");
  auto* list = static_cast<qxListBox*>(barred.window()->GetPluginByName(L"items"));
  Require(list && list->GetVertScrollBar(), "making the list box with a bar");
  const auto append = [list](int count) {
    return [list, count] {
      // Each round clears what the one before left, so clearing is timed too, except in the first
      // round, which starts empty.
      list->RemoveAll();
      for (int i = 0; i < count; ++i) list->InsertItem(-1, L"An item");
    };
  };
  Report("append 100,000 items", append(100'000), "10,000 items", append(10'000), 12, 5);
}

// The edit against the system's EDIT alone, both children of the same window, so that the notifications of
// a typed character cost both alike. Each pair of characters types one and takes it back.
void EditMessages() {
  // This must stay even: then each x has its backspace, and every round starts from the same text.
  constexpr int kMessages = 100;
  const Attached window(L"edit");
  const HWND ours = static_cast<qxEdit*>(window.window()->GetPluginByName(L"e"))->GetAttach();
  const HWND theirs = CreateWindowW(L"EDIT", L"Some text", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 30, 200,
                                    20, GetParent(ours), nullptr, nullptr, nullptr);
  Require(IsWindow(ours) && theirs, "making the EDITs");
  const auto ask = [](HWND edit) {
    return [edit] {
      for (int i = 0; i < kMessages; ++i) SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
    };
  };
  const auto type = [](HWND edit) {
    return [edit] {
      for (int i = 0; i < kMessages; ++i) SendMessageW(edit, WM_CHAR, i % 2 ? '\b' : 'x', 1);
    };
  };
  Report("WM_GETTEXTLENGTH to an edit", ask(ours), "system's EDIT", ask(theirs), 150, 101);
  Report("WM_CHAR to an edit", type(ours), "system's EDIT", type(theirs), 2, 101);
  DestroyWindow(theirs);
}

// Into the innermost list and out of them all: every list changes its hot item at each move.
void DeepLists() {
  const Attached deep(L"nested64"), shallow(L"nested16");
  const auto cross = [](const Attached& window) {
    // The second point is on the window's last row, y = 599. The outermost list is 600 high and
    // covers it, while the next one is only 598 high.
    return [&] { window.Move(kWidth / 2, kHeight / 2), window.Move(kWidth / 2, kHeight - 1); };
  };
  // Four times the depth may cost up to 4 * 4 = 16 times as much, so quadratic growth still meets
  // this target.
  Report("mouse over 64 nested lists", cross(deep), "16 nested", cross(shallow), 16, kFewRounds);
}

// The style is loaded before an image or window is looked up by name. Every Attached is local to
// its benchmark, so the windows are detached by the time Destroy runs.
void Run() {
  const qxtest::TempFile skin(qxtest::Zip(SkinEntries()));
  Require(qxLoadStyleW(skin.path()), "opening the skin");
  const Pixels buffer(kWidth, kHeight);
  AlphaImage(buffer);
  OpaqueStretch(buffer);
  PaintOverhead(buffer);
  Scaling(buffer);
  LongList(buffer);
  EditMessages();
  DeepLists();
  qxGetWinManager()->Destroy();
}

}  // namespace
}  // namespace qx

// A missed target is only printed and leaves the exit code at 0; a failed Require ends the process
// with 1.
int main() { qx::Run(); }
