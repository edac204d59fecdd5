#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "tests/support/both_axes.h"

namespace qxtest {
namespace {

// Two panes and a bar from 100 to 104, in a panel 300 long that starts 10 into the window. Everything is
// written for a bar that moves sideways, and turned round for the other axis.
class Splitter : public BothAxes {
 protected:
  Host& Open(const std::string& first = "width='100'", const std::string& second = "left='104' width='196'",
             const std::string& bar = "") {
    const std::string controls =
        "<layout name='panel' left='10' horzanchor='2' height='50'>"
        "<layout name='a' style='red' zorder='1' height='50' " +
        first +
        "/>"
        "<splitter name='s' style='states' zorder='1' left='100' width='4' height='50' firstminpixel='20' "
        "secondminpixel='30' firstpluginname='a' secondpluginname='b' " +
        bar + (vertical() ? " vert='true'" : "") +
        "/>"
        "<layout name='b' style='blue' zorder='1' height='50' " +
        second + "/></layout>";
    return host_.emplace(
        SkinSource{.controls = Reworded(controls), .window = Reworded("width='310' height='50'")});
  }

  static std::string Reworded(const std::string& text) {
    static const std::map<std::string, std::string> kWords = {
        {"left", "top"},     {"right", "bottom"},          {"width", "height"},
        {"height", "width"}, {"horzanchor", "vertanchor"}, {"MoveHorz", "MoveVert"}};
    std::string turned;
    for (size_t at = 0; at < text.size();) {
      const auto word = std::ranges::find_if(
          kWords, [&](auto& w) { return text.compare(at, w.first.size(), w.first) == 0; });
      const bool swap = vertical() && word != kWords.end();
      turned += swap ? word->second : text.substr(at, 1);
      at += swap ? word->first.size() : 1;
    }
    return turned;
  }

  std::string Eval(const std::string& code) { return host_->Eval(Reworded(code)); }
  // The six edges, from the start of the panel.
  std::string Edges() {
    return Eval(
        "function at(p) { return (p.left - 10) + '-' + (p.right - 10); } [at($('a')), at($('s')), "
        "at($('b'))]");
  }
  POINT At(int along) const { return Turned(10 + along, 25); }
  void MoveTo(int along) { host_->Move(At(along).x, At(along).y); }
  void Grip(int along) {
    MoveTo(along);
    host_->Press();
  }
  void Drop(int along) {
    MoveTo(along);
    host_->Release();
  }
  COLORREF Pixel(int along) { return host_->Pixel(At(along).x, At(along).y); }
  void SetLength(int length) {
    vertical() ? host_->SetSize(50, 10 + length) : host_->SetSize(10 + length, 50);
  }

