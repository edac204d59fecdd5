/*
 * Drives plug-ins inside a test host window and compares rectangles, event texts, tree links and
 * native window visibility with expected values. A typical test builds a Host from markup, fetches
 * plug-ins by name, acts on them or resizes or clicks the host, then reads what the host recorded.
 * TakeEvents and TakeLog hand over that record, so the steps before such a call decide what it
 * holds. Where fields, ancestor filters or paint calls must be seen from inside, a Probe stands in
 * as the control.
 */
#include <map>
#include <thread>

#include "tests/support/probe.h"

namespace qxtest {
namespace {

// Walks the children in both directions and expects the same names, so a link mended on one side
// alone fails here. The backward walk inserts at the front, which makes both strings read first
// child to last.
std::string ChildNames(qxPlugin* parent) {
  std::string forward, backward;
  for (qxPlugin* c = parent->GetFirstChild(); c; c = c->GetNextSibling()) forward += Utf8(c->get_name());
  for (qxPlugin* c = parent->GetLastChild(); c; c = c->GetPreSibling())
    backward.insert(0, Utf8(c->get_name()));
  EXPECT_EQ(forward, backward);
  return forward;
}

using SetLink = void (QX_CALL qxPlugin::*)(qxPlugin*);
using GetLink = qxPlugin* (QX_CALL qxPlugin::*)();
// Pairs each setter with the getter that reads the same link, so a loop can try one rule on all
// five. Loops also compare the setter with a member address where one link needs different
// treatment.
constexpr std::pair<SetLink, GetLink> kLinks[] = {{&qxPlugin::SetParent, &qxPlugin::GetParent},
                                                  {&qxPlugin::SetFirstChild, &qxPlugin::GetFirstChild},
                                                  {&qxPlugin::SetLastChild, &qxPlugin::GetLastChild},
                                                  {&qxPlugin::SetPreSibling, &qxPlugin::GetPreSibling},
                                                  {&qxPlugin::SetNextSibling, &qxPlugin::GetNextSibling}};

TEST(Item, PlacesItselfInItsParent) {
  // The parent is 200 by 100. A negative left or top counts from the far edge: 200 - 60 = 140 and
  // 100 - 10 = 90. Centring a width of 211 gives (200 - 211) / 2, cut towards zero to -5. 'Center'
  // with a capital is not centring: 33 percent is 66 wide and starts at 0. With anchor 2,
  // right='20' is a margin, so the edge is at 180, and a centred left takes the same margin.
  // Horizontal anchor 3 leaves both sides at 0.
  const std::pair<const char*, RECT> cases[] = {
      {"left='10' top='10' width='50' height='20'", {10, 10, 60, 30}},
      {"left='-60' top='-10' width='50' height='5'", {140, 90, 190, 95}},
      {"left='center' top='center' width='211' vertanchor='1' height='50%'", {-5, 25, 206, 75}},
      {"left='Center' horzanchor='1' width='33'", {0, 0, 66, 0}},
      {"left='10' horzanchor='2' right='20' vertanchor='2' bottom='-30'", {10, 0, 180, 30}},
      {"left='center' horzanchor='2' right='20'", {20, 0, 180, 0}},
      {"left='10' width='10' horzanchor='3' top='1' height='2'", {0, 1, 0, 3}},
  };
  for (const auto& [attributes, expected] : cases) {
    Host host({.controls = "<button name='b' " + std::string(attributes) + "/>"});
    EXPECT_EQ(RectOf(host.Get(L"b")), expected) << attributes;
  }
}

TEST(Item, RaisesRectChangedFromParentsToChildren) {
  std::string loading;
  Host host(
      {.controls = "<button name='a' horzanchor='2'><button name='b' left='-5'/></button><button name='c'/>",
       .script = "function w_a_RectChanged() { host.log('called'); }"},
      [&](Host& h) {
        // Records each name with its child count at that moment. A leading "a0b0c0" shows that a
        // was told of its rectangle before b had been added to it.
        h.on_event = [&](qxPlugin* p, auto&) {
          loading += Utf8(p->get_name()) + std::to_string(p->GetChildCount());
        };
      });
  EXPECT_EQ(loading.substr(0, 6), "a0b0c0");
  host.SetSize(300, 100);
  // c is told as well, although it has no anchor that follows the window. b lands at 300 - 5 =
  // 295, which needs the new width of a, so a has to be placed first.
  EXPECT_EQ(host.TakeEvents(Events::kAll), "a.RectChanged(0,0) b.RectChanged(0,0) c.RectChanged(0,0)");
  EXPECT_EQ(host.Get(L"b")->get_left(), 295);
  // The script does define w_a_RectChanged, but the event has no script name by default, so
  // nothing is logged.
  EXPECT_EQ(host.TakeLog(), "");
}

TEST(Item, ReadsAndWritesBoundAttributes) {
  Host host({.controls = "<probe name='given' integer='12px' single='1.5' precise='-2e3' color='RGB(1,2' "
                         "flag='true' label='" +
                         std::string(300, 'x') +
                         "'/><probe name='odd' integer='' color='red' flag='True' visible='FALSE'/>"},
            Probe::Register);
  const auto values = [](Probe* p) {
    return std::tuple(p->integer, p->single, p->precise, p->color, p->flag, wcslen(p->label));
  };
  Probe* given = host.Get<Probe>(L"given");
  Probe* odd = host.Get<Probe>(L"odd");
  // Trailing text after a number is dropped, the missing blue part of the colour counts as 0, and
  // the 300 characters of the label are cut to 127.
  EXPECT_EQ(values(given), std::tuple(12, 1.5f, -2000., RGB(1, 2, 0), TRUE, 127u));
  // Attributes that are not given show 7. The empty integer and the flag spelled 'True' leave that
  // 7 in place too, whereas visible='FALSE' is understood in capitals.
  EXPECT_EQ(values(odd), std::tuple(7, 7.f, 7., kBlack, 7, 1u));
  EXPECT_FALSE(odd->get_visible());

  given->precise = 0x1p1000;
  given->color = RGB(64, 128, 255);
  given->flag = FALSE;
  EXPECT_TRUE(given->SaveProperties());
  const auto clone = static_cast<Probe*>(given->Clone(host.window(), 1));
  // The large value passes through the copy with a possible difference in its last digits, so it
  // is compared with a tolerance. The exchange then gives the clone the exact value, as the tuples
  // below are compared exactly.
  EXPECT_DOUBLE_EQ(std::exchange(clone->precise, given->precise), given->precise);
  EXPECT_EQ(values(clone), values(given));

  // Both 9 and 21 are accepted under the one name "more", so a name already in use is no ground
  // for refusal; the type code decides.
  for (const auto& [code, accepted] :
       {std::pair(0, FALSE), {7, FALSE}, {9, TRUE}, {12, FALSE}, {21, TRUE}, {22, FALSE}}) {
    EXPECT_EQ(odd->AddProperty(L"more", static_cast<qxPropertyType>(code), odd->label), accepted) << code;
  }
  EXPECT_EQ(odd->GetPropertyCount(), 8);
  // Eight properties have the indexes 0 to 7, so 8 is the first one past the end and yields null.
  EXPECT_EQ(odd->GetPropertyName(8), nullptr);
}

TEST(Item, DerivesItsStateFromItsFlags) {
  // Focus turns state 1 into 8 and 0x100 into 0x1000 but leaves 2 and 0x400 alone; disabling
  // outranks focus, as 1 with both gives 16. One button goes through all rows, so their order
  // matters: putting 8 without focus reports 0x400, the state put by the row before.
  const struct {
    qxStateMask put;
    BOOL focus, disable;
    qxStateMask reported;
  } cases[] = {{1, 1, 0, 8},         {2, 1, 0, 2},          {1, 1, 1, 16},    {0x100, 1, 0, 0x1000},
               {0x400, 1, 0, 0x400}, {0x400, 0, 1, 0x2000}, {8, 0, 0, 0x400}, {9, 0, 0, 9}};
  Host host({.controls = "<button name='b'/>"});
  qxPlugin* b = host.Get(L"b");
  for (const auto& c : cases) {
    b->put_state(c.put);
    // The row before may have left the button disabled, and it would then refuse the focus. The
    // row with 0x100 follows such a row and needs the focus to report 0x1000.
    b->put_disable(FALSE);
    b->put_focus(c.focus);
    b->put_disable(c.disable);
    EXPECT_EQ(b->get_state(), c.reported) << c.put;
  }

  // Disabling keeps a plug-in from taking the focus, not from giving it up.
  b->put_disable(FALSE);
  b->put_focus(TRUE);
  b->put_disable(TRUE);
  b->put_focus(FALSE);
  EXPECT_FALSE(b->get_focus());
  EXPECT_EQ(host.window()->GetFocusPlugin(), nullptr);
}

TEST(Item, SetParentKeepsChildrenAndRefusesCycles) {
  Host host({.controls = "<button name='a'/><button name='b'/>"});
  const auto make = [&](const wchar_t* name) {
    qxPlugin* plugin = host.manager()->qxCreatePlugin(L"button");
    plugin->put_name(name);
    return plugin;
  };
  qxPlugin *outer = make(L"o"), *inner = make(L"i");
  inner->SetParent(outer);
  // inner is already a child of outer, so this would close a loop, as would the next call with
  // outer itself. Both must leave outer without a parent.
  outer->SetParent(inner);
  outer->SetParent(outer);
  EXPECT_EQ(outer->GetParent(), nullptr);

  outer->SetParent(host.window());
  // inner stays in outer: the window's children read "abo", without an i, and outer still holds
  // it.
  inner->SetParent(host.window());
  EXPECT_EQ(ChildNames(host.window()), "abo");
  EXPECT_EQ(ChildNames(outer), "i");
  host.window()->RemovePlugin(L"b");
  EXPECT_EQ(ChildNames(host.window()), "ao");
}

// A host may link plug-ins that have no item, as a factory makes them; of the library's, only those
// that live.
TEST(Item, TheLinksKeepAPluginWithoutAnItemButNoneThatHasEnded) {
  Host host({});
  Probe own;
  qxPlugin* ended = host.manager()->qxCreatePlugin(L"button");
  ended->AddRef();  // keeps its memory
  ended->Destroy();
  for (const auto& [set, get] : kLinks) {
    qxPlugin* plugin = host.manager()->qxCreatePlugin(L"button");
    (plugin->*set)(ended);
    EXPECT_EQ((plugin->*get)(), nullptr);
    (plugin->*set)(&own);
    EXPECT_EQ((plugin->*get)(), &own);

    // A child is linked where SetParent has put it; siblings without a parent share that.
    qxPlugin* later = host.manager()->qxCreatePlugin(L"button");
    if (set == &qxPlugin::SetFirstChild || set == &qxPlugin::SetLastChild) plugin->SetParent(later);
    (later->*set)(plugin);
    EXPECT_EQ((later->*get)(), plugin);
    // Ending the linked plug-in has to clear the link that later holds to it, or the getter would
    // return a dangling pointer.
    plugin->Destroy();
    EXPECT_EQ((later->*get)(), nullptr);
    later->Destroy();
  }
  // Released after the loop, since each pass hands this pointer to a setter.
  ended->Release();
}

TEST(Item, TheLinksRefuseAPluginAsItsOwnRelative) {
  Host host({.controls = "<button name='a' horzanchor='2'/><button name='b' style='states' horzanchor='2' "
                         "height='10'/>"});
  qxPlugin *w = host.window(), *a = host.Get(L"a"), *b = host.Get(L"b");
  for (const auto& [set, get] : kLinks) {
    // For SetParent, w is the parent already, so the link reads the same afterwards. Through the
    // other four setters, w would become a child or sibling of its own child.
    qxPlugin* before = (b->*get)();
    for (qxPlugin* relative : {b, w}) {
      (b->*set)(relative);
      EXPECT_EQ((b->*get)(), before);
    }
  }

  // Brought to the front by hand without unlinking it first, when it is the front already.
  qxPlugin* last = w->GetLastChild();
  // last is b itself here, so this call and the next would link b to itself. Were they taken, a
  // walk over the children would never end.
  last->SetNextSibling(b);
  b->SetPreSibling(last);
  b->SetNextSibling(nullptr);
  w->SetLastChild(b);
  EXPECT_EQ(w->GetChildCount(), 2);
  EXPECT_EQ(b->GetPreSibling(), a);

  host.SetSize(300, 100);
  EXPECT_EQ(RectOf(b).right, 300);
  host.Click(5, 5);
  EXPECT_EQ(host.TakeEvents(), "b.BtnClick(0,0)");

  // A plug-in without an item has no links of its own, so a walk ends there.
  Probe own;
  a->SetNextSibling(&own);
  host.SetSize(250, 100);
  // The walk goes from a to own and stops, so b keeps the width of 300 from the earlier resize.
  EXPECT_EQ(RectOf(a).right, 250);
  EXPECT_EQ(RectOf(b).right, 300);
  a->SetNextSibling(b);

  // The library's own are refused by their parent links alone. One without an item has none of ours, so
  // it is looked for among the ancestors.
  qxPlugin* loose = host.manager()->qxCreatePlugin(L"button");
  loose->SetParent(&own);
  ASSERT_EQ(loose->GetParent(), &own);
  for (const auto& [set, get] : kLinks) {
    (loose->*set)(&own);
    // own is the parent of loose, so it is refused as a child or sibling, and setting it as parent
    // again changes nothing.
    EXPECT_EQ((loose->*get)(), set == &qxPlugin::SetParent ? &own : nullptr);
  }
  loose->Destroy();
}

TEST(Item, EventsPassTheAncestorsThenTheScriptThenTheHost) {
  Host host({.controls = "<probe name='outer'><probe name='inner'><probe name='p'/></probe></probe>",
             .script = "function w_p_Said(p, text, flag) { host.call(p.name + ':' + text + ':' + flag); }"
                       "function w_p_Moved(p) { host.call(p.name + ':moved'); }"},
            Probe::Register);
  std::string order;
  for (const wchar_t* name : {L"outer", L"inner", L"p"}) {
    // The nearest ancestor is asked first, and the filter of p, the source, is not called. Setting
    // proceed to FALSE here still lets the event go on to the script and the host.
    host.Get<Probe>(name)->on_filter = [&, name](qxPlugin*, UINT, BOOL* proceed) {
      order += Utf8(name) + ' ';
      return *proceed = FALSE;
    };
  }
  host.on_call = [&](const std::string& text) { order += text; };
  host.on_message = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_PLUGINEVENT) return std::nullopt;
    order += " host";
    return 42;
  };

