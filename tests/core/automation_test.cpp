#include "tests/support/host.h"

namespace qxtest {
namespace {

const SkinSource kSkin{.controls =
                           "<button name='a' width='10' height='10'/><button name='b'/>"
                           "<progress name='p'/><tabbutton name='t'/>"};

DISPID IdOf(IDispatch* object, const wchar_t* name) {
  DISPID id = 0;
  object->GetIDsOfNames(IID_NULL, const_cast<LPOLESTR*>(&name), 1, 0, &id);
  return id;
}

HRESULT Call(IDispatch* object, DISPID id, WORD flags, std::vector<VARIANT> arguments = {}) {
  DISPPARAMS params{arguments.data(), nullptr, arguments.size(), 0};
  return object->Invoke(id, IID_NULL, 0, flags, &params, nullptr, nullptr, nullptr);
}

VARIANT Argument(VARTYPE type, void* value) {
  VARIANT argument{};
  argument.vt = type;
  argument.byref = value;
  return argument;
}

TEST(Automation, ConvertsArgumentsToTheirDeclaredTypes) {
  const std::pair<const char*, const char*> cases[] = {
      {"a.iconx = 2.75; a.iconx", "3"},
      {"a.iconx = '12'; a.iconx", "12"},
      {"a.iconx = true; a.iconx", "1"},
      {"a.iconx = 0xFFFFFFFF; a.iconx", "-1"},
      {"a.iconx = 0x100000000", "error"},
      {"a.iconx = NaN", "error"},
      {"a.iconx = 'twelve'", "error"},
      {"a.iconx = {}", "error"},
      {"a.text = 5; a.text + 1", "51"},
      {"a.text = 1.5; a.text", "1.5"},
      {"a.text = false; a.text", "false"},
      {"a.text = null; a.text", ""},
      {"a.text = undefined; a.text", ""},
      {"a.text = a", "error"},
      {"a.disable = 5; a.disable === true", "true"},
      {"a.disable = 'false'; a.disable", "false"},
      {"a.icon", ""},
      {"p.position = 50; p.position", "50"},
      {"p.position = '2.5'; p.position", "2.5"},
      {"p.position = 'half'", "error"},
      {"t.tabpage = a; t.tabpage.name", "a"},
      {"t.tabpage = 0; t.tabpage == null", "true"},
      {"t.tabpage = resManager", "error"},
      {"W().SetFocusPlugin(a); W().GetFocusPlugin().name", "a"},
      {"W().SetFocusPlugin(0); W().GetFocusPlugin() == null", "true"},
      {"W().SetFocusPlugin(W().GetParent())", "undefined"},
      {"W().SetFocusPlugin(1)", "error"},
      {"W().SetFocusPlugin({})", "error"},
      {"W().SetFocusPlugin(resManager)", "error"},
      {"winManager.qxAddWindow(1, a)", "error"},
      {"resManager.qxAddResObj(a)", "error"},
      {"a.pos_left = 7; a.Resize(1234); a.left", "7"},
      {"a.Redraw(1)", "error"},
      {"a.redraw()", "error"},
  };
  Host host(kSkin);
  for (const auto& [code, expected] : cases)
    EXPECT_EQ(host.Eval("var a = $('a'), p = $('p'), t = $('t'); " + std::string(code)), expected) << code;
}

TEST(Automation, SaysWhyACallFails) {
  Host host(kSkin);
  qxPlugin* a = host.Get(L"a");
  const DISPID text = IdOf(a, L"text");
  EXPECT_EQ(IdOf(a, L"Text"), DISPID_UNKNOWN);
  EXPECT_EQ(Call(a, DISPID_UNKNOWN, DISPATCH_METHOD), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Call(a, 999, DISPATCH_METHOD), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Call(a, text, DISPATCH_PROPERTYPUT), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Call(a, text, DISPATCH_PROPERTYPUT, {Argument(VT_DISPATCH, a)}), DISP_E_TYPEMISMATCH);

  const wchar_t* names[] = {L"nothing", L"Redraw", L"text"};
  DISPID ids[] = {0, 0, 0};
  EXPECT_EQ(a->GetIDsOfNames(IID_NULL, const_cast<LPOLESTR*>(names), 3, 0, ids), S_OK);
  EXPECT_EQ(std::vector(ids, ids + 3), (std::vector<DISPID>{-1, 0xE32, 0}));
}

TEST(Automation, ANullNameIsNoMembersAndNullArraysAreRefused) {
  Host host(kSkin);
  const std::tuple<IDispatch*, const wchar_t*, DISPID> objects[] = {
      {host.Get(L"a"), L"Redraw", 0xE32},
      {host.manager(), L"qxAttach", 2},
      {qxGetResManager(), L"qxAddResObj", 0xF01}};
  for (const auto& [object, member, id] : objects) {
    DISPID ids[] = {0, 0};
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, nullptr, 1, 0, ids), E_INVALIDARG);
    const wchar_t* names[] = {nullptr, member};
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, const_cast<LPOLESTR*>(names), 2, 0, nullptr), E_INVALIDARG);
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, const_cast<LPOLESTR*>(names), 1, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], DISPID_UNKNOWN);
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, const_cast<LPOLESTR*>(names), 2, 0, ids), S_OK);
    EXPECT_EQ(std::vector(ids, ids + 2), (std::vector<DISPID>{DISPID_UNKNOWN, id})) << Utf8(member);
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, nullptr, 0, 0, nullptr), S_OK);
  }
}

