// How deep a tree of plug-ins may grow, by whatever means it grows.
#include <algorithm>
#include <vector>

#include "tests/support/probe.h"

namespace qxtest {
namespace {

// As deep as a skin's document may nest, the window's own level included.
constexpr int kMaxLevels = 256;

int LevelsOf(qxPlugin* root) {
  int below = 0;
  for (qxPlugin* c = root->GetFirstChild(); c; c = c->GetNextSibling()) below = std::max(below, LevelsOf(c));
  return below + 1;
}

qxPlugin* LastDescendant(qxPlugin* root) {
  while (qxPlugin* last = root->GetLastChild()) root = last;
  return root;
}

DWORD StackReserve() {
  const auto* base = reinterpret_cast<const BYTE*>(GetModuleHandleW(nullptr));
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
      base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
  return headers->OptionalHeader.SizeOfStackReserve;
}

std::string Nested(int levels) {
  std::string xml;
  for (int i = 0; i < levels; ++i) xml += "<probe name='d" + std::to_string(i) + "' horzanchor='2'>";
  for (int i = 0; i < levels; ++i) xml += "</probe>";
  return xml;
}

TEST(Depth, ACloneInsideEachCloneStopsAtTheLimit) {
  ASSERT_EQ(StackReserve(), 1u << 20) << "the tests are to run on the stack that most hosts have";
  Host host({.controls = "<probe name='p' horzanchor='2' right='1'/>", .window = "width='600' height='100'"},
            Probe::Register);
  EXPECT_EQ(host.Eval("var p = $('p'), c = p, made = 0;"
                      "for (var i = 0; i < 10000; ++i) { c = p.Clone(c, i); if (c) ++made; } made"),
            std::to_string(kMaxLevels - 2));
  EXPECT_EQ(LevelsOf(host.window()), kMaxLevels);

  // Each level is one pixel narrower than its parent.
  qxPlugin* deepest = LastDescendant(host.window());
  host.SetSize(400, 100);
  EXPECT_EQ(RectOf(deepest).right, 400 - (kMaxLevels - 1));
  EXPECT_EQ(host.Eval("$('p').pos_right = 11; W().Resize(0); 'resized'"), "resized");
  EXPECT_EQ(RectOf(deepest).right, 400 - 10 - (kMaxLevels - 1));
}

// A skin's document can nest its window's tree 254 deep; clones may take it to the limit, whole.
TEST(Depth, WhatFitsIsBuiltWholeAndWhatDoesNotIsRefusedWhole) {
  Host host({.controls = "<probe name='pair' horzanchor='2'><probe name='inner' horzanchor='2'/></probe>"
                         "<probe name='trio'><probe><vkunknown><probe/><probe/></vkunknown><probe/></probe>"
                         "</probe>" +
                         Nested(kMaxLevels - 3)},
            Probe::Register);
  ASSERT_EQ(LevelsOf(host.window()), kMaxLevels - 2);
  qxPlugin* deepest = host.Get(L"d252");
  qxPlugin* above = deepest->GetParent();
  qxPlugin *pair = host.Get(L"pair"), *trio = host.Get(L"trio");

  // An element that has no factory adds nothing, nor do the levels below it.
  EXPECT_EQ(trio->Clone(deepest, 1), nullptr);
  EXPECT_STREQ(trio->Clone(above, 1)->get_name(), L"trio1");
  EXPECT_STREQ(pair->Clone(deepest, 2)->get_name(), L"pair2");
  EXPECT_EQ(LevelsOf(host.window()), kMaxLevels);
  qxPlugin* leaf = host.Get(L"inner2");
  EXPECT_EQ(pair->Clone(leaf, 3), nullptr);
  EXPECT_EQ(host.Get(L"d0")->Clone(host.Get(L"d2"), 4), nullptr);  // 253 levels below the fourth
  EXPECT_EQ(host.Get(L"inner3"), nullptr);
  EXPECT_EQ(host.Get(L"d04"), nullptr);
  EXPECT_EQ(deepest->GetChildCount(), 1);
  EXPECT_EQ(host.Get(L"d2")->GetChildCount(), 1);

  // Hung by hand, a plug-in is held to the same limit.
  qxPlugin* loose = host.manager()->qxCreatePlugin(L"probe");
  loose->SetParent(leaf);
  EXPECT_EQ(loose->GetParent(), nullptr);
  // A link places nothing: a plug-in is linked only where its parent link has put it, whatever the depth.
  leaf->SetFirstChild(loose);
  leaf->SetLastChild(loose);
  EXPECT_EQ(leaf->GetFirstChild(), nullptr);
  EXPECT_EQ(leaf->GetLastChild(), nullptr);
  leaf->SetNextSibling(pair);
  leaf->SetPreSibling(pair);
  EXPECT_EQ(leaf->GetNextSibling(), nullptr);
  EXPECT_EQ(leaf->GetPreSibling(), nullptr);
  leaf->SetNextSibling(loose);
  EXPECT_EQ(leaf->GetNextSibling(), nullptr);
  // Else a chain of them, each the first and last child of the one before, would have no depth to count.
  qxPlugin* next = host.manager()->qxCreatePlugin(L"probe");
  loose->SetFirstChild(next);
  loose->SetLastChild(next);
  EXPECT_EQ(loose->GetFirstChild(), nullptr);
  EXPECT_EQ(loose->GetLastChild(), nullptr);
  next->GetItemBase()->Destroy();
  loose->GetItemBase()->Destroy();

  host.SetSize(300, 100);
  EXPECT_EQ(RectOf(leaf).right, 300);
  EXPECT_EQ(LevelsOf(host.window()), kMaxLevels);
}

// A subtree brings all of its levels when it is hung, also those that its child links no longer reach:
// they still hang from it, and their events climb every level. Hung in turn below one another, such
// subtrees would go any depth.
TEST(Depth, ASubtreeIsHungWithTheLevelsThatItsLinksHide) {
  Host host({.controls = Nested(kMaxLevels - 3)}, Probe::Register);
  const auto make = [&](qxPlugin* parent) {
    qxPlugin* plugin = host.manager()->qxCreatePlugin(L"probe");
    if (parent) plugin->SetParent(parent);
    return plugin;
  };
  const auto hide_children = [](qxPlugin* plugin) {
    plugin->SetFirstChild(nullptr);
    plugin->SetLastChild(nullptr);
  };
  // Four levels, of which only the top one and the third are reached through child links from the top.
  qxPlugin *top = make(nullptr), *middle = make(top), *low = make(nullptr), *lowest = make(low);
  hide_children(top);
  hide_children(low);
  low->SetParent(middle);  // after the top was made: the top counts what is hung below it later
  ASSERT_EQ(LevelsOf(top), 1);

  qxPlugin *d250 = host.Get(L"d250"), *d251 = host.Get(L"d251");  // the 252nd and 253rd levels
  top->SetParent(d251);
  EXPECT_EQ(top->GetParent(), nullptr);
  top->SetParent(d250);
  EXPECT_EQ(top->GetParent(), d250);
  int levels = 0;
  for (qxPlugin* p = lowest; p; p = p->GetParent()) ++levels;
  EXPECT_EQ(levels, kMaxLevels);

  // Linked again, it is reached from the window, at the limit.
  top->SetFirstChild(middle);
  top->SetLastChild(middle);
  low->SetFirstChild(lowest);
  low->SetLastChild(lowest);
  EXPECT_EQ(LevelsOf(host.window()), kMaxLevels);
  EXPECT_EQ(LastDescendant(host.window()), lowest);
}

// A host's own plug-in, without an item, whose child is the next of a chain.
class Chained final : public qxPlugin {
 public:
  qxPlugin* next = nullptr;

