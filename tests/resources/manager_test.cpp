// The theme, the resource manager, and the resources that wrap a handle.
#include <sstream>

#include "tests/resources/fixtures.h"

namespace qxtest {
namespace {

// Lists the names in index order, each followed by a space, so one string checks the count, the
// order and the spelling together.
std::string Names(qxResType type) {
  std::string names;
  for (int i = 0; i < qxGetResManager()->qxGetResObjCount(type); ++i) {
    names += Utf8(qxGetResManager()->qxGetResObjByIndex(i, type)->get_name()) + ' ';
  }
  return names;
}

// A null or deleted handle fails the expectation here and gives a description of zeros.
LOGFONTW Describe(HFONT font) {
  LOGFONTW description{};
  EXPECT_TRUE(GetObjectW(font, sizeof description, &description));
  return description;
}

// (-1, -1) if there is no such cursor.
std::pair<int, int> HotSpot(HCURSOR cursor) {
  ICONINFO info{};
  if (!GetIconInfo(cursor, &info)) return {-1, -1};
  // GetIconInfo makes new copies of both bitmaps for the caller. Left undeleted, they would add to
  // the GDI objects of the process.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return {info.xHotspot, info.yHotspot};
}

// Of two entries with one name the first wins, so "a" has roundx 1. An entry without a name, a
// second vkrgn section and an unknown section are passed over. A missing picture still leaves its
// resource in place, and a name of 200 characters is cut to 127, after which the full name no
// longer finds it.
TEST(Theme, PassesOverWhatItCannotUse) {
  const std::string long_name(200, 'n');
  Host host(
      {.resources = "<vkrgn><any name='a' roundx='1'/><any/><any name='a' roundx='2'/><any name='B'/></vkrgn>"
                    "<vkrgn><any name='late'/></vkrgn><other><any name='other'/></other>"
                    "<vkimage><image name='a' value='missing.png'/></vkimage>"
                    "<vkfont><font name='" +
                    long_name + "'/></vkfont>"});
  // The index order is not that of the theme, which gives "a" before "B".
  EXPECT_EQ(Names(qxResRgn), "B a ");
  EXPECT_EQ(Find<qxRgn>(L"a")->get_roundx(), 1);
  // Names are compared with regard to case.
  EXPECT_EQ(Find<qxRgn>(L"A"), nullptr);
  EXPECT_EQ(Names(qxResImage), "a ");
  EXPECT_EQ(Names(qxResFont), long_name.substr(0, 127) + ' ');
  EXPECT_EQ(Find<qxFont>(Wide(long_name).c_str()), nullptr);
}

TEST(ResManager, RefusesWhatIsOutOfRange) {
  Host host({});
  // The calls cover types outside the range, null and empty names, an index of -1 and one just
  // past the end. Deleting 'red' as type 1 fails too, because the name belongs to a style group,
  // type 5.
  for (const char* call : {"qxGetResObj('red', 7)", "qxGetResObj('', 5)", "qxGetResObj(null, 5)",
                           "qxGetResObjCount(0)", "qxCreateResObj('x', 6)", "qxCreateResObj('', 1)",
                           "qxCreateStyle(0)", "qxCreateStyle(4)", "qxGetResObjByIndex(-1, 5)",
                           "qxGetResObjByIndex(qxGetResObjCount(5), 5)", "qxGetResObjByIndex(0, -1)",
                           "qxDeleteResObj('red', 1)", "qxDeleteResObj('red', 99)", "qxAddResObj(null)"}) {
    // The "!" turns null, false and 0 alike into true, while a call that raises a script error
    // gives "error" and fails the test.
    EXPECT_EQ(host.Eval(std::string("with (resManager) !") + call), "true") << call;
  }
  // An object of the wrong kind is a script error and not a quiet refusal, unlike the null above.
  EXPECT_EQ(host.Eval("resManager.qxAddResObj(resManager.qxCreateStyle(1))"), "error");
  EXPECT_EQ(host.Eval("resManager.qxAddResObj({})"), "error");
}

// A resource is filed under the name it has when it is added. Renaming it later neither moves it
// nor allows it to be added a second time.
TEST(ResManager, OwnsAResourceOnceUnderTheNameItCameWith) {
  Host host({});
  qxResManager* manager = qxGetResManager();
  qxStyleGroup* group = Create<qxStyleGroup>(L"red");
  // The skin already has a style group "red", so the new one is refused until it is renamed.
  EXPECT_FALSE(manager->qxAddResObj(group));
  group->put_name(L"mine");
  EXPECT_TRUE(manager->qxAddResObj(group));
  group->put_name(L"twice");
  EXPECT_FALSE(manager->qxAddResObj(group));
  EXPECT_EQ(Find<qxStyleGroup>(L"mine"), group);

  // Destroying a resource directly also takes it out of the manager, so no lookup can return the
  // dead object.
  group->Destroy();
  EXPECT_EQ(Find<qxStyleGroup>(L"mine"), nullptr);
  // The name passed is the resource's own string, which ends with the resource. The manager must
  // be done with it before it destroys the object.
  EXPECT_TRUE(manager->qxDeleteResObj(Find<qxStyleGroup>(L"red")->get_name(), qxResStyleGroup));
  EXPECT_FALSE(manager->qxDeleteResObj(L"red", qxResStyleGroup));
}

TEST(ResManager, LeavesAScriptInertShellsOfWhatHasEnded) {
  // The variables are declared in the skin's script so that they last from one Eval() to the next.
  Host host({.script = "var group, style, kept;"});
  host.Eval(
      "group = resManager.qxGetResObj('red', 5); style = group.GetStyle(0);"
      "kept = resManager.qxGetResObj('blue', 5)");
  // The brush is taken before the deletion, because the style that holds it ends with its group.
  const HBRUSH brush = static_cast<qxRectStyle*>(Find<qxStyleGroup>(L"red")->GetStyle(0))->GetFillHBrush();
  EXPECT_EQ(host.Eval("resManager.qxDeleteResObj('red', 5)"), "true");
  EXPECT_EQ(GetObjectType(brush), 0u);
  // Script objects can outlive what they wrap. Each use must raise an error, whether the dead
  // object is the target of the call or an argument to it.
  for (const char* use :
       {"group.name", "style.left", "resManager.qxAddResObj(group)", "kept.AddStyle(style)"}) {
    EXPECT_EQ(host.Eval(use), "error") << use;
  }
  // The refused style must not have been added halfway: "blue" still has just its own.
  EXPECT_EQ(host.Eval("kept.GetStyleCount()"), "1");
}

// What a host's own resource or resource manager needs besides its own operations. Scripts do not reach it.
template <class Interface>
class HostObject : public Interface {
 public:
  HRESULT QX_CALL QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // The tests keep these objects on the stack, so the reference count decides nothing and stays at
  // 1.
  ULONG QX_CALL AddRef() override { return 1; }
  ULONG QX_CALL Release() override { return 1; }
  HRESULT QX_CALL GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT QX_CALL GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT QX_CALL GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT QX_CALL Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  // The object is its own dispatch object, even though it answers none of the dispatch calls.
  IDispatch* QX_CALL GetDispatchObject() override { return this; }
};

// A host's cursor "theirs", which owns its handle.
class HostCursor final : public HostObject<qxCursor> {
 public:
  // Takes over the handle. There is no destructor, so the cursor is freed by Destroy() alone.
  explicit HostCursor(HCURSOR handle) : handle_(handle) {}

