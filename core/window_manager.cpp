#include "core/window_manager.h"

#include <algorithm>
#include <utility>

#include "core/plugin/cloning.h"
#include "core/plugin/tree.h"
#include "core/resource_lookup.h"
#include "core/skin/java_script.h"
#include "core/support/guarded.h"
#include "core/support/lock.h"
#include "core/support/xml_attributes.h"
#include "core/window/frame.h"
#include "qx/exports.h"
#include "resources/res_manager.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Method<&qxWindowManager::qxOpenSkin>(L"qxOpenSkin", 0x1),
    BoolMethod<&qxWindowManager::qxAttach>(L"qxAttach", 0x2),
    BoolMethod<&qxWindowManager::qxAddWindow>(L"qxAddWindow", 0x4),
    BoolMethod<&qxWindowManager::qxDeleteWindow>(L"qxDeleteWindow", 0x5),
    Method<&qxWindowManager::qxGetWindow>(L"qxGetWindow", 0x6),
    Method<&qxWindowManager::qxGetResManager>(L"qxGetResManager", 0x7),
    BoolMethod<&WindowManager::AddScriptFactory>(L"qxAddPlugin", 0x8),
    Method<&qxWindowManager::qxCreatePlugin>(L"qxCreatePlugin", 0x9),
    Method<&qxWindowManager::qxClone>(L"qxClone", 0xA),
    Method<&qxWindowManager::qxGlobalLock>(L"qxGlobalLock", 0xB),
    Method<&qxWindowManager::qxReleaseLock>(L"qxReleaseLock", 0xC),
    Method<&qxWindowManager::OutputDebugString>(L"OutputDebugString", 0xD),
    BoolMethod<&qxWindowManager::ShowWindow>(L"ShowWindow", 0xE),
    BoolMethod<&qxWindowManager::DestroyWindow>(L"DestroyWindow", 0xF),
    BoolMethod<&qxWindowManager::SetWindowPos>(L"SetWindowPos", 0x10),
    Method<&qxWindowManager::GetRed>(L"GetRed", 0x11),
    Method<&qxWindowManager::GetGreen>(L"GetGreen", 0x12),
    Method<&qxWindowManager::GetBlue>(L"GetBlue", 0x13),
    Method<&qxWindowManager::PostQuitMessage>(L"PostQuitMessage", 0x14),
    Method<&qxWindowManager::qxGetSkinPath>(L"qxGetSkinPath", 0x15),
    BoolMethod<&qxWindowManager::ChangeSkin>(L"ChangeSkin", 0x16),
    Method<&qxWindowManager::GetWindowCount>(L"GetWindowCount", 0x17),
    Method<&qxWindowManager::GetWindowAt>(L"GetWindowAt", 0x18));
// clang-format on
constexpr qxDispatchMap kMap{&RootDispatchMap, kMembers.data()};

HMODULE ModuleAt(LONG_PTR address) {
  HMODULE module = nullptr;
  constexpr DWORD kFlags =
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
  return GetModuleHandleExW(kFlags, reinterpret_cast<const wchar_t*>(address), &module) ? module : nullptr;
}

// Forwarded exports are left out: they are names, not code.
bool IsExportedBy(HMODULE module, LONG_PTR address) {
  const auto* base = reinterpret_cast<const BYTE*>(module);
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
      base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY table = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  const DWORD offset = address - reinterpret_cast<LONG_PTR>(base);
  if (!table.VirtualAddress || offset - table.VirtualAddress < table.Size) return false;
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + table.VirtualAddress);
  const auto* functions = reinterpret_cast<const DWORD*>(base + exports->AddressOfFunctions);
  return std::find(functions, functions + exports->NumberOfFunctions, offset) !=
         functions + exports->NumberOfFunctions;
}

// Null only if memory runs out.
qxResManager* MakeResources(const qxXmlElement* theme) {
  return Guarded([&] {
    auto* resources = Make<ResManager>();
    resources->LoadTheme(theme);
    return resources;
  });
}

}  // namespace

constinit WindowManager* WindowManager::instance_ = nullptr;

WindowManager* WindowManager::GetInstance() {
  if (instance_) return instance_;
  // For the script engine, which each skin may start on this thread.
  CoInitialize(nullptr);
  instance_ = Guarded(Make<WindowManager>);
  return instance_;
}

qxResManager* CurrentResources() {
  WindowManager* manager = WindowManager::Current();
  return manager ? manager->qxGetResManager() : nullptr;
}

SkinFile ReadSkinFile(const wchar_t* name) {
  const WindowManager* manager = WindowManager::Current();
  return manager ? manager->skin().ReadFile(name) : SkinFile();
}

const wchar_t* SkinFolder() {
  const WindowManager* manager = WindowManager::Current();
  return manager ? manager->skin().folder() : L"";
}

const qxDispatchMap* WindowManager::GetDispatchMap() { return &kMap; }

void WindowManager::Destroy() {
  if (ended()) return;
  ended_inside_call_ = AnyPinned();
  End();
}

