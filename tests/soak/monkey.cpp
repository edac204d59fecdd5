/*
 * Throws random input, script calls and destructive operations at a skinned host window, both
 * between and inside the library's events. Step makes one random choice; member calls and many
 * misdeeds become script text that Run evaluates, using the helpers Any, Pick and Keep from the
 * skin's script. Events come back through the host's callbacks into MaybeInterfere, which may
 * start more work while the first call is still on the stack. depth_ and budget_ bound that
 * recursion, while storming_ and nesting_skins_ tell the callbacks which re-entry Reenter has set
 * up.
 */
#include "tests/soak/monkey.h"

#include <cstdio>
#include <cstdlib>
#include <set>

namespace qxtest {
namespace {

// Compared with the plug-in count before a clone is made, not after, so the count can end above
// it. Reenter's script has its own higher bound of 400.
constexpr int kMaxPlugins = 120;

// Members whose job is to take an address or a handle, or to give the caller a handle to free.
bool TakesRawValues(const qxDispatchEntry& entry) {
  static const std::set<std::wstring_view> kNames = {
      L"WindowProc",      L"qxAddPlugin", L"Attach",      L"SetItemIcon", L"LoadBitmap",    L"LoadIcon",
      L"GetHRgn",         L"qxAttach",    L"qxAddWindow", L"ShowWindow",  L"DestroyWindow", L"SetWindowPos",
      L"PostQuitMessage", L"hwnd",        L"hmenu",       L"hFont",       L"hCursor"};
  // Reading a listed property such as hwnd is still allowed; a put or a method call would hand a
  // random number over as an address or handle.
  return entry.kind != qxDispatchGet && kNames.contains(entry.name);
}

// The caller owns the returned bar. The popups belong to it once appended, and DestroyMenu on the
// bar frees them too.
HMENU MakeMenu() {
  const HMENU menu = CreateMenu();
  for (const wchar_t* title : {L"File", L"Edit", L"View", L"Window", L"Help"}) {
    const HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, 1, L"Item");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), title);
  }
  return menu;
}

}  // namespace

// One time in three an edge value, such as either end of a 32-bit int or 65536, one past 16
// unsigned bits. Otherwise 0 to 8, or -100 to 299, so that small indexes come up often.
std::string Random::Number() {
  static constexpr const char* kEdges[] = {"0",          "1",           "-1",    "2",      "268435455",
                                           "2147483647", "-2147483648", "65536", "-32769", "100000000"};
  return OneIn(3) ? From(kEdges) : std::to_string(OneIn(2) ? Below(9) : Below(400) - 100);
}

// The host, the random source and the skin path are held by reference or pointer and must outlive
// this object. QX_SOAK_VERBOSE counts as set whatever its value.
Monkey::Monkey(Host& host, Random& random, const wchar_t* other_skin)
    : host_(host), random_(random), other_skin_(other_skin), verbose_(std::getenv("QX_SOAK_VERBOSE")) {
  host_.on_event = [this](qxPlugin* source, const qxEventParam& event) {
    // During a storm this raises the event again from within its own handler, without regard to
    // depth_ or budget_.
    if (storming_ && event.id == qxEventShowControl) source->put_visible(TRUE);
    MaybeInterfere(event.id == qxEventRectChanged ? 400 : 25);
  };
  host_.on_call = [this](const std::string& text) {
    // The skin's OnSkinChange passes "skin"; its ordinary handlers pass an empty text and so get
    // only the chance to interfere.
    if (text == "skin" && nesting_skins_) {
      std::string path = Utf8(other_skin_);
      // Doubles each backslash for the script's string literal. The step of 2 passes both the
      // inserted and the old one: in a\b the hit at 1 resumes at 3. A smaller step would find the
      // same backslash forever.
      for (size_t at = 0; (at = path.find('\\', at)) != std::string::npos; at += 2) path.insert(at, 1, '\\');
      Run("winManager.ChangeSkin('" + path + "'); winManager.ChangeSkin('" + path + "')");
    }
    MaybeInterfere(25);
  };
  host_.on_message = [this](UINT message, WPARAM, LPARAM) { return OnMessage(message); };
  Furnish();
}

Monkey::~Monkey() {
  // The callbacks capture this, so they go first; events raised by Destroy must not reach a
  // half-destroyed object.
  host_.on_event = {};
  host_.on_call = {};
  host_.on_message = {};
  host_.manager()->Destroy();
  // Comes after Destroy, so that the menu bar no longer exists when its menu is freed.
  for (const HMENU menu : menus_) DestroyMenu(menu);
}