  // Clearing the handle keeps a second call from destroying it again. From then on get_hCursor()
  // returns null, so a test must fetch the handle beforehand.
  void QX_CALL Destroy() override { DestroyCursor(std::exchange(handle_, nullptr)); }
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return nullptr; }
  const wchar_t* QX_CALL get_name() override { return L"theirs"; }
  void QX_CALL put_name(const wchar_t*) override {}
  qxResType QX_CALL GetType() override { return qxResCursor; }
  int QX_CALL LoadFromXml(const qxXmlElement*) override { return 0; }
  const wchar_t* QX_CALL get_value() override { return L""; }
  void QX_CALL put_value(const wchar_t*) override {}
  HCURSOR QX_CALL get_hCursor() override { return handle_; }
  void QX_CALL put_hCursor(HCURSOR) override {}
  HCURSOR QX_CALL LoadCursor(const wchar_t*) override { return nullptr; }

 private:
  HCURSOR handle_;
};

// A host's own resource manager, which passes everything on to the library's and counts the lookups. Its
// cursor, if it has one, goes with it.
class HostResources final : public HostObject<qxResManager> {
 public:
  // Neither argument is owned in the C++ sense: both must outlive this object, and the inner
  // manager is not ended along with it.
  explicit HostResources(qxResManager& inner, HostCursor* cursor = nullptr)
      : inner_(inner), cursor_(cursor) {}