  qxPlugin* p = host.Get(L"p");
  EXPECT_FALSE(p->RegisterEvent(qxEventMouseLDown, L"Mine", nullptr, nullptr));
  EXPECT_TRUE(p->RegisterEvent(0xF0A, L"Said", &qx::kTypeCode<qxVarText>, &qx::kTypeCode<qxVarBool>));
  EXPECT_FALSE(p->RegisterEvent(0xF0A, L"Again", nullptr, nullptr));
  // The registered type codes tell how the two parameters reach the script: the first as text, the
  // second as a truth value, so 5 arrives as 1. The 42 is the host's answer, passed back to the
  // caller.
  EXPECT_EQ(p->FireEvent(p, 0xF0A, reinterpret_cast<WPARAM>(L"hi"), 5), 42);
  EXPECT_EQ(order, "inner outer p:hi:1 host");

  // RectChanged has no script name of its own, but a control may give it one.
  order.clear();
  EXPECT_TRUE(p->RegisterEvent(qxEventRectChanged, L"Moved", nullptr, nullptr));
  // Even without a rectangle the call raises RectChanged, which now reaches the script under its
  // new name.
  p->Resize(nullptr);
  EXPECT_EQ(order, "inner outer p:moved host");
}

TEST(Item, TheHostHearsOfAnEventWhoseScriptEndedItsSource) {
  for (const Ending how : kEndings) {
    Host host({.controls = "<button name='b' width='10' height='10'/>",
               .script = "function w_b_BtnClick() { host.call('end'); }"});
    // Runs while the click script is still on the stack, so the source ends in the middle of its
    // own event. A fresh host is built for each way of ending.
    host.on_call = [&](const std::string&) { host.End(how, L"b"); };
    host.Click(5, 5);
    EXPECT_EQ(host.TakeEvents(), "b.BtnClick(0,0)") << static_cast<int>(how);
  }
}