// Gives the window what only a host can.
void Monkey::Furnish() {
  // The type is checked as well as the name, because the static_casts below rely on it and another
  // skin may use the name for something else.
  const auto find = [this](const wchar_t* name, std::wstring_view type) {
    qxPlugin* plugin = host_.Get(name);
    return plugin && plugin->GetType() == type ? plugin : nullptr;
  };
  // Furnish runs again after each re-attach and makes a new menu every time; menus_ holds them all
  // until the destructor.
  if (qxPlugin* bar = find(L"menu", L"menubar"))
    static_cast<qxMenuBar*>(bar)->put_hmenu(menus_.emplace_back(MakeMenu()));
  const HWND child =
      CreateWindowW(L"STATIC", L"", WS_CHILD, 0, 0, 1, 1, host_.hwnd(), nullptr, nullptr, nullptr);
  if (qxPlugin* place = find(L"hosted", L"hwndobj")) static_cast<qxHwndObj*>(place)->Attach(child);
}

// A returned 0 is the answer to the message; nullopt gives none. The messages answered with 0
// return early and therefore never lead to interference.
std::optional<LRESULT> Monkey::OnMessage(UINT message) {
  // Nobody is here to finish the system's loops.
  if (message == WM_SYSCOMMAND || message == WM_NCLBUTTONDOWN || message == WM_CLOSE ||
      message == WM_CONTEXTMENU)
    return 0;
  // Posted rather than sent, because the menu's own loop has to read the key, and it does so only
  // after this message returns.
  if (message == WM_INITMENUPOPUP) PostMessageW(host_.hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
  if (message == WM_ENTERIDLE) EndMenu();
  if (message == WM_INITMENUPOPUP || message == WM_COMMAND || message == WM_PARENTNOTIFY ||
      message == WM_CAPTURECHANGED)
    MaybeInterfere(10);
  return std::nullopt;
}

// One step is 50% input, 42% member calls, 1% misdeeds, 4% resizing and 3% pumping of messages.
void Monkey::Step() {
  // Four interferences for the whole step, nested ones included. It is 0 before the first step, so
  // events raised during construction cause none.
  budget_ = 4;
  // An earlier step may have destroyed the window. A newly attached one has neither menu nor
  // hosted child, so it is furnished again.
  if (!host_.window() && qxGetResManager() && host_.manager()->qxAttach(host_.hwnd(), L"w")) Furnish();
  const int choice = random_.Below(100);
  if (choice < 50) return Input();
  if (choice < 92) return CallMember();
  if (choice < 93) return Misdeed();
  if (choice < 95) return host_.SetSize(random_.Below(500), random_.Below(400));
  // Returns to the size the soak skin gives its window, so that the odd sizes above, which may be
  // 0, do not last.
  if (choice < 97) return host_.SetSize(400, 300);
  EXPECT_TRUE(host_.Pump()) << "the messages never end";
  host_.TakeEvents();
}

void Monkey::MaybeInterfere(int one_in) {
  // Depths 0, 1 and 2 pass, which allows three nested levels. The random draw comes last, so a
  // refused call uses up no number.
  if (depth_ > 2 || budget_ == 0 || !random_.OneIn(one_in)) return;
  // Spent before the call, so that the events it raises already see the smaller budget.
  --budget_;
  ++depth_;
  random_.OneIn(2) ? Misdeed() : CallMember();
  --depth_;
}

qxPlugin* Monkey::AnyPlugin() {
  qxWindow* window = host_.window();
  // The count is tested first because Below(0) would divide by zero.
  return window && window->GetPluginCount() ? window->GetPluginAt(random_.Below(window->GetPluginCount()))
                                            : nullptr;
}

void Monkey::Input() {
  static constexpr UINT kMouse[] = {WM_LBUTTONDOWN, WM_LBUTTONUP,  WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                                    WM_RBUTTONUP,   WM_MOUSEHOVER, WM_MOUSELEAVE};
  // From -50 to 449 across and -50 to 349 down, so some points lie outside a window of 400 by 300.
  POINT point{random_.Below(500) - 50, random_.Below(400) - 50};
  if (qxPlugin* target = AnyPlugin(); target && !random_.OneIn(5)) {
    const RECT rect = RectOf(target);
    const auto within = [this](LONG start, LONG end) {
      // Unsigned arithmetic wraps where extreme coordinates would overflow a signed LONG, and the
      // + 1 keeps the limit above zero. Edges 110 and 200 give 110 plus 0 to 90. The cast keeps
      // the 16 bits that a mouse message can carry.
      return static_cast<short>(0u + start + random_.Below((0u + end - start) % 500 + 1));
    };
    point = {within(rect.left, rect.right), within(rect.top, rect.bottom)};
  }
  const int choice = random_.Below(12);
  if (verbose_) std::printf("input %d at %ld, %ld\n", choice, point.x, point.y);
  if (choice < 3) return host_.Move(point.x, point.y);
  if (choice < 6) return host_.Click(point.x, point.y);
  if (choice < 8) return host_.Mouse(random_.From(kMouse));
  if (choice == 8) return host_.Wheel(random_.Below(0x10000));
  if (choice == 9) return host_.Key(random_.OneIn(2) ? VK_SPACE : random_.Below(256));
  // Sent directly, so a tick can arrive without its timer having run out. The ids run from the
  // returned one down to 11 below it.
  if (choice == 10) return static_cast<void>(host_.Send(WM_TIMER, qxGetUnionTimerId() - random_.Below(12)));

  // The native children. Not WM_RBUTTONUP, at which an EDIT opens a menu of its own.
  static constexpr UINT kNative[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSELEAVE,
                                     WM_CHAR,      WM_KILLFOCUS,   WM_NCPAINT};
  HWND child = GetWindow(host_.hwnd(), GW_CHILD);
  // GetWindow returns null for a null window, so running past the last child is harmless here and
  // is caught by the test below.
  for (int skip = random_.Below(3); skip > 0; --skip) child = GetWindow(child, GW_HWNDNEXT);
  const UINT message = random_.From(kNative);
  if (child)
    SendMessageW(child, message, message == WM_CHAR ? 'a' : 0,
                 MAKELPARAM(random_.Below(100), random_.Below(24)));
}

void Monkey::Misdeed() {
  const std::string any = "Any(" + std::to_string(random_.Below(1000)) + ")";
  qxWindow* window = host_.window();
  const int choice = random_.Below(45);
  // Without a window, choices 0 to 4 fall into the next branch.
  if (choice < 5 && window) {
    // The plug-in that is being dealt with is the likeliest to be missed.
    qxPlugin* victim = random_.OneIn(2) ? window->GetHotPlugin() : window->GetFocusPlugin();
    if (victim) Run("W().RemovePlugin('" + Utf8(victim->get_name()) + "')");
  } else if (choice < 12) {
    Run("W().RemovePlugin(" + any + ".name)");
  } else if (choice < 20) {
    if (window && window->GetPluginCount() < kMaxPlugins)
      Run("Keep(" + any + ".Clone(" + Argument(qxVarObject) + ", " + random_.Number() + "))");
  } else if (choice < 32) {
    Run(any + (random_.OneIn(2) ? ".visible = " : ".focus = ") + (random_.OneIn(3) ? "false" : "true"));
  } else if (choice < 35) {
    Run("qxDeleteWindow(host.hwnd)");
  } else if (choice < 39) {
    if (verbose_) std::puts("ChangeSkin");
    if (qxGetResManager()) host_.manager()->ChangeSkin(other_skin_);
  } else if (choice < 44) {
    Reenter();
  } else if (depth_ > 0) {
    if (verbose_) std::puts("Destroy");
    host_.manager()->Destroy();
  }
}

// The shapes of re-entry that a few lines of skin can start, each of which once hung or ended the host.
void Monkey::Reenter() {
  // The third shape stops at 300 clones or 400 plug-ins, and its finally removes the first clone,
  // the root of the chain, even if the script throws.
  const int choice = random_.Below(3);
  if (choice == 0) {
    // Every handler of the storm, the script's and the host's, raises its event again, the script twice.
    storming_ = true;
    // The finally resets storm even when the assignment throws; a value left above 0 would make
    // later handlers raise events again too.
    Run("storm = 2; try { " + Argument(qxVarObject) + ".visible = true } finally { storm = 0 }");
    storming_ = false;
  } else if (choice == 1) {
    // The new skin's OnSkinChange asks for two more changes while this one is under way.
    if (verbose_) std::puts("ChangeSkin, and twice more from OnSkinChange");
    // Read by the on_call callback, which runs inside ChangeSkin, so it must be set before the
    // call and cleared after it.
    nesting_skins_ = true;
    if (qxGetResManager()) host_.manager()->ChangeSkin(other_skin_);
    nesting_skins_ = false;
  } else if (host_.window() && host_.window()->GetPluginCount() < kMaxPlugins) {
    // Each clone is the parent of the next, far deeper than any skin's document may nest. So deep a tree
    // makes every event that it raises climb as far, which would slow the rest of the round to a crawl.
    Run("var first = null, c = " + Argument(qxVarObject) + ", k = " + std::to_string(random_.Below(1000)) +
        "; try { for (var i = 0; i < 300 && c && W().GetPluginCount() < 400; ++i) { "
        "c = Any(k).Clone(c, 9000 + i); first = first || c; } W().Resize() } "
        "finally { if (first) W().RemovePlugin(first.name) }");
  }
}

std::string Monkey::Argument(qxVarType type) {
  static constexpr qxVarType kTypes[] = {qxVarNone, qxVarInt, qxVarFloat, qxVarObject, qxVarBool, qxVarText};
  static constexpr const char* kOddities[] = {"null",       "undefined", "NaN", "Infinity", "-1e30", "0.5",
                                              "0xFFFFFFFF", "{}",        "[]",  "Eval",     "host"};
  static constexpr const char* kTexts[] = {"''",          "'face'",  "'dot'",
                                           "'font'",      "'tile'",  "'stretchpartall'",
                                           "'button'",    "'list'",  "'bar1'",
                                           "'w'",         "'item1'", "'dot.bmp'",
                                           "'roundrect'", "'%s%n&'", "new Array(300).join('x')"};
  // One argument in eight gets a random type instead of the declared one; qxVarNone then leads to
  // the oddities.
  if (random_.OneIn(8)) type = random_.From(kTypes);
  switch (type) {
    case qxVarInt:
    case qxVarFloat: return random_.Number();
    case qxVarBool: return random_.OneIn(2) ? "true" : "false";
    case qxVarText: return random_.From(kTexts);
    case qxVarObject:
      // Any gives a plug-in of the present window. Pick gives an object kept earlier, which may
      // have been removed since.
      return (random_.OneIn(4) ? "Pick(" : "Any(") + std::to_string(random_.Below(1000)) + ")";
    default: return random_.From(kOddities);
  }
}

// Takes the member from the object's own table, so that none is forgotten.
void Monkey::CallMember() {
  qxWindow* window = host_.window();
  qxResManager* resources = qxGetResManager();
  if (!window || !resources || window->GetPluginCount() == 0) return;

  const int index = random_.Below(window->GetPluginCount());
  // The index is below the count, so Any's modulo leaves it alone and the script names the same
  // plug-in whose table is read here.
  std::string object = "Any(" + std::to_string(index) + ")";
  const qxDispatchMap* map = window->GetPluginAt(index)->GetDispatchMap();
  // Replaces expression and table together, so that they describe one object. A null target leaves
  // the plug-in chosen above.
  const auto choose = [&](qxIDispatchImpl* target, const std::string& expression) {
    if (!target) return;
    object = expression;
    map = target->GetDispatchMap();
  };
  const int kind = random_.Below(16);
  if (kind == 0) choose(host_.manager(), "winManager");
  if (kind == 1) choose(resources, "resManager");
  if (kind == 2) {
    const auto type = static_cast<qxResType>(1 + random_.Below(5));
    choose(resources->qxGetResObjByIndex(0, type), "qxGetResObjByIndex(0, " + std::to_string(type) + ")");
  }
  if (auto* face = static_cast<qxStyleGroup*>(resources->qxGetResObj(L"face", qxResStyleGroup));
      face && kind == 3) {
    const int style = random_.Below(4);
    choose(face->GetStyle(style), "qxGetResObj('face', 5).GetStyle(" + std::to_string(style) + ")");
  }
  // Only the expression changes: the kept object is asked for a member from the live plug-in's
  // table, which it may not have.
  if (kind == 4) object = "Pick(" + std::to_string(random_.Below(64)) + ")";

  while (map->base && map->base() && random_.OneIn(2)) map = map->base();
  // Counts this table's own entries up to the end marker; inherited ones are reached only by the
  // walk to a base above.
  size_t count = 0;
  while (map->entries[count].kind != qxDispatchEnd) ++count;
  if (count == 0) return;
  const qxDispatchEntry& entry = map->entries[random_.Below(count)];
  const bool clones = std::wstring_view(entry.name).ends_with(L"Clone");
  if (TakesRawValues(entry) || (clones && window->GetPluginCount() >= kMaxPlugins)) return;

  std::string arguments;
  for (int i = 0; i < entry.parameter_count; ++i)
    arguments += (i ? ", " : "") + Argument(entry.parameter_types[i]);
  if (entry.kind == qxDispatchPut) arguments = " = " + arguments;
  if (entry.kind == qxDispatchMethod) arguments = '(' + arguments + ')';
  // A put becomes Keep(Any(3).visible = true), a method Keep(Any(3).Clone(Any(8), 5)). Keep stores
  // the result if it is an object, for Pick to find later.
  Run("Keep(" + object + '.' + Utf8(entry.name) + arguments + ')');
}

void Monkey::Run(const std::string& code) {
  // Indented by two spaces per level, so nested calls show up beneath the one that led to them.
  if (verbose_) std::printf("%*s%s\n", 2 * depth_, "", code.c_str());
  host_.Eval(code);
}

}  // namespace qxtest