  // Only records the call and ends the cursor. The object itself stays readable, so that a test
  // can check the flag afterwards.
  void QX_CALL Destroy() override {
    destroyed = true;
    if (cursor_) cursor_->Destroy();
  }
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return inner_.GetDispatchMap(); }

  BOOL QX_CALL qxAddResObj(qxResBase* resource) override { return inner_.qxAddResObj(resource); }
  BOOL QX_CALL qxDeleteResObj(const wchar_t* name, qxResType type) override {
    return inner_.qxDeleteResObj(name, type);
  }
  qxResBase* QX_CALL qxGetResObj(const wchar_t* name, qxResType type) override {
    // Counting before the answer is chosen includes the lookups that find the host's cursor and
    // those that find nothing.
    ++lookups;
    // The inner manager does not know this cursor, so it is answered here, and only for the cursor
    // type and the exact name. It does not appear in the counts or the lookups by index, which go
    // straight through.
    if (cursor_ && type == qxResCursor && name && !wcscmp(name, cursor_->get_name())) return cursor_;
    return inner_.qxGetResObj(name, type);
  }
  qxResBase* QX_CALL qxCreateResObj(const wchar_t* name, qxResType type) override {
    return inner_.qxCreateResObj(name, type);
  }
  qxStyleBase* QX_CALL qxCreateStyle(qxStyleType type) override { return inner_.qxCreateStyle(type); }
  int QX_CALL qxGetResObjCount(qxResType type) override { return inner_.qxGetResObjCount(type); }
  qxResBase* QX_CALL qxGetResObjByIndex(int index, qxResType type) override {
    return inner_.qxGetResObjByIndex(index, type);
  }

  int lookups = 0;
  bool destroyed = false;

 private:
  qxResManager& inner_;
  HostCursor* cursor_;
};