TEST(Item, ShowingASubtreeShowsOnlyTheVisibleHostedWindows) {
  Host host({.controls =
                 "<button name='g' width='50' height='50'><hwndobj name='shown' width='9' height='9'/>"
                 "<hwndobj name='hidden' visible='false' width='9' height='9'/>"
                 "<edit name='edit' visible='false' width='20' height='20'/></button>"});
  std::map<std::string, HWND> native;
  for (const char* name : {"shown", "hidden"}) {
    // Both windows are created visible, so it is up to the plug-in to hide the one whose visible
    // attribute is false.
    native[name] = CreateWindowW(L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 9, 9, host.hwnd(), nullptr,
                                 nullptr, nullptr);
    ASSERT_TRUE(host.Get<qxHwndObj>(Wide(name).c_str())->Attach(native[name]));
  }
  native["edit"] = host.Get<qxHwndObj>(L"edit")->GetAttach();
  ASSERT_TRUE(native["edit"]);
  const auto visible = [&] {
    std::string names;
    // The map is sorted by name, hence "edit" comes before "shown" in the expected text.
    for (const auto& [name, hwnd] : native) names += IsWindowVisible(hwnd) ? name + ' ' : "";
    return names;
  };
  EXPECT_EQ(visible(), "shown ");

  host.Get(L"g")->put_visible(FALSE);
  EXPECT_EQ(visible(), "");
  host.Get(L"g")->put_visible(TRUE);
  EXPECT_EQ(visible(), "shown ");
  host.Get(L"edit")->put_visible(TRUE);
  EXPECT_EQ(visible(), "edit shown ");
}