// From inside a call, objects and a running script engine are left to go as their users return. A
// plug-in library may be among those users unseen, if it was the host that called it; so the libraries,
// and what is still referenced, wait for the next manager's end.
void WindowManager::OnEnded() noexcept {
  script_.reset();
  windows_.DeleteAll();
  // A host's own goes too; ours would go with the rest.
  DestroyResources();
  EndAll();
  if (!ended_inside_call_) FreeAll();
  libraries_.Clear(!ended_inside_call_);
  host_objects_.clear();
  DeleteLock();
  instance_ = nullptr;
  skin_ = {};
  configuration_.reset();
}

qxWindowManager* WindowManager::qxOpenSkin(const wchar_t* path) {
  if (ended() || !Skin::IsUsablePath(path)) return nullptr;
  const Pin pin(this);
  return (configuration_ || Guarded([&] { return OpenFirstSkin(path); })) && !ended() ? this : nullptr;
}

bool WindowManager::OpenFirstSkin(const wchar_t* path) {
  if (!skin_.Open(path)) {
    MessageBoxW(nullptr, L"Zip File Open Failed\r\n", L"qxlib", MB_OK);
    return false;
  }
  if (!skin_.SetSkinPath(path)) return false;

  const XmlRef configuration = skin_.ReadConfiguration();
  const qxXmlElement* theme = FirstChildElement(configuration.get(), L"theme");
  const qxXmlElement* plugins = FirstChildElement(configuration.get(), L"vkplugin");
  // A host's own would still be held after its end.
  DestroyResources();
  qxSetResManager(MakeResources(theme));
  if (!resources_ || !theme || !plugins) return false;

  libraries_.LoadPlugins(plugins);
  LoadScript();
  configuration_ = configuration;
  return true;
}

// One asked for while another is under way, by OnSkinChange or by whoever hears of what it does, would
// switch beneath the first and could do so without end.
BOOL WindowManager::ChangeSkin(const wchar_t* path) {
  if (ended() || switching_ || !Skin::IsUsablePath(path)) return FALSE;
  const Pin pin(this);
  const FlagScope switching(switching_);
  return Guarded([&] { return SwitchSkin(path); });
}

bool WindowManager::SwitchSkin(const wchar_t* path) {
  Skin other;
  if (!other.Open(path)) return false;
  if (!other.SetSkinPath(path)) other.SetSkinPath(skin_.folder());
  const XmlRef configuration = other.ReadConfiguration();
  const qxXmlElement* theme = FirstChildElement(configuration.get(), L"theme");
  if (!theme) return false;

  // Resources load from the current skin.
  std::swap(skin_, other);
  qxResManager* resources = MakeResources(theme);
  if (!resources) {
    std::swap(skin_, other);
    return false;
  }

  const AnyLink<qxResManager> old = resources_;
  qxSetResManager(resources);
  Guarded([this] { LoadScript(); });
  VARIANT argument{};
  argument.vt = VT_DISPATCH;
  argument.pdispVal = old;
  const Pin old_pin(Lifetime::Of(old));
  qxCallScript(L"OnSkinChange", 1, &argument);
  if (old) old->Destroy();
  windows_.RedrawAllWindows();
  return true;
}

BYTE* WindowManager::qxReadSkinFile(const wchar_t* name, DWORD* size) {
  SkinFile file = size ? Guarded([&] { return skin_.ReadFile(name); }) : SkinFile();
  if (file.data) *size = file.size;
  return file.data.release();
}

// Any other object of ours would be taken for a resource manager at every lookup. The manager itself is
// in no registry, so it is told apart by its address. A host's own is taken on trust.
void WindowManager::qxSetResManager(qxResManager* resources) {
  const Lifetime* lifetime = Lifetime::Of(resources);
  const bool ours = lifetime && !lifetime->ended() && dynamic_cast<const ResManager*>(lifetime);
  const bool manager = static_cast<IDispatch*>(resources) == GetDispatchObject();
  if (!ours && (!resources || lifetime || manager)) return;
  // The one replaced may be destroyed at any time now, and its cursors with it.
  if (resources != resources_) class_cursors_.WithdrawAll();
  resources_ = {resources, lifetime};
}

void WindowManager::DestroyResources() {
  class_cursors_.WithdrawAll();
  if (qxResManager* resources = std::exchange(resources_, {})) resources->Destroy();
}

void WindowManager::LoadScript() {
  script_.reset();
  CoInitialize(nullptr);
  const std::wstring text = skin_.ReadScript();
  if (text.empty()) return;
  const auto script = std::make_shared<qxJavaScript>();
  if (!script->Init(text) || ended()) return;
  script_ = script;
  script->AddObject(L"winManager", Published(GetDispatchObject(), this));
  script->AddObject(L"resManager", Published(resources_));
  for (const auto& [name, object] : PublishedObjects(host_objects_)) script->AddObject(name.c_str(), object);
}