// Objects of other kinds must be turned away without harm to the current manager, while a host's
// own implementation is accepted and used for later lookups.
TEST(ResManager, OnlyAResourceManagerOrAHostsOwnBecomesCurrent) {
  Host host(
      {.controls = "<static name='s' style='red' width='10' height='10'/>",
       .resources = "<vkfont><font name='f'/></vkfont><vkimage><image name='i' value='i.bmp'/></vkimage>",
       .files = {{"i.bmp", BmpFile(2, 2, [](int, int) { return kBlue; })}}});
  qxResManager* ours = qxGetResManager();
  const std::pair<const char*, IDispatch*> others[] = {
      {"font", Find<qxFont>(L"f")}, {"image", Find<qxImage>(L"i")}, {"window manager", host.manager()}};
  for (const auto& [what, other] : others) {
    // The cast passes a pointer to an object that is no resource manager at all, so the library
    // has to recognise it before it calls any method of it.
    host.manager()->qxSetResManager(reinterpret_cast<qxResManager*>(other));
    EXPECT_EQ(qxGetResManager(), ours) << what;
  }
  Pixels pixels(4, 4);
  const RECT rect{0, 0, 4, 4};
  // Drawing after the refusals shows that styles are still found through the old manager.
  EXPECT_TRUE(qxDrawByStyle(L"red", pixels.dc, &pixels.area, pixels.bits, &rect, qxStateNormal, nullptr));
  EXPECT_EQ(pixels.At(1, 1), kRed);
  EXPECT_EQ(host.Pixel(5, 5), kRed);

  HostResources theirs(*ours);
  host.manager()->qxSetResManager(&theirs);
  EXPECT_EQ(qxGetResManager(), &theirs);
  // Painting the window has to look up the style "red", which is what raises the count checked
  // next.
  EXPECT_EQ(host.Pixel(5, 5), kRed);
  EXPECT_GT(theirs.lookups, 0);
  // The window manager has to end here. Locals are destroyed in reverse order, so at the end of
  // the test "theirs" would go before the host that still refers to it.
  host.manager()->Destroy();
  EXPECT_TRUE(theirs.destroyed);
}

// Hosts that drive the objects through IDispatch are compiled with these numbers.
TEST(ResManager, KeepsTheScriptIds) {
  Host host({});
  qxResManager* manager = qxGetResManager();
  // Each run gives the number of its first name, and the others follow one by one: GetFormat is
  // 0xF20, GetWidth 0xF21, GetHeight 0xF22. Inserting or moving a name would therefore shift all
  // that follow. Numbers repeat between unrelated types, which is harmless because each object
  // looks up its own names.
  const struct {
    IDispatch* object;
    DISPID first;
    const char* names;
  } runs[] = {
      {manager, 0xF01,
       "qxAddResObj qxDeleteResObj qxGetResObj qxCreateResObj qxCreateStyle qxGetResObjCount "
       "qxGetResObjByIndex"},
      {Create<qxRgn>(L"x"), 0xF01, "name GetType"},
      {Create<qxFont>(L"x"), 0xF10, "height weight italic underline strikeout font hFont CreateFont"},
      {Create<qxImage>(L"x"), 0xF20, "GetFormat GetWidth GetHeight LoadFile LoadBitmap LoadIcon value"},
      {Create<qxCursor>(L"x"), 0xF30, "LoadCursor hCursor value"},
      {Create<qxRgn>(L"x"), 0xF40, "GetHRgn type roundx roundy"},
      {Create<qxStyleGroup>(L"x"), 0xF50, "AddStyle GetStyleCount GetStyle"},
      {manager->qxCreateStyle(qxStyleRect), 0xF00, "GetType left top right bottom width height state"},
      {manager->qxCreateStyle(qxStyleImage), 0xF10,
       "left_part top_part right_part bottom_part selectleft selecttop selectwidth selectheight picfile "
       "paintmode"},
      {manager->qxCreateStyle(qxStyleText), 0xF20, "GetHFont textcolor bsingleline font halign valign"},
      {manager->qxCreateStyle(qxStyleRect), 0xF30,
       "GetFillHBrush GetBorderHPen ReCreateHBrush ReCreateHPen fillcolor bordercolor bfill bborder "
       "bordertype borderwidth"},
  };
  // The binding is a copy, so the expected number can be counted up in the loop.
  for (auto [object, expected, names] : runs) {
    std::wistringstream words(Wide(names));
    for (std::wstring name; words >> name; ++expected) {
      wchar_t* text = name.data();
      // Starting from 0 makes a name that is not found fail the comparison, since the expected
      // numbers begin at 0xF00.
      DISPID id = 0;
      object->GetIDsOfNames(IID_NULL, &text, 1, 0, &id);
      EXPECT_EQ(id, expected) << Utf8(text);
    }
  }
}