  std::optional<Host> host_;
};

INSTANTIATE_TEST_SUITE_P(BothAxes, Splitter, testing::Bool());

TEST_P(Splitter, MovesThePanesOnReleaseWithinTheirLimits) {
  Host& host = Open();
  MoveTo(102);
  EXPECT_EQ(Pixel(102), StateColor(qxStateOver));
  Grip(102);
  MoveTo(150);
  EXPECT_EQ(Pixel(102), StateColor(qxStatePress));
  EXPECT_EQ(Edges(), "0-100,100-104,104-300");
  host.Pump();
  Drop(152);
  EXPECT_EQ(Edges(), "0-150,150-154,154-300");
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(GetUpdateRect(host.hwnd(), nullptr, FALSE));

  Grip(153);
  Drop(-40);
  EXPECT_EQ(Edges(), "0-20,20-24,24-300");
  Grip(20);
  Drop(290);
  EXPECT_EQ(Edges(), "0-266,266-270,270-300");

  MoveTo(267);
  host.Release();
  EXPECT_EQ(Edges(), "0-266,266-270,270-300");
}

TEST_P(Splitter, DrawsOneGhostOnTheScreenAndLeaksNothing) {
  Host& host = Open();
  Grip(102);
  host.Pump();
  // Two neighbours across the bar, of which a chequered ghost inverts one.
  const auto ghost_at = [&](int along) {
    POINT point = At(along);
    ClientToScreen(host.hwnd(), &point);
    const HDC screen = GetDC(nullptr);
    const bool differ =
        GetPixel(screen, point.x, point.y) != GetPixel(screen, point.x + vertical(), point.y + !vertical());
    ReleaseDC(nullptr, screen);
    return differ;
  };
  MoveTo(152);
  EXPECT_TRUE(ghost_at(150) && ghost_at(153));
  EXPECT_FALSE(ghost_at(149) || ghost_at(154));
  const int objects = CountGdiObjects();
  MoveTo(295);
  MoveTo(299);
  EXPECT_TRUE(ghost_at(266) && ghost_at(269));
  EXPECT_FALSE(ghost_at(150) || ghost_at(270));
  EXPECT_EQ(CountGdiObjects(), objects);

  host.window()->Redraw();
  host.Pump();
  MoveTo(202);
  EXPECT_TRUE(ghost_at(200));
  EXPECT_FALSE(ghost_at(266));
}

TEST_P(Splitter, RewritesWhicheverValueAPanesAnchorHeeds) {
  const struct {
    const char *first, *second, *edges, *values;
  } cases[] = {
      {"width='100'", "left='104' width='196'", "0-5,5-9,9-300", "5,0,9,291,0"},
      {"horzanchor='2' right='200'", "left='-196' horzanchor='2' right='6'", "0-5,5-9,9-294",
       "0,295,-291,0,6"},
      {"horzanchor='1' width='33'", "left='104' horzanchor='1' width='65'", "0-3,3-7,7-298", "1,0,7,97,0"},
  };
  for (const auto& [first, second, edges, values] : cases) {
    Open(first, second);
    Eval("$('s').MoveHorz(95)");
    EXPECT_EQ(Edges(), edges);
    EXPECT_EQ(Eval("with ($('b')) [$('a').pos_width, $('a').pos_right, pos_left, pos_width, pos_right]"),
              values);
  }
  SetLength(0);
  EXPECT_EQ(Eval("$('s').MoveHorz(-9); [$('a').pos_width, $('b').pos_width]"), "0,0");
}

// The first pane comes before the bar, and must end where the bar begins all the same.
TEST_P(Splitter, StaysWithOnePaneWhenTheParentGrows) {
  const struct {
    const char *first, *second, *bar, *edges;
  } cases[] = {
      {"horzanchor='1' width='50'", "left='104' horzanchor='2'", "dockfirst='true'", "0-200,200-204,204-400"},
      {"width='100'", "left='104' width='196'", "dockfirst='true'", "0-100,100-104,104-300"},
      {"horzanchor='2' right='200'", "left='-150' width='150'", "", "0-246,246-250,250-400"},
      {"width='100'", "left='-196' width='196'", "", "0-200,200-204,204-400"},
  };
  for (const auto& [first, second, bar, edges] : cases) {
    Open(first, second, bar);
    SetLength(400);
    EXPECT_EQ(Edges(), edges) << first << ' ' << bar;
  }
}

TEST_P(Splitter, TakesItsPanesFromAScript) {
  Open();
  EXPECT_EQ(Eval("with ($('s')) [firstplugin.name, secondplugin.name, firstminpixel, secondminpixel, "
                 "dockfirst, bvert]"),
            std::string("a,b,20,30,false,") + (vertical() ? "true" : "false"));
  EXPECT_EQ(Eval("$('s').firstplugin = resManager"), "error");

  Eval("$('s').firstplugin = null; $('s').MoveHorz(10)");
  Grip(102);
  EXPECT_EQ(GetCapture(), nullptr);
  Drop(50);
  EXPECT_EQ(Edges(), "0-100,100-104,104-300");

  Eval("with ($('s')) { firstplugin = $('a'); firstminpixel = 70; }");
  Grip(102);
  Drop(50);
  EXPECT_EQ(Edges(), "0-70,70-74,74-300");
}

TEST_P(Splitter, StopsWhenAPaneLeadsBackToIt) {
  Open();
  for (const std::string pane : {"$('s')", "$('panel')", "W()"}) {
    EXPECT_EQ(
        Eval("with ($('s')) { firstplugin = secondplugin = " + pane + "; Resize(0); MoveHorz(1); name }"),
        "s");
  }
}

TEST_P(Splitter, GivesTheMouseBackWhenAPaneOrItselfIsRemoved) {
  Host& host = Open();
  Grip(102);
  host.window()->RemovePlugin(L"b");
  Drop(50);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(host.Get<qxSplitter>(L"s")->get_secondplugin(), nullptr);

  for (const wchar_t* victim : {L"a", L"s", L"b", L"panel"}) {
    Open();
    Grip(102);
    host.on_event = [&](qxPlugin*, const qxEventParam& event) {
      if (event.id == qxEventRectChanged) host.window()->RemovePlugin(victim);
    };
    Drop(50);
    EXPECT_EQ(host.Get(victim), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

// The first pane is ended by the handler of the second's report, while the bar still has the first to
// place.
TEST_P(Splitter, LetsAHandlerRemoveTheFirstPaneAsTheSecondIsPlaced) {
  Host& host = Open();
  host.on_event = [&](qxPlugin* source, const qxEventParam& event) {
    if (event.id == qxEventRectChanged && source == host.Get(L"b")) host.window()->RemovePlugin(L"a");
  };
  SetLength(400);
  EXPECT_EQ(host.Get(L"a"), nullptr);
  EXPECT_EQ(host.Get<qxSplitter>(L"s")->get_firstplugin(), nullptr);
  EXPECT_EQ(Eval("[$('s').left - 10, $('b').left - 10]"), "100,104");
}

// Splits nested in their panes, in a window that grows from 600 to 800 wide, whose first bar is then dragged
// 32 pixels to the right. Each plug-in's left and right edge, in the order of the tree, are what placing
// every pane once gives.
struct NestedSplits {
  std::string controls;
  int plugins;
  int grip;  // on the first bar
  std::string resized, dragged;
};

// How deeply placements may nest, as docs/controls.md promises.
constexpr int kMaxPlacing = 512;
// One that leaves the axis as it is.
constexpr int kAnyOtherAnchor = 3;

std::string Name(const char* prefix, int level) { return prefix + std::to_string(level); }
std::string Edges(const std::string& name, int left, int right) {
  return ' ' + name + ':' + std::to_string(left) + '-' + std::to_string(right);
}

// Each second pane holds the next split: a first pane 26 wide, a bar, and a pane 70% as wide as the one
// that holds it. The drag makes the first split's percentage anew.
NestedSplits SplitsInSecondPanes(int depth) {
  std::string controls = "<layout name='p0' horzanchor='2' height='50'>";
  for (int level = 0; level < depth; ++level) {
    controls += "<layout name='" + Name("a", level) + "' width='30' height='50'/><splitter name='" +
                Name("s", level) +
                "' style='states' zorder='1' left='26' width='4' height='50' firstpluginname='" +
                Name("a", level) + "' secondpluginname='" + Name("p", level + 1) + "'/><layout name='" +
                Name("p", level + 1) + "' left='30' horzanchor='1' width='70' height='50'>";
  }
  for (int level = 0; level <= depth; ++level) controls += "</layout>";
  const auto edges = [depth](int first_pane, int percent) {
    std::string edges = Edges("p0", 0, 800);
    for (int level = 0, left = 0, width = 800; level < depth; ++level) {
      const int bar = left + (level ? 26 : first_pane);
      edges += Edges(Name("a", level), left, bar) + Edges(Name("s", level), bar, bar + 4);
      width = width * (level ? 70 : percent) / 100;
      left = bar + 4;
      edges += Edges(Name("p", level + 1), left, left + width);
    }
    return edges;
  };
  return {controls, 3 * depth + 1, 28, edges(26, 70), edges(58, 66)};
}

// Each bar's second pane is the next bar, which it holds, with that bar's first pane. The drag goes no
// further than the second pane allows, which is 4 pixels.
NestedSplits SplitsInBars(int depth) {
  std::string controls =
      "<layout name='p' horzanchor='2' height='50'><layout name='a0' width='100' height='50'/>";
  for (int level = 0; level < depth; ++level) {
    if (level) controls += "<layout name='" + Name("a", level) + "' left='-10' width='6' height='50'/>";
    controls += "<splitter name='" + Name("s", level) + "' style='states' zorder='1' left='" +
                (level ? "4" : "-300") + "' width='4' height='50' firstpluginname='" + Name("a", level) +
                "' secondpluginname='" + Name("s", level + 1) + "'>";
  }
  controls += "<layout name='" + Name("s", depth) + "' left='4' width='50' height='50'/>";
  for (int level = 0; level < depth; ++level) controls += "</splitter>";
  controls += "</layout>";
  const auto edges = [depth](int from) {
    std::string edges;
    for (int level = from; level < depth; ++level) {
      edges += Edges(Name("a", level), 290 + 4 * level, 300 + 4 * level) +
               Edges(Name("s", level), 300 + 4 * level, 304 + 4 * level);
    }
    return edges + Edges(Name("s", depth), 300 + 4 * depth, 350 + 4 * depth);
  };
  const std::string start = Edges("p", 0, 800);
  return {controls, 2 * depth + 2, 302, start + Edges("a0", 0, 300) + Edges("s0", 300, 304) + edges(1),
          start + " a0:0-304 s0:304-308 a1:298-304 s1:304-304 a2:294-308 s2:308-312" + edges(3)};
}

// Each plug-in's left and right edge, in the order of the tree.
std::string TreeEdges(Host& host) {
  return host.Eval(
      "var edges = ''; function walk(p) { for (var c = p.GetFirstChild(); c; c = c.GetNextSibling()) "
      "{ edges += ' ' + c.name + ':' + c.left + '-' + c.right; walk(c); } } walk(W()); edges");
}

// Placing a pane again at each level, as its splitter and then its parent did, would cost 2^depth.
TEST(NestedSplitters, CostInProportionToTheirPanes) {
  for (const auto shape : {SplitsInSecondPanes, SplitsInBars}) {
    for (const int depth : {4, 8, 14}) {
      const NestedSplits splits = shape(depth);
      Host host({.controls = splits.controls, .window = "width='600' height='50' style='white'"});
      int reports = 0;
      host.on_event = [&](qxPlugin*, const qxEventParam& event) {
        reports += event.id == qxEventRectChanged;
      };
      const auto edges = [&] { return TreeEdges(host); };
      host.SetSize(800, 50);
      EXPECT_EQ(reports, splits.plugins) << depth;
      EXPECT_EQ(edges(), splits.resized) << depth;

      reports = 0;
      host.Move(splits.grip, 25);
      host.Press();
      host.Move(splits.grip + 32, 25);
      host.Release();
      EXPECT_LE(reports, 3 * splits.plugins) << depth;
      EXPECT_EQ(edges(), splits.dragged) << depth;
    }
  }
}

// Bars in a row whose panes are the bars after them: both the next one, or the next and the one after it,
// the last ones being plain panes. Such panes place each other again and again, but a resize or a drag
// must not double its work at each bar.
TEST(NestedSplitters, CostNoMoreThanTheSquareOfBarsThatArePanesOfEachOther) {
  constexpr int kBars = 18;
  for (const int step : {1, 2}) {
    std::string controls = "<layout name='p' horzanchor='2' height='50'>";
    for (int bar = 0; bar < kBars; ++bar) {
      controls += "<splitter name='" + Name("s", bar) + "' left='" + std::to_string(10 * bar) +
                  "' width='4' height='50' firstpluginname='" + Name("s", bar + 1) + "' secondpluginname='" +
                  Name("s", bar + step) + "'/>";
    }
    for (int pane = kBars; pane < kBars + step; ++pane) {
      controls += "<layout name='" + Name("s", pane) + "' left='-50' width='50' height='50'/>";
    }
    Host host({.controls = controls + "</layout>", .window = "width='600' height='50' style='white'"});
    int reports = 0;
    host.on_event = [&](qxPlugin*, const qxEventParam& event) { reports += event.id == qxEventRectChanged; };
    host.SetSize(800, 50);
    EXPECT_LE(reports, kBars * kBars) << step;
    reports = 0;
    host.Eval("$('s0').MoveHorz(-20)");
    EXPECT_LE(reports, kBars * kBars) << step;
  }
}

// Bars deep inside the pane that they split, as clones of a split hung one in another are. A drag places
// that pane, and each bar inside that its placing reaches would place it again, afresh, from in there.
TEST(NestedSplitters, InsideTheirOwnPaneCostInProportionToIt) {
  constexpr int kLevels = 60;
  for (const int bars : {2, 6}) {
    std::string controls =
        "<static name='panes' horzanchor='2' vertanchor='2'><static name='a' width='50' vertanchor='2'/>"
        "<static name='b' left='54' horzanchor='2' vertanchor='2'>";
    for (int level = 0; level < kLevels; ++level) {
      controls += "<static horzanchor='2' vertanchor='2'>";
      if (level % (kLevels / bars) > 0) continue;
      controls += "<splitter name='" + Name("s", level) +
                  "' firstpluginname='a' secondpluginname='b' width='4' vertanchor='2'/>";
    }
    for (int level = 0; level < kLevels; ++level) controls += "</static>";
    Host host(
        {.controls = controls + "</static></static>", .window = "width='600' height='50' style='white'"});
    int reports = 0;
    host.on_event = [&](qxPlugin*, const qxEventParam& event) { reports += event.id == qxEventRectChanged; };
    EXPECT_EQ(host.Eval("$('s0').MoveHorz(10); $('b').left - $('a').right"), "4") << bars;
    EXPECT_LE(reports, (bars + 1) * (kLevels + bars + 3)) << bars;

    // The parent of the panes holds a pass of the drag's, and may go while it is open.
    host.on_event = [&](auto...) { host.window()->RemovePlugin(L"panes"); };
    host.Eval("$('s0').MoveHorz(10)");
    EXPECT_EQ(host.Get(L"s0"), nullptr) << bars;
  }
}

// A pane is left as its splitter placed it only within one Resize of its parent: one that a handler starts
// places everything afresh, and a handler may remove any of them on the way.
TEST(NestedSplitters, HeedHandlersThatResizeOrRemoveOnTheWay) {
  const NestedSplits splits = SplitsInSecondPanes(4);
  for (const wchar_t* victim : {L"", L"p1", L"s0", L"p0", L"p3"}) {
    Host host({.controls = splits.controls, .window = "width='600' height='50' style='white'"});
    bool acted = false;
    host.on_event = [&](qxPlugin* source, const qxEventParam& event) {
      if (event.id != qxEventRectChanged || source != host.Get(L"s0") || std::exchange(acted, true)) return;
      if (*victim) {
        host.window()->RemovePlugin(victim);
      } else {
        host.Eval("$('p4').pos_width = 50; W().Resize(0)");
      }
    };
    host.SetSize(800, 50);
    EXPECT_TRUE(acted);
    if (*victim) {
      EXPECT_EQ(host.Get(victim), nullptr);
    } else {
      EXPECT_EQ(host.Eval("$('p4').width"), "137");
    }
    host.SetSize(700, 50);
    EXPECT_EQ(host.Eval("W().width"), "700");
  }
}

// A handler that changes each pane as it hears of its placement, or sets its rectangle again, in a way that
// moves nothing. Each would be placed again, by its splitter and by its parent, and inside that again, so
// that the work doubled at each split; a pane is placed again inside the placing again of another only so
// many times in a resize.
TEST(NestedSplitters, StayWithinTheSquareWhenAHandlerChangesEveryPaneItHearsOf) {
  const std::function<void(qxPlugin&)> kHandlers[] = {
      [](qxPlugin& pane) {
        pane.put_pos_vertanchor(pane.get_pos_vertanchor() == qxAnchorPixels ? kAnyOtherAnchor
                                                                            : qxAnchorPixels);
      },
      [](qxPlugin& pane) {
        const RECT rect = RectOf(&pane);
        pane.SetRect(&rect);
      }};
  for (const auto& handler : kHandlers) {
    for (const auto shape : {SplitsInSecondPanes, SplitsInBars}) {
      for (const int depth : {20, 60}) {
        const NestedSplits splits = shape(depth);
        Host host({.controls = splits.controls, .window = "width='600' height='50' style='white'"});
        int reports = 0;
        host.on_event = [&](qxPlugin* source, const qxEventParam& event) {
          if (event.id != qxEventRectChanged) return;
          ++reports;
          handler(*source);
        };
        host.SetSize(800, 50);
        EXPECT_LE(reports, splits.plugins * splits.plugins) << depth;
        EXPECT_EQ(TreeEdges(host), splits.resized) << depth;
      }
    }
  }
}

// Panes side by side, each changed once as it is placed, are each placed again, however many they are.
TEST(NestedSplitters, AreEachPlacedAgainHoweverManyAHandlerChanges) {
  // The checked heap holds too few for twice the bound; it still sees each group placed again.
  const int groups = LibraryHeap() ? 150 : 2 * kMaxPlacing;
  std::string controls = "<layout name='panel' horzanchor='2' height='50'>";
  for (int k = 0; k < groups; ++k) {
    const std::string n = std::to_string(k);
    controls += "<layout name='a" + n + "' width='10' height='50'/><splitter name='s" + n +
                "' left='10' width='4' height='50' firstpluginname='a" + n + "' secondpluginname='b" + n +
                "'/><layout name='b" + n + "' left='14' width='30' height='50'/>";
  }
  Host host({.controls = controls + "</layout>", .window = "width='600' height='50'"});
  std::set<qxPlugin*> changed;
  host.on_event = [&](qxPlugin* source, const qxEventParam& event) {
    if (event.id == qxEventRectChanged && source->get_name()[0] == L'b' && changed.insert(source).second)
      source->put_pos_width(20);
  };
  host.SetSize(800, 50);
  ASSERT_EQ(changed.size(), groups);
  for (int k = 0; k < groups; k += groups / 8) {
    const RECT pane = RectOf(host.Get((L"b" + std::to_wstring(k)).c_str()));
    EXPECT_EQ(pane.right - pane.left, 20) << k;
  }
  const RECT last = RectOf(host.Get((L"b" + std::to_wstring(groups - 1)).c_str()));
  EXPECT_EQ(last.right - last.left, 20);
}

// A handler that changes a pane, or what is below it, after it has been placed, while its parent's Resize
// is still under way. Whatever the skip leaves must be what a fresh Resize of the end state gives.
TEST(NestedSplitters, PlaceAgainWhatAHandlerChanges) {
  const std::string panel =
      "<layout name='panel' left='10' horzanchor='2' height='50'>"
      "<layout name='a' width='100' height='50'/>"
      "<splitter name='s' left='100' width='4' height='50' firstpluginname='a' secondpluginname='b'/>"
      "<layout name='b' left='104' horzanchor='2' height='50'><layout name='c' width='50' "
      "height='50'/></layout>"
      "</layout>";
  // A bar that is a pane of another, and goes where its own second pane is.
  const std::string bar_in_a_pane =
      "<layout name='panel' horzanchor='2' height='50'>"
      "<layout name='x' width='100' height='50'/>"
      "<splitter name='t' left='100' width='4' height='50' firstpluginname='x' secondpluginname='s'/>"
      "<layout name='a' left='104' width='100' height='50'/>"
      "<splitter name='s' left='204' width='4' height='50' firstpluginname='a' secondpluginname='b'/>"
      "<layout name='b' left='208' horzanchor='2' height='50'/></layout>";
  const struct {
    const wchar_t* heard;  // the first report of which runs the code
    std::string code;
    const wchar_t* changed;
    RECT fresh;  // where that one ends up
    const std::string* controls = nullptr;
    // Whether the whole layout is then as a fresh Resize gives: one pass does not go back to a bar that
    // follows a pane placed again after it.
    bool settles = true;
  } cases[] = {
      {L"b", "$('b').pos_horzanchor = 0; $('b').pos_width = 25", L"b", {114, 0, 139, 50}},
      {L"b", "$('a').pos_width = 30; $('a').Resize(0)", L"a", {10, 0, 110, 50}},
      {L"s", "$('c').pos_left = 7", L"c", {121, 0, 171, 50}},
      // Below the pane, in the pane's own Resize, once the pane has placed it.
      {L"c", "$('c').pos_left = 7", L"c", {121, 0, 171, 50}},
      // Resized afresh from inside the pass, and so placed in another pass of the same parent.
      {L"a", "$('b').pos_left = 120; W().Resize(0)", L"b", {130, 0, 600, 50}},
      {L"a", "$('a').pos_width = 60; $('a').Resize(0); $('b').pos_left = 120", L"b", {130, 0, 600, 50}},
      // Its rectangle set by hand, which the values it holds do not give.
      {L"b",
       "with ($('b')) { left = 1; top = 2; right = 3; bottom = 4; }",
       L"b",
       {114, 0, 600, 50},
       nullptr,
       false},
      // Removed below the pane, which is left as it was placed.
      {L"b", "W().RemovePlugin('c')", L"b", {114, 0, 600, 50}},
      // The bar that follows the pane, when its own splitter is a pane of another that has placed it.
      {L"b", "$('b').pos_left = 300", L"s", {296, 0, 300, 50}, &bar_in_a_pane, false},
      // The bar's followed pane moved once the bar has been placed, from its own report.
      {L"s", "$('b').pos_left = 300", L"s", {296, 0, 300, 50}, &bar_in_a_pane, false},
      // The pane's rectangle set by hand as it is placed, which the pass then puts back from its values.
      {L"b", "$('b').left = 300", L"s", {204, 0, 208, 50}, &bar_in_a_pane, false},
  };
  for (const auto& [heard, code, changed, fresh, controls, settles] : cases) {
    Host host({.controls = controls ? *controls : panel, .window = "width='400' height='50'"});
    bool acted = false;
    host.on_event = [&](qxPlugin* source, const qxEventParam& event) {
      if (event.id == qxEventRectChanged && source == host.Get(heard) && !std::exchange(acted, true)) {
        host.Eval(code);
      }
    };
    const auto places = [&] {
      std::string places;
      for (const wchar_t* name : {L"panel", L"x", L"t", L"a", L"s", L"b", L"c"}) {
        if (qxPlugin* plugin = host.Get(name)) places += testing::PrintToString(RectOf(plugin));
      }
      return places;
    };
    host.SetSize(600, 50);
    ASSERT_TRUE(acted) << code;
    host.on_event = {};
    const std::string resized = places();
    EXPECT_EQ(RectOf(host.Get(changed)), fresh) << code;
    host.window()->Resize(nullptr);
    if (settles) {
      EXPECT_EQ(resized, places()) << code;
    }
  }
}

constexpr size_t kStack = 1 << 20;  // that most hosts have, which the tests are linked with

// How far the stack goes below its top while `run` runs. What lies below the caller is painted first, and
// the lowest paint that `run` has written over shows how deep it went.
size_t DeepestStack(const std::function<void()>& run) {
  constexpr BYTE kPaint = 0xA5;
  constexpr size_t kPage = 4096, kSpare = 16 * kPage, kSlack = kPage;
  MEMORY_BASIC_INFORMATION region{};
  VirtualQuery(&region, &region, sizeof region);
  auto* const top = static_cast<BYTE*>(reinterpret_cast<NT_TIB*>(NtCurrentTeb())->StackBase);
  BYTE* const bottom = static_cast<BYTE*>(region.AllocationBase) + kSpare;
  BYTE* const here = reinterpret_cast<BYTE*>(&region) - kSlack;
  EXPECT_EQ(top - static_cast<BYTE*>(region.AllocationBase), kStack);
  // The stack grows a page at a time, each reached through the one above it.
  for (volatile BYTE* page = here; page > bottom; page -= kPage) *page = kPaint;
  std::fill(bottom, here, kPaint);
  run();
  const BYTE* used = std::find_if(bottom, here, [](BYTE b) { return b != kPaint; });
  return top - used;
}

// Splitters chained through their panes, which the tree's depth does not bound: each stops where
// placements are nested too deeply, with half the host's stack to spare, and places nothing more in that
// resize, so that what a handler starts on the way cannot fan out either.
TEST(NestedSplitters, StopAtTheBoundOfNestedPlacements) {
  const int chain = LibraryHeap() ? 600 : 10 * kMaxPlacing;  // the checked heap holds no more
  const auto bars = [](int count, const std::function<std::string(int)>& panes) {
    std::string controls = "<layout name='p' horzanchor='2' height='50'>";
    for (int k = 0; k < count; ++k) {
      controls += "<splitter name='" + Name("s", k) + "' left='" + std::to_string(k % 500) +
                  "' width='4' height='50' " + panes(k) + "/>";
    }
    return controls + "<layout name='b' left='-50' width='50' height='50'/></layout>";
  };
  const auto named = [](const std::string& first, const std::string& second) {
    return "firstpluginname='" + first + "' secondpluginname='" + second + "'";
  };
  // Each a layout that holds a pane and a splitter whose other pane is the next layout, the last's the
  // first: pane links and parent links by turns, round a cycle.
  std::string cycle = "<layout name='p' horzanchor='2' height='50'>";
  for (int k = 0, count = chain / 3; k < count; ++k) {
    cycle += "<layout name='" + Name("l", k) + "' horzanchor='2' height='50'><layout name='" + Name("b", k) +
             "' width='10' height='50'/><splitter name='" + Name("t", k) +
             "' left='10' width='4' height='50' " + named(Name("l", (k + 1) % count), Name("b", k)) +
             "/></layout>";
  }
  cycle += "</layout>";
  const std::string clones = "var last = $('s0'); for (var i = 1; i <= " + std::to_string(chain) +
                             "; ++i) { var c = $('s0').Clone($('p'), i); last.firstplugin = c; last = c; }";
  const std::string clone_below_bound = "s0" + std::to_string(kMaxPlacing - 20);
  const struct {
    const char* name;
    std::string controls, script;
    std::function<void(Host&, qxPlugin*)> on_report;
    int reports = 0;  // exactly, where the shape makes it plain: each level reports once, to the bound
  } cases[] = {
      {"each the next's both panes",
       bars(chain, [&](int k) { return named(Name("s", k + 1), Name("s", k + 1)); }),
       "",
       {},
       kMaxPlacing},
      {"clones, each the first pane of the one before",
       bars(1, [&](int) { return named("b", "b"); }),
       clones,
       {}},
      {"by turns through panes and parents", cycle, "", {}},
      // A handler deep in the chain starts a Resize, which can go no deeper than what is left.
      {"resized from a handler near the bound", bars(1, [&](int) { return named("b", "b"); }), clones,
       [&](Host& host, qxPlugin* source) {
         if (source->get_name() == Wide(clone_below_bound)) host.window()->Resize(nullptr);
       }},
      {"removed from a handler on the way", bars(1, [&](int) { return named("b", "b"); }), clones,
       [&](Host& host, qxPlugin* source) {
         if (source->get_name() == std::wstring(L"s0300")) host.window()->RemovePlugin(L"p");
       }},
  };
  for (const auto& c : cases) {
    Host host({.controls = c.controls, .window = "width='600' height='50'"});
    if (!c.script.empty()) host.Eval(c.script);
    int reports = 0;
    host.on_event = [&](qxPlugin* source, const qxEventParam& event) {
      if (event.id != qxEventRectChanged) return;
      ++reports;
      if (c.on_report) c.on_report(host, source);
    };
    const size_t deepest = DeepestStack([&] { host.SetSize(800, 50); });
    EXPECT_LT(deepest, kStack / 2) << c.name;
    EXPECT_LE(reports, 2 * kMaxPlacing) << c.name;
    if (c.reports) {
      EXPECT_EQ(reports, c.reports) << c.name;
    }
    host.on_event = {};
    host.SetSize(700, 50);
    EXPECT_EQ(host.Eval("W().width"), "700") << c.name;
  }
}

// A tree as deep as a skin's document may nest, with a split in every second pane, is placed whole, as
// every pane once.
TEST(NestedSplitters, AreAllPlacedAsDeepAsTheTreeMayGo) {
  const NestedSplits splits = SplitsInSecondPanes(252);
  Host host({.controls = splits.controls, .window = "width='600' height='50' style='white'"});
  int reports = 0;
  host.on_event = [&](qxPlugin*, const qxEventParam& event) { reports += event.id == qxEventRectChanged; };
  const size_t deepest = DeepestStack([&] { host.SetSize(800, 50); });
  EXPECT_EQ(reports, splits.plugins);
  EXPECT_EQ(TreeEdges(host), splits.resized);
  EXPECT_LT(deepest, kStack / 2);
}

}  // namespace
}  // namespace qxtest
