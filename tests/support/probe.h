#pragma once

#include <functional>
#include <string>
#include <utility>

#include "tests/support/host.h"

namespace qxtest {

// A stranger's plug-in, of the type "probe", that notes what the library calls on it.
class Probe final : public qxPlugin {
 public:
  // For Host's before_attach.
  static void Register(Host& host) {
    calls.clear();
    on_call = {};
    host.manager()->qxAddPlugin(L"probe", Create);
  }
  static BOOL QX_CALL Create(const wchar_t*, qxPlugin** plugin) {
    *plugin = new Probe;
    return TRUE;
  }
  // "name.Handler ...", since the last time.
  static std::string TakeCalls() { return std::exchange(calls, {}); }

  inline static std::function<void(Probe& probe, const std::string& handler)> on_call;
  std::function<LRESULT(qxPlugin* source, UINT message, BOOL* proceed)> on_filter;

  int integer = 7;
  float single = 7;
  double precise = 7;
  COLORREF color = 7;
  BOOL flag = 7;
  wchar_t label[qxNameCapacity] = L"7";

  void QX_CALL Destroy() override { delete this; }

  int QX_CALL LoadAttributes() override {
    AddProperty(L"integer", qxPropInt, &integer);
    AddProperty(L"single", qxPropFloat, &single);
    AddProperty(L"precise", qxPropDouble, &precise);
    AddProperty(L"color", qxPropColor, &color);
    AddProperty(L"flag", qxPropBool, &flag);
    AddProperty(L"label", qxPropText, label);
    return 0;
  }
  int QX_CALL OnCreate() override { return Note("OnCreate"); }
  int QX_CALL DrawObject(HDC dc, const RECT* area, BYTE* bits) override {
    RECT rect = RectOf(this);
    OffsetRect(&rect, -area->left, -area->top);
    qxDrawByStyle(get_style(), dc, area, bits, &rect, get_state(), get_text());
    if (on_call) decltype(on_call){on_call}(*this, "DrawObject");
    return 0;
  }
  LRESULT QX_CALL FilterMessage(qxPlugin* source, HWND, UINT message, WPARAM, LPARAM,
                                BOOL* proceed) override {
    return on_filter ? on_filter(source, message, proceed) : 0;
  }

  int QX_CALL OnMouseIn(POINT*) override { return Note("In"); }
  int QX_CALL OnMouseLeave(POINT*) override { return Note("Leave"); }
  int QX_CALL OnMouseLDown(POINT*) override { return Note("LDown"); }
  int QX_CALL OnMouseLUp(POINT*) override { return Note("LUp"); }
  int QX_CALL OnMouseRDown(POINT*) override { return Note("RDown"); }
  int QX_CALL OnMouseRUp(POINT*) override { return Note("RUp"); }
  int QX_CALL OnMouseHover(POINT*) override { return Note("Hover"); }
  int QX_CALL OnMouseMove(POINT*) override { return Note("Move"); }
  int QX_CALL OnMouseDbClick(POINT*) override { return Note("DbClick"); }
  int QX_CALL OnMouseWheel(int, int delta, POINT*) override { return Note("Wheel", std::to_string(delta)); }
  int QX_CALL OnCaptureChanged(qxPlugin* next) override {
    return Note("Capture", Utf8(next ? next->get_name() : L"none"));
  }
  int QX_CALL OnKillFocus() override { return Note("KillFocus"); }
  int QX_CALL OnSetFocus() override { return Note("SetFocus"); }
  int QX_CALL OnKeyDown(UINT key, UINT, UINT) override { return Note("KeyDown", std::to_string(key)); }
  int QX_CALL OnKeyUp(UINT key, UINT, UINT) override { return Note("KeyUp", std::to_string(key)); }
  int QX_CALL OnTimer(UINT_PTR id) override { return Note("Timer", std::to_string(id)); }

 private:
  int Note(const std::string& handler, const std::string& detail = {}) {
    calls +=
        (calls.empty() ? "" : " ") + Utf8(get_name()) + '.' + handler + (detail.empty() ? "" : ':' + detail);
    if (on_call) decltype(on_call){on_call}(*this, handler);
    return 0;
  }

  inline static std::string calls;
};

}  // namespace qxtest