// The flags accept "true" in any of the three spellings used here, but not "yes". Setting a
// property changes only the description; the font itself stays as it was until CreateFont().
TEST(Font, IsMadeFromTheThemeAndAgainOnRequest) {
  Host host({.resources =
                 "<vkfont><font name='bare' fontface='Tahoma' italic='yes'/><font name='full' height='-20' "
                 "weight='700' italic='TRUE' underline='true' strikeout='True'/></vkfont>"});
  const auto summary = [](const wchar_t* name) {
    const LOGFONTW font = Describe(Find<qxFont>(name)->get_hFont());
    EXPECT_EQ(font.lfQuality, ANTIALIASED_QUALITY);
    // The plus signs turn the byte-sized flags into int, so that they match the expected tuple and
    // print as numbers.
    return std::tuple(font.lfHeight, font.lfWeight, +font.lfItalic, +font.lfUnderline, +font.lfStrikeOut,
                      Utf8(font.lfFaceName));
  };
  EXPECT_EQ(summary(L"full"), std::tuple(-20, 700, 1, 1, 1, ""));
  host.Eval("with (resManager.qxGetResObj('bare', 2)) { height = 9; underline = true; font = 'Arial'; }");
  // The script has set a height, an underline and a face, and the handle still has the theme's
  // values.
  EXPECT_EQ(summary(L"bare"), std::tuple(0, 0, 0, 0, 0, "Tahoma"));
  EXPECT_EQ(host.Eval("with (resManager.qxGetResObj('bare', 2)) CreateFont() == hFont"), "true");
  EXPECT_EQ(summary(L"bare"), std::tuple(9, 0, 0, 1, 0, "Arial"));
  // A font made by a script starts with a height of 12 and a weight of 400 and no handle, whereas
  // the theme's "bare" font got 0 for both.
  EXPECT_EQ(
      host.Eval("with (resManager.qxCreateResObj('new', 2)) [GetType(), height, weight, italic, hFont]"),
      "2,12,400,false,0");
}

TEST(Font, DeletesOnlyTheHandleThatItHolds) {
  Host host({});
  qxFont* font = Create<qxFont>(L"f");
  // The second call deletes the font that the first one made, so "replaced" is already dead on the
  // next line.
  const HFONT replaced = font->CreateFont(), given_up = font->CreateFont();
  EXPECT_EQ(GetObjectType(replaced), 0u);
  // The cast gives the temporary an address that CreateFontIndirectW can take; it lives until the
  // end of the statement.
  const HFONT given = CreateFontIndirectW(&static_cast<const LOGFONTW&>(LOGFONTW{}));
  // Setting a handle does not delete the one held before. That one passes to the caller, who has
  // to delete it, as the end of the test does.
  font->put_hFont(given);
  // The handle that was set now belongs to the font and is deleted with it.
  font->Destroy();
  EXPECT_EQ(GetObjectType(given), 0u);
  EXPECT_EQ(GetObjectType(given_up), DWORD{OBJ_FONT});
  DeleteObject(given_up);
}

TEST(Cursor, ComesFromTheArchiveThroughAFileThatDoesNotStay) {
  Host host({.controls = "<button name='b' cursor='good' width='9' height='9'/>",
             .resources = "<vkcursor><c name='good' value='a.cur'/><c name='damaged' value='b.cur'/>"
                          "<c name='missing' value='c.cur'/></vkcursor>",
             .files = {{"a.cur", IconFile(true)}, {"b.cur", "nonsense"}}});
  // The cursor is set when the pointer moves over the button, so the move must come before
  // GetCursor().
  host.Move(5, 5);
  EXPECT_EQ(GetCursor(), Find<qxCursor>(L"good")->get_hCursor());
  EXPECT_EQ(HotSpot(GetCursor()), std::pair(3, 5));
  EXPECT_EQ(Find<qxCursor>(L"damaged")->get_hCursor(), nullptr);
  EXPECT_EQ(Find<qxCursor>(L"missing")->get_hCursor(), nullptr);
  // The entry is written to a file whose name starts with CUR and loaded from there. The value
  // keeps that path, but the file must be gone, even when loading it failed.
  for (const wchar_t* name : {L"good", L"damaged"}) {
    const wchar_t* path = Find<qxCursor>(name)->get_value();
    EXPECT_TRUE(wcsstr(path, L"\\CUR")) << Utf8(path);
    EXPECT_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
  }
}

