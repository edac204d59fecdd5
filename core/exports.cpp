#include "qx/exports.h"

#include <atomic>

#include "controls/factory.h"
#include "core/resource_lookup.h"
#include "core/support/guarded.h"
#include "core/support/text.h"
#include "core/support/thread_slot.h"
#include "core/window_manager.h"

namespace {

constinit std::atomic<int> g_next_timer_id = 100;

}  // namespace

// The global objects have been made by now.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
  return reason != DLL_PROCESS_ATTACH || !qx::g_thread_slot_missing;
}

qxWindowManager* QX_CALL qxLoadStyleW(const wchar_t* path) {
  if (qx::IsEmpty(path)) return nullptr;
  CoInitialize(nullptr);
  qxWindowManager* manager = qxGetWinManager();
  return manager ? manager->qxOpenSkin(path) : nullptr;
}

qxWindowManager* QX_CALL qxLoadStyle(const char* path) {
  return path ? qx::Guarded([&] { return qxLoadStyleW(qx::Widen(path, CP_ACP).c_str()); }) : nullptr;
}

BOOL QX_CALL qxCreateObject(const wchar_t* type, qxPlugin** plugin) {
  if (qx::IsEmpty(type) || !plugin) return FALSE;
  *plugin = qx::Guarded([&] { return qx::CreateBuiltIn(type); });
  return *plugin != nullptr;
}

qxWindowManager* QX_CALL qxGetWinManager() { return qx::WindowManager::GetInstance(); }

qxResManager* QX_CALL qxGetResManager() {
  qxWindowManager* manager = qxGetWinManager();
  return manager ? manager->qxGetResManager() : nullptr;
}

int QX_CALL qxGetUnionTimerId() { return g_next_timer_id++; }

BOOL QX_CALL qxDrawByStyle(const wchar_t* style, HDC dc, const RECT* area, BYTE* bits, const RECT* rect,
                           qxStateMask state, const wchar_t* text) {
  auto* group = qx::LookUp<qxStyleGroup>(style);
  if (group) group->Draw(dc, area, bits, rect, state, text);
  return group != nullptr;
}