BOOL WindowManager::qxCallScript(const wchar_t* function, int count, VARIANT* arguments) {
  const Pin pin(this);
  const std::shared_ptr<qxJavaScript> script = script_;
  return script && count >= 0 && script->CallFunction(function, count, arguments);
}

BOOL WindowManager::qxAddScriptObject(const wchar_t* name, IDispatch* object) {
  if (ended() || IsEmpty(name) || !object) return FALSE;
  const Pin pin(this);
  const std::shared_ptr<qxJavaScript> script = script_;
  const Published published(object);
  return Guarded([&] {
    return host_objects_.try_emplace(name, published).second && script && script->AddObject(name, published);
  });
}

BOOL WindowManager::qxAttach(HWND hwnd, const wchar_t* name) {
  if (ended() || !IsWindow(hwnd) || windows_.Find(hwnd)) return FALSE;
  const Pin pin(this);
  return Guarded([&] { return Attach(hwnd, name); });
}

bool WindowManager::Attach(HWND hwnd, const wchar_t* name) {
  StripWindowFrame(hwnd);
  const XmlRef element(configuration_, FindWindowElement(name));
  qxPlugin* window = element ? qxCreatePlugin(ElementName(element.get()).c_str()) : nullptr;
  if (!window) return false;

  qxItemBase& item = *ItemOf(window);
  const Pin pin(&item);
  // The host has had messages since the handle was found free.
  if (!windows_.Add(hwnd, *window)) {
    item.Destroy();
    return false;
  }
  item.put_hwnd(hwnd);
  item.LoadFromXml(element);
  if (!item.ended()) window->OnCreate();
  return !item.ended();
}

qxXmlElement* WindowManager::FindWindowElement(const wchar_t* name) const {
  if (IsEmpty(name)) return nullptr;
  qxXmlElement* element =
      FirstChildElement(FirstChildElement(configuration_.get(), L"qxcontrol"), L"qxwindow");
  while (element && GetAttrString(element, L"name") != name)
    element = NextSiblingElement(element, L"qxwindow");
  return element;
}

BOOL WindowManager::qxAddWindow(HWND hwnd, qxWindow* window) {
  return !ended() && window && Guarded([&] { return windows_.Add(hwnd, *window); });
}

BOOL WindowManager::qxDeleteWindow(HWND hwnd) {
  const Pin pin(this);
  class_cursors_.Forget(hwnd);
  return windows_.Delete(hwnd);
}

BOOL WindowManager::qxAddPlugin(const wchar_t* type, qxPluginFactory factory) {
  return !ended() && Guarded([&] { return libraries_.AddFactory(type, factory); });
}

// Of this library's own exports only one is a factory.
BOOL WindowManager::AddScriptFactory(const wchar_t* type, LONG address) {
  const auto own_factory = reinterpret_cast<LONG_PTR>(&qxCreateObject);
  const HMODULE module = ModuleAt(address);
  const bool known = module == ModuleAt(own_factory)
                         ? address == own_factory
                         : module && libraries_.HasLibrary(module) && IsExportedBy(module, address);
  return known && qxAddPlugin(type, reinterpret_cast<qxPluginFactory>(address));
}

BOOL WindowManager::qxAddPluginDll(const wchar_t* file, HMODULE module) {
  return !ended() && Guarded([&] { return libraries_.AddLibrary(file, module); });
}

qxPlugin* WindowManager::qxCreatePlugin(const wchar_t* type) {
  if (ended()) return nullptr;
  const Pin pin(this);
  const qxAutoLock lock;
  qxPlugin* plugin = nullptr;
  if (const qxPluginFactory factory = libraries_.FindFactory(type)) factory(type, &plugin);
  // An object of ours already, such as a plug-in that the factory gave before, is another's to end.
  if (!plugin || Lifetime::Of(plugin)) return nullptr;
  qxItemBase* item = ended() ? nullptr : Guarded([&] { return Make<qxItemBase>(*plugin); });
  if (!item) {
    plugin->Destroy();
    return nullptr;
  }
  plugin->SetItemBase(item);
  if (plugin->GetItemBase() == item) return plugin;
  // It did not take the item, so it is not ours to end, nor to call again.
  item->Disown();
  return nullptr;
}

qxPlugin* WindowManager::qxClone(qxPlugin* source, qxPlugin* parent, int number) {
  if (HasEnded(source) || HasEnded(parent)) return nullptr;
  const Pin pin(this);
  return Guarded([&] { return ClonePlugin(*this, *source, *parent, number); });
}

void WindowManager::qxGlobalLock() { LockForHost(); }

void WindowManager::qxReleaseLock() { UnlockForHost(); }

void WindowManager::OutputDebugString(const wchar_t* line) {
  Guarded([&] { ::OutputDebugStringW((std::wstring(View(line)) + L"\r\n").c_str()); });
}

BOOL WindowManager::ShowWindow(HWND hwnd, int command) {
  if (command != SW_SHOWMINIMIZED && command != SW_MINIMIZE) return ::ShowWindow(hwnd, command);
  PostMessageW(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  return TRUE;
}

}  // namespace qx