// Setting the handle that is already held and failing to load another both leave the cursor alive.
// Only a real replacement, here by null, destroys it.
TEST(Cursor, DestroysAHandleOnlyWhenItIsReplaced) {
  Host host({});
  const TempFile file(IconFile(true), L".cur");
  qxCursor* cursor = Create<qxCursor>(L"c");
  const HCURSOR handle = cursor->LoadCursor(file.path());
  // Without a check for the same handle, this would destroy the cursor and then go on holding it.
  cursor->put_hCursor(handle);
  EXPECT_EQ(cursor->LoadCursor(L""), nullptr);
  // A failed load leaves the earlier path in place as well.
  EXPECT_STREQ(cursor->get_value(), file.path());
  EXPECT_EQ(HotSpot(handle), std::pair(3, 5));
  cursor->put_hCursor(nullptr);
  EXPECT_EQ(HotSpot(handle), std::pair(-1, -1));
}

// GCL_HCURSOR and a 32-bit result suit a 32-bit build only; a 64-bit one would need
// GetClassLongPtrW.
HCURSOR ClassCursor(HWND hwnd) { return reinterpret_cast<HCURSOR>(GetClassLongW(hwnd, GCL_HCURSOR)); }

// The system would go on drawing the handle, over every window of the class.
TEST(Cursor, LeavesNoClassShowingItOnceItIsDestroyed) {
  // The second skin is made once and captured by reference, so it has to outlive the loop that
  // uses it.
  const SkinFile other({});
  // Each ending destroys the cursor by another route. The detached case matters because the
  // manager no longer has the window, yet the class still shows the cursor.
  const std::pair<const char*, std::function<void(Host&)>> endings[] = {
      {"deleted", [](Host&) { qxGetResManager()->qxDeleteResObj(L"good", qxResCursor); }},
      {"skin changed", [&](Host& host) { host.manager()->ChangeSkin(other.path()); }},
      {"manager destroyed", [](Host& host) { host.manager()->Destroy(); }},
      {"detached, then deleted",
       [](Host& host) {
         host.manager()->qxDetach(host.hwnd());
         qxGetResManager()->qxDeleteResObj(L"good", qxResCursor);
       }},
  };
  for (const auto& [ending, end] : endings) {
    Host host({.controls = "<button name='b' cursor='good' width='9' height='9'/>",
               .resources = "<vkcursor><c name='good' value='a.cur'/></vkcursor>",
               .files = {{"a.cur", IconFile(true)}}});
    host.Move(5, 5);
    // The handle is kept apart from the resource, which is gone by the time the handle is checked.
    const HCURSOR shown = Find<qxCursor>(L"good")->get_hCursor();
    ASSERT_EQ(ClassCursor(host.hwnd()), shown);
    end(host);
    // This proves that the cursor really ended; otherwise the checks of the class would mean
    // little.
    EXPECT_EQ(HotSpot(shown), std::pair(-1, -1)) << ending;
    EXPECT_EQ(ClassCursor(host.hwnd()), LoadCursorW(nullptr, IDC_ARROW)) << ending;
    // The cursor on the screen is separate from that of the class and must be given up too.
    EXPECT_NE(GetCursor(), shown) << ending;
  }
}