  qxPlugin* QX_CALL GetFirstChild() override { return next; }
  qxPlugin* QX_CALL GetLastChild() override { return next; }
  void QX_CALL Destroy() override {}
  int QX_CALL LoadAttributes() override { return 0; }
  int QX_CALL OnCreate() override { return 0; }
  int QX_CALL DrawObject(HDC, const RECT*, BYTE*) override { return 0; }
};

// A host's plug-ins keep no parent links of ours, so one of ours that holds a chain of them brings the
// chain's levels, as its child links reach them, when it is hung.
TEST(Depth, APluginHoldingAHostsChainIsHungWithItsLevels) {
  Host host({.controls = Nested(kMaxLevels - 3)}, Probe::Register);
  std::vector<Chained> chain(10);
  for (size_t i = 0; i + 1 < chain.size(); ++i) chain[i].next = &chain[i + 1];
  qxPlugin* holder = host.manager()->qxCreatePlugin(L"probe");
  holder->SetFirstChild(&chain[0]);
  holder->SetLastChild(&chain[0]);
  ASSERT_EQ(holder->GetFirstChild(), &chain[0]);
  ASSERT_EQ(LevelsOf(holder), 11);

  holder->SetParent(host.Get(L"d244"));  // the 246th level: 257 with the chain
  EXPECT_EQ(holder->GetParent(), nullptr);
  holder->SetParent(host.Get(L"d243"));  // 256 with it
  EXPECT_EQ(holder->GetParent(), host.Get(L"d243"));
  EXPECT_EQ(LevelsOf(host.window()), kMaxLevels);
  holder->SetFirstChild(nullptr);
  holder->SetLastChild(nullptr);
}

}  // namespace
}  // namespace qxtest