TEST(Automation, FollowsReferencesAndTakesEitherPutFlag) {
  Host host(kSkin);
  qxPlugin* a = host.Get(L"a");
  for (const WORD flags : {4, 8, 12}) {
    const std::wstring expected = std::to_wstring(flags);
    VARIANT text = Argument(VT_BSTR, SysAllocString(expected.c_str()));
    EXPECT_EQ(Call(a, IdOf(a, L"text"), flags, {Argument(VT_BYREF | VT_VARIANT, &text)}), S_OK);
    EXPECT_EQ(a->get_text(), expected);
    VariantClear(&text);
  }
}

TEST(Lifetime, CountsNeverEndALiveObject) {
  Host host(kSkin);
  for (IDispatch* object : std::initializer_list<IDispatch*>{
           host.Get(L"a"), qxGetResManager()->qxGetResObj(L"red", qxResStyleGroup)}) {
    void* same = nullptr;
    EXPECT_EQ(object->QueryInterface(IID_IDispatch, &same), S_OK);
    EXPECT_EQ(same, object);
    EXPECT_EQ(object->QueryInterface(IID_IStream, &same), E_NOINTERFACE);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(static_cast<LONG>(object->Release()), -1);
    EXPECT_EQ(Call(object, IdOf(object, L"name"), DISPATCH_PROPERTYGET), S_OK);
  }
}

TEST(Lifetime, AnEndedObjectIsAShellUntilItsLastRelease) {
  Host host(kSkin);
  qxPlugin* a = host.Get(L"a");
  a->Release();  // a surplus one must not cost a later holder its hold
  a->AddRef();
  host.window()->RemovePlugin(L"a");

  EXPECT_TRUE(FAILED(Call(a, IdOf(a, L"name"), DISPATCH_PROPERTYGET)));
  EXPECT_EQ(Call(host.window(), IdOf(host.window(), L"SetFocusPlugin"), DISPATCH_METHOD,
                 {Argument(VT_DISPATCH, a)}),
            DISP_E_TYPEMISMATCH);
  a->put_visible(TRUE);
  a->put_focus(TRUE);
  EXPECT_EQ(a->SetCapture(), nullptr);
  EXPECT_EQ(a->GetParent(), nullptr);
  EXPECT_EQ(a->GetNextSibling(), nullptr);
  EXPECT_EQ(host.TakeEvents(Events::kAll), "");

  const int before = CountHeapBlocks();
  a->Release();
  EXPECT_LT(CountHeapBlocks(), before);
}

TEST(Lifetime, WhatNobodyOwnsGoesWithTheManager) {
  Host host(kSkin);
  EXPECT_EQ(
      host.Eval("kept = [winManager.qxCreatePlugin('button'), resManager.qxCreateStyle(3)]; kept.length"),
      "2");
  host.Get(L"b")->AddRef();
  host.manager()->qxCreatePlugin(L"button")->Destroy();
  // The fixture finds any block that is left.
}

TEST(Lifetime, APluginStraightFromItsFactoryHasNoItem) {
  const Library library;
  qxPlugin* plugin = reinterpret_cast<qxPlugin*>(1);
  EXPECT_FALSE(qxCreateObject(L"", &plugin));
  EXPECT_EQ(plugin, reinterpret_cast<qxPlugin*>(1));
  EXPECT_FALSE(qxCreateObject(L"Button", &plugin));
  EXPECT_EQ(plugin, nullptr);

  for (const char* type : kBuiltInTypes) {
    ASSERT_TRUE(qxCreateObject(Wide(type).c_str(), &plugin)) << type;
    POINT point{};
    plugin->LoadAttributes();
    plugin->OnCreate();
    plugin->Resize(nullptr);
    plugin->OnMouseLDown(&point);
    plugin->OnMouseLUp(&point);
    EXPECT_EQ(plugin->get_name(), nullptr);
    EXPECT_EQ(plugin->get_state(), qxStateNormal);
    plugin->Destroy();
  }
}

#ifdef QX_CHECKED
// A host that keeps the manager's text past its end. The shipping build reads what happens to be left
// there; the checked one has to stop at the first touch.
TEST(CheckedBuild, StopsAtAUseOfFreedMemory) {
  const auto path_after_destroy = [] {
    const SkinFile skin({});
    const wchar_t* path = qxLoadStyleW(skin.path())->qxGetSkinPath();
    qxGetWinManager()->Destroy();
    return static_cast<const volatile wchar_t*>(path);
  };
  EXPECT_EXIT((path_after_destroy(), std::exit(0)), testing::ExitedWithCode(0), "");
  EXPECT_DEATH(std::exit(*path_after_destroy()), "");
}
#endif

}  // namespace
}  // namespace qxtest