TEST(Item, ATypeNameDoesNotMakeAStrangerAHostedWindow) {
  // Replaces the factory behind the name "edit", so e is a Probe. Code that went by the type name
  // would treat it as a hosted window, which it is not.
  Host host({.controls = "<edit name='e'/>"}, [](Host& h) {
    h.manager()->qxDeletePlugin(L"edit");
    h.manager()->qxAddPlugin(L"edit", Probe::Create);
  });
  host.Get(L"e")->put_visible(FALSE);
  EXPECT_EQ(host.TakeEvents(Events::kAll), "e.ShowControl(0,0)");
}

TEST(Item, LooksNamesUpWithoutAllocating) {
  CheckedHeap* heap = LibraryHeap();
  if (!heap) GTEST_SKIP() << "only the checked build counts allocations";
  // Names too long to be kept inside a string object.
  Host host({.controls = "<button name='a_longer_name'/><button/>"});
  qxPlugin* a = host.Get(L"a_longer_name");
  // The count must still be 1000 after the lookups, which shows that none of them allocated. The
  // result is kept in a variable and checked once the counter is back at 0.
  heap->fail_in = 1000;
  const bool found =
      a->GetPluginByName(L"a_longer_name") == a && host.window()->GetPluginByName(L"w") == host.window() &&
      !a->GetPluginByName(L"another_long_name") && !a->GetPluginByName(L"") && !a->GetPluginByName(nullptr);
  EXPECT_EQ(std::exchange(heap->fail_in, 0), 1000);
  EXPECT_TRUE(found);
}

TEST(Item, RedrawFromAnotherThreadOnlyInvalidates) {
  Host host({.controls = "<probe name='p'/><probe name='hidden' visible='false'/>"}, Probe::Register);
  // Gets the first painting out of the way before the counter is installed.
  host.Pump();
  int paints = 0;
  Probe::on_call = [&](Probe&, const std::string&) { ++paints; };
  host.Get(L"hidden")->Redraw();
  // The join makes sure that the call has returned before the count is read, so 0 means that it
  // did not paint. The paint comes with the next pump, whereas the same call on this thread paints
  // at once.
  std::thread([p = host.Get(L"p")] { p->Redraw(); }).join();
  EXPECT_EQ(paints, 0);
  host.Pump();
  EXPECT_EQ(paints, 1);
  host.Get(L"p")->Redraw();
  EXPECT_EQ(paints, 2);
}

}  // namespace
}  // namespace qxtest
