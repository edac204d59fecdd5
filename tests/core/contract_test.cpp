// Plug-in libraries that break the contract in the ways that their authors do.
#include <memory>
#include <vector>

#include "tests/support/probe.h"

namespace qxtest {
namespace {

// The least that a control of a plug-in library has.
template <class Self>
class Minimal : public qxPlugin {
 public:
  void QX_CALL Destroy() override { delete static_cast<Self*>(this); }
  int QX_CALL LoadAttributes() override { return 0; }
  int QX_CALL OnCreate() override { return 0; }
  int QX_CALL DrawObject(HDC, const RECT*, BYTE*) override { return 0; }
};

class Plain final : public Minimal<Plain> {
 public:
  explicit Plain(const qxDispatchMap* map = qxPluginDispatchMap()) : map_(map) {}
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return map_; }

 private:
  const qxDispatchMap* map_;
};

// Overrides SetItemBase, and forgets to pass the call on. The library does not end it.
class Deaf final : public Minimal<Deaf> {
 public:
  void QX_CALL SetItemBase(qxCtrlBase*) override {}

  static BOOL QX_CALL Create(const wchar_t*, qxPlugin** plugin) {
    *plugin = made.emplace_back(std::make_unique<Deaf>()).get();
    return TRUE;
  }
  inline static std::vector<std::unique_ptr<Deaf>> made;
};

// Overrides SetParent, and forgets to pass the call on, so that it is in no tree and nothing would own it.
class Stubborn final : public Minimal<Stubborn> {
 public:
  Stubborn() { ++live; }
  ~Stubborn() { --live; }
  void QX_CALL SetParent(qxPlugin*) override {}

  static BOOL QX_CALL Create(const wchar_t*, qxPlugin** plugin) {
    *plugin = new Stubborn;
    return TRUE;
  }
  inline static int live = 0;
};

// Gives the same object for every element.
struct Again {
  static BOOL QX_CALL Create(const wchar_t*, qxPlugin** plugin) {
    *plugin = made ? made : made = new Plain;
    return TRUE;
  }
  inline static Plain* made;
};

TEST(Contract, AFactoryThatGivesNoNewPluginHasMadeNothing) {
  Again::made = nullptr;
  {
    Host host(
        {.controls =
             "<again name='a1'/><again name='a2'><button name='under'/></again><deaf name='d'>"
             "<button name='under d'/></deaf><button name='ok' style='states' width='10' height='10'/>"},
        [](Host& h) {
          h.manager()->qxAddPlugin(L"again", Again::Create);
          h.manager()->qxAddPlugin(L"deaf", Deaf::Create);
        });
    EXPECT_EQ(host.Get(L"a1"), Again::made);
    EXPECT_EQ(Deaf::made.size(), 1u);
    for (const wchar_t* skipped : {L"a2", L"under", L"d", L"under d"}) EXPECT_EQ(host.Get(skipped), nullptr);
    qxCtrlBase* item = Again::made->GetItemBase();
    EXPECT_EQ(host.manager()->qxCreatePlugin(L"again"), nullptr);
    EXPECT_EQ(host.manager()->qxCreatePlugin(L"deaf"), nullptr);
    EXPECT_EQ(host.window()->GetChildCount(), 2);

    host.Click(5, 5);
    EXPECT_EQ(host.TakeEvents(), "ok.BtnClick(0,0)");
    EXPECT_EQ(host.Eval("$('a1').name"), "a1");

    // The one given again is still the library's, and whole: its item, its place, and what knows it as
    // one of the library's plug-ins, as a script's arguments and the links to it do.
    EXPECT_EQ(Again::made->GetItemBase(), item);
    EXPECT_EQ(Again::made->GetParent(), host.window());
    EXPECT_EQ(host.Eval("$('ok').Clone($('a1'), 5).name"), "ok5");
    qxPlugin* below = host.Get(L"ok5");
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->GetParent(), Again::made);
    below->AddRef();
    host.window()->RemovePlugin(L"a1");
    EXPECT_EQ(host.Get(L"a1"), nullptr);
    EXPECT_EQ(below->GetParent(), nullptr);
    below->Release();
  }
  // Theirs to end.
  EXPECT_EQ(Deaf::made.size(), 2u);
  Deaf::made.clear();
}

// Whether from the skin or in a clone, one that is not where it was to go is ended at once, and nothing is
// built below it.
TEST(Contract, APluginThatRefusesItsParentIsEndedAtOnce) {
  Host host(
      {.controls = "<stubborn name='s'><button name='under'/></stubborn><probe name='p'><probe/></probe>"},
      [](Host& h) {
        Probe::Register(h);
        h.manager()->qxAddPlugin(L"stubborn", Stubborn::Create);
      });
  EXPECT_EQ(Stubborn::live, 0);
  EXPECT_EQ(host.window()->GetChildCount(), 1);

  // Its type's factory now makes such plug-ins.
  host.manager()->qxDeletePlugin(L"probe");
  host.manager()->qxAddPlugin(L"probe", Stubborn::Create);
  EXPECT_EQ(host.Get(L"p")->Clone(host.window(), 5), nullptr);
  EXPECT_EQ(Stubborn::live, 0);
  EXPECT_EQ(host.Get(L"p5"), nullptr);
  EXPECT_EQ(host.window()->GetChildCount(), 1);
}

const qxDispatchMap* QX_CALL ItsOwnBase();
constexpr qxDispatchEntry kNoMembers[1]{};
constexpr qxDispatchMap kNoEntries{&qxPluginDispatchMap, nullptr}, kComesBack{&ItsOwnBase, kNoMembers};
const qxDispatchMap* QX_CALL ItsOwnBase() { return &kComesBack; }

BOOL QX_CALL MakeTabled(const wchar_t* type, qxPlugin** plugin) {
  *plugin = new Plain(std::wstring_view(type) == L"empty" ? &kNoEntries : &kComesBack);
  return TRUE;
}

TEST(Contract, AScriptTableWithNoEntriesOrWithABaseThatComesBack) {
  Host host({.controls = "<empty name='e'/><loop name='l'/><button name='ok'/>"}, [](Host& h) {
    h.manager()->qxAddPlugin(L"empty", MakeTabled);
    h.manager()->qxAddPlugin(L"loop", MakeTabled);
  });
  EXPECT_EQ(host.Eval("$('e').name + $('e').GetChildCount()"), "e0");
  EXPECT_EQ(host.Eval("$('l').name"), "undefined");
  EXPECT_EQ(host.Eval("$('l').Redraw(); 'called'"), "error");
  EXPECT_EQ(host.Eval("$('ok').name"), "ok");

  DISPID id = 0;
  LPOLESTR name = const_cast<LPOLESTR>(L"name");
  EXPECT_EQ(host.Get(L"l")->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), DISP_E_UNKNOWNNAME);
  DISPPARAMS none{};
  EXPECT_EQ(
      host.Get(L"l")->Invoke(0xE00, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, nullptr, nullptr, nullptr),
      DISP_E_MEMBERNOTFOUND);
}

}  // namespace
}  // namespace qxtest