// A host's manager may destroy the cursors that it handed out along with itself, unseen by the library.
TEST(Cursor, LeavesNoClassShowingAHostsOnceItsManagerIsDestroyed) {
  const SkinFile other({});
  const TempFile file(IconFile(true), L".cur");
  const std::pair<const char*, std::function<void(Host&)>> endings[] = {
      {"skin changed", [&](Host& host) { host.manager()->ChangeSkin(other.path()); }},
      {"manager destroyed", [](Host& host) { host.manager()->Destroy(); }},
  };
  for (const auto& [ending, end] : endings) {
    // The skin itself has no cursor "theirs". The name can be resolved only after the host's
    // manager is set, and the move below then finds it.
    Host host({.controls = "<button name='b' cursor='theirs' width='9' height='9'/>"});
    HostCursor cursor(
        static_cast<HCURSOR>(LoadImageW(nullptr, file.path(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE)));
    // The manager and its cursor are declared after the host and so go before it. Both endings
    // must therefore make the library let go of them, which the check of "destroyed" confirms.
    HostResources theirs(*qxGetResManager(), &cursor);
    host.manager()->qxSetResManager(&theirs);
    wchar_t type[64] = {};
    GetClassNameW(host.hwnd(), type, std::size(type));
    host.Move(5, 5);
    const HCURSOR shown = cursor.get_hCursor();
    ASSERT_EQ(ClassCursor(host.hwnd()), shown);
    end(host);
    ASSERT_TRUE(theirs.destroyed) << ending;
    ASSERT_EQ(HotSpot(shown), std::pair(-1, -1)) << ending;
    EXPECT_EQ(ClassCursor(host.hwnd()), LoadCursorW(nullptr, IDC_ARROW)) << ending;
    EXPECT_NE(GetCursor(), shown) << ending;
    // A new window of the same class shows what the class was left with, whatever was done to the
    // old window.
    const HWND next = CreateWindowW(type, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(ClassCursor(next), LoadCursorW(nullptr, IDC_ARROW)) << ending;
    DestroyWindow(next);
  }
}

// A class outlives its windows: the next window of it would show what the class was left with.
TEST(Cursor, LeavesNoClassShowingItOnceTheWindowsThatSetItHaveGone) {
  const SkinFile other({});
  const std::pair<const char*, std::function<void(Host&)>> goings[] = {
      {"destroyed", [](Host& host) { DestroyWindow(host.hwnd()); }},
      {"detached, then destroyed",
       [](Host& host) {
         host.manager()->qxDetach(host.hwnd());
         DestroyWindow(host.hwnd());
       }},
  };
  // With two ways for the window to go and three ways for the cursor to end, six combinations are
  // run, each with a new host.
  const std::pair<const char*, std::function<void(Host&)>> endings[] = {
      {"deleted", [](Host&) { qxGetResManager()->qxDeleteResObj(L"good", qxResCursor); }},
      {"skin changed", [&](Host& host) { host.manager()->ChangeSkin(other.path()); }},
      {"manager destroyed", [](Host& host) { host.manager()->Destroy(); }},
  };
  for (const auto& [going, go] : goings) {
    for (const auto& [ending, end] : endings) {
      Host host({.controls = "<button name='b' cursor='good' width='9' height='9'/>",
                 .resources = "<vkcursor><c name='good' value='a.cur'/></vkcursor>",
                 .files = {{"a.cur", IconFile(true)}}});
      // The class name must be read while the window exists, as it is the only way back to the
      // class later.
      wchar_t type[64] = {};
      GetClassNameW(host.hwnd(), type, std::size(type));
      host.Move(5, 5);
      const HCURSOR shown = Find<qxCursor>(L"good")->get_hCursor();
      ASSERT_EQ(ClassCursor(host.hwnd()), shown);
      // The window goes first and the cursor second, so when the cursor ends there is no window
      // left through which to reach the class.
      go(host);
      end(host);
      ASSERT_EQ(HotSpot(shown), std::pair(-1, -1)) << going << ", " << ending;
      // GetClassLongW needs a window, so another one of the class is made just to ask.
      const HWND next = CreateWindowW(type, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
      EXPECT_EQ(ClassCursor(next), LoadCursorW(nullptr, IDC_ARROW)) << going << ", " << ending;
      DestroyWindow(next);
    }
  }
}

TEST(Rgn, RoundsTheCornersThatItsTypeNames) {
  Host host({.resources = "<vkrgn><rgn name='r' type='roundrect' roundx='30' roundy='10'/></vkrgn>"});
  // The four corners from the top left clockwise, then points that tell the ellipse's width from its height.
  const auto inside = [] {
    // With "halfroundrect" the point (99, 49) is inside. PtInRegion leaves out the right and
    // bottom edges, so the region reaches one pixel beyond the numbers passed here.
    const HRGN region = Find<qxRgn>(L"r")->GetHRgn(0, 0, 99, 49);
    std::string marks;
    for (const POINT point : {POINT{0, 0}, {98, 0}, {99, 49}, {0, 49}, {5, 0}, {0, 5}}) {
      // Without a region no marks are added, so an empty string means that GetHRgn() returned
      // null.
      if (region) marks += PtInRegion(region, point.x, point.y) ? '#' : '.';
    }
    DeleteObject(region);
    return marks;
  };
  // The ellipse is 30 wide and 10 high, so each curve spans 15 pixels across and 5 down. Hence (5,
  // 0) is cut off and (0, 5) is inside; swapped axes would give other marks.
  EXPECT_EQ(inside(), ".....#");
  host.Eval("resManager.qxGetResObj('r', 4).type = 'halfroundrect'");
  // Only the upper corners are round now, so the two lower ones are inside.
  EXPECT_EQ(inside(), "..##.#");
  host.Eval("resManager.qxGetResObj('r', 4).type = 'RoundRect'");
  // The type is compared with regard to case, and an unknown one gives no region.
  EXPECT_EQ(inside(), "");
}

TEST(Theme, LeavesNoGdiObjectsBehind) {
  // The skin brings together a font, a cursor, a region, pens, brushes, a picture and a grey copy,
  // so that a leak in any of them shows in one count.
  SkinSource skin = WithImages({{"a.png", kPng}});
  skin.resources +=
      "<vkfont><font name='f' height='14'/></vkfont><vkcursor><c name='c' value='a.cur'/></vkcursor>"
      "<vkrgn><rgn name='r' type='halfroundrect' roundx='8' roundy='8'/></vkrgn>";
  skin.files["a.cur"] = IconFile(true);
  skin.styles =
      "<group name='g'><rect state='all' borderwidth='2'/><text state='all' font='f'/>"
      "<image state='all' picfile='a.png' paintmode='tile'/></group>";
  skin.controls = "<button name='b' style='g' text='ab' autosize='true' graydisable='true' height='20'/>";
  skin.window += " rgn='r'";
  const auto use = [&] {
    Host host(skin);
    host.Paint();
    // With graydisable set, painting the disabled button also creates what the grey drawing needs.
    host.Get(L"b")->put_disable(TRUE);
    host.Paint();
    Find<qxImage>(L"a.png")->LoadIcon(Find<qxCursor>(L"c")->get_hCursor());
    // The last font is never added, and is still in the script's hands at the end.
    EXPECT_EQ(host.Eval("resManager.qxGetResObj('f', 2).CreateFont();"
                        "kept = resManager.qxCreateResObj('x', 2); kept.CreateFont() != 0"),
              "true");
    // Changing to the same skin ends one full set of resources while the window goes on living,
    // and the end of the host then ends the second set.
    EXPECT_TRUE(host.manager()->ChangeSkin(SkinFile(skin).path()));
    host.Paint();
  };
  use();  // the system keeps a few objects of its own from the first time
  const int before = CountGdiObjects();
  // The count is compared after the host of the second run has gone, so whatever that run left
  // behind would show.
  use();
  EXPECT_EQ(CountGdiObjects(), before);
}

}  // namespace
}  // namespace qxtest
