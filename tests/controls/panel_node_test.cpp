/*
 * Checks a panel node, which keeps a list of sibling controls, moves them behind itself among the
 * window's children and shows or hides them when it expands. Items and Siblings read the two
 * orders as strings of one-letter names, so each step can state both. The later tests expand the
 * node by click and by call, also with handlers that remove controls halfway through.
 */
#include "tests/support/host.h"

namespace qxtest {
namespace {

constexpr char kList[] = R"(
  <static name='a' style='red' visible='false' top='20' width='50' height='20'/>
  <impanelnode name='n' style='states' width='50' height='20'/>
  <static name='b'><static name='nephew'/></static>
  <static name='c'/>)";
constexpr char kAppendAll[] = "for (var name in {a: 0, b: 0, c: 0}) $('n').AppendItem($(name))";

// The window's children, which must read the same from either end.
std::string Siblings(Host& host) {
  // One string follows the next links and the other the previous links, so a move that mends only
  // one direction is caught.
  std::string forwards, backwards;
  for (qxPlugin* p = host.window()->GetFirstChild(); p; p = p->GetNextSibling())
    forwards += Utf8(p->get_name());
  for (qxPlugin* p = host.window()->GetLastChild(); p; p = p->GetPreSibling())
    backwards.insert(0, Utf8(p->get_name()));
  EXPECT_EQ(forwards, backwards);
  return forwards;
}

std::string Items(Host& host) {
  auto* node = host.Get<qxIMPanelNode>(L"n");
  std::string names;
  for (int i = 0; i < node->GetItemCount(); ++i) names += Utf8(node->GetItem(i)->get_name());
  EXPECT_EQ(node->GetItem(-1), nullptr);
  EXPECT_EQ(node->GetItem(node->GetItemCount()), nullptr);
  return names;
}

TEST(PanelNode, KeepsItsItemsBehindItAmongTheSiblings) {
  Host host({.controls = kList});
  // Each step builds on the one before. An accepted control moves directly behind the item that
  // was last: with "cbaa", appending c again takes it from in front of b to behind a, giving
  // "nbac". Duplicates are kept, RemoveItem matches case and drops only the first match, and
  // removing an item leaves the siblings where they are.
  const struct {
    std::string call;
    const char *result, *items, *siblings;
  } steps[] = {
      {"AppendItem(null)", "false", "", "anbc"},        {"AppendItem($('n'))", "false", "", "anbc"},
      {"AppendItem($('nephew'))", "false", "", "anbc"}, {"AppendItem($('c'))", "true", "c", "ancb"},
      {"AppendItem($('b'))", "true", "cb", "ancb"},     {"AppendItem($('a'))", "true", "cba", "ncba"},
      {"AppendItem($('a'))", "true", "cbaa", "ncba"},   {"AppendItem($('c'))", "true", "cbaac", "nbac"},
      {"RemoveItem('C')", "false", "cbaac", "nbac"},    {"RemoveItem('c')", "true", "baac", "nbac"},
      {"GetItem(3).name", "c", "baac", "nbac"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.call);
    EXPECT_EQ(host.Eval("$('n')." + step.call), step.result);
    EXPECT_EQ(Items(host), step.items);
    EXPECT_EQ(Siblings(host), step.siblings);
  }

  // The removed control was the last item, so the next one must go behind a instead. Removing a
  // then takes out both of its entries, leaving "bb" of "baab".
  host.window()->RemovePlugin(L"c");
  EXPECT_TRUE(host.Get<qxIMPanelNode>(L"n")->AppendItem(host.Get(L"b")));
  EXPECT_EQ(Siblings(host), "nab");
  host.window()->RemovePlugin(L"a");
  EXPECT_EQ(Items(host), "bb");
}

TEST(PanelNode, ShowsAndHidesItsItems) {
  Host host(
      {.controls = kList, .script = "function w_n_ImpExpand(n, on) { host.log(on + ':' + n.IsExpand()); }"});
  host.Eval(kAppendAll);
  host.Click(10, 10);
  EXPECT_EQ(host.Pixel(10, 10), StateColor(qxStateCheckedFocus));
  EXPECT_EQ(host.Pixel(10, 30), kRed);
  host.Click(10, 10);
  EXPECT_EQ(host.Pixel(10, 30), kWhite);
  EXPECT_EQ(host.TakeEvents(), "n.ImpExpand(1,0) n.ImpExpand(0,0)");
  EXPECT_EQ(host.TakeLog(), "1:true 0:false");

  host.Eval("$('n').Expand(true)");
  EXPECT_EQ(host.TakeEvents(Events::kInput),
            "a.ShowControl(1,0) b.ShowControl(1,0) c.ShowControl(1,0) n.ImpExpand(1,0)");
  EXPECT_EQ(host.Pixel(10, 10), StateColor(qxStateFocus)) << "only a click changes the look";
}

TEST(PanelNode, SurvivesHandlersThatChangeItWhileItExpands) {
  // The handler runs when the first item is shown. An item whose control is removed is skipped,
  // and dropping a from the list does not make the loop miss c. If the node itself goes, the other
  // items are still shown but no ImpExpand follows.
  const std::pair<std::string, const char*> cases[] = {
      {"W().RemovePlugin('b'); $('n').RemoveItem('a')",
       "a.ShowControl(1,0) c.ShowControl(1,0) n.ImpExpand(1,0)"},
      {"W().RemovePlugin('n')", "a.ShowControl(1,0) b.ShowControl(1,0) c.ShowControl(1,0)"}};
  for (const auto& [handler, expected] : cases) {
    Host host({.controls = kList, .script = "function w_a_ShowControl() { " + handler + " }"});
    host.Eval(kAppendAll);
    host.Get<qxIMPanelNode>(L"n")->Expand(TRUE);
    EXPECT_EQ(host.TakeEvents(Events::kInput), expected);
  }
}

}  // namespace
}  // namespace qxtest
