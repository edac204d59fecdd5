// Where the C view puts each operation, as a C compiler sees it.
#include <stddef.h>

#include "qx/exports.h"
#include "tests/core/c_view_operations.h"

#define QX_TEST_SLOT(table, operation) (int)(offsetof(struct table, operation) / sizeof(void (*)(void))),

const int qxtest_c_manager_slots[] = {
#define X(operation) QX_TEST_SLOT(qxWindowManagerVtbl, operation)
    QX_TEST_MANAGER_OPERATIONS(X)
#undef X
};
const int qxtest_c_plugin_slots[] = {
#define X(operation) QX_TEST_SLOT(qxCtrlBaseVtbl, operation)
    QX_TEST_PLUGIN_OPERATIONS(X)
#undef X
};
const int qxtest_c_manager_size = sizeof(struct qxWindowManagerVtbl) / sizeof(void (*)(void));
const int qxtest_c_plugin_size = sizeof(struct qxCtrlBaseVtbl) / sizeof(void (*)(void));

// The first seven are the platform's own.
#define QX_TEST_SAME_AS_IDISPATCH(table, operation) \
  _Static_assert(offsetof(struct table, operation) == offsetof(IDispatchVtbl, operation), #operation)
QX_TEST_SAME_AS_IDISPATCH(qxWindowManagerVtbl, QueryInterface);
QX_TEST_SAME_AS_IDISPATCH(qxWindowManagerVtbl, Release);
QX_TEST_SAME_AS_IDISPATCH(qxWindowManagerVtbl, GetIDsOfNames);
QX_TEST_SAME_AS_IDISPATCH(qxWindowManagerVtbl, Invoke);
QX_TEST_SAME_AS_IDISPATCH(qxCtrlBaseVtbl, AddRef);
QX_TEST_SAME_AS_IDISPATCH(qxCtrlBaseVtbl, GetTypeInfoCount);
QX_TEST_SAME_AS_IDISPATCH(qxCtrlBaseVtbl, GetTypeInfo);
QX_TEST_SAME_AS_IDISPATCH(qxCtrlBaseVtbl, Invoke);

// What a C host does to reach a control's own members, which its table in the C view lacks: it asks
// for them by the names that the script uses.
HRESULT qxtest_c_put_number(qxPlugin* control, const wchar_t* property, int number) {
  LPOLESTR name = (LPOLESTR)property;
  DISPID id, put = DISPID_PROPERTYPUT;
  VARIANT value;
  DISPPARAMS arguments = {&value, &put, 1, 1};
  HRESULT result = control->lpVtbl->GetIDsOfNames(control, &IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(result)) return result;
  VariantInit(&value);
  V_VT(&value) = VT_I4;
  V_I4(&value) = number;
  return control->lpVtbl->Invoke(control, id, &IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT,
                                 &arguments, NULL, NULL, NULL);
}

HRESULT qxtest_c_get_number(qxPlugin* control, const wchar_t* property, int* number) {
  LPOLESTR name = (LPOLESTR)property;
  DISPID id;
  VARIANT value;
  DISPPARAMS none = {NULL, NULL, 0, 0};
  HRESULT result = control->lpVtbl->GetIDsOfNames(control, &IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(result)) return result;
  VariantInit(&value);
  result = control->lpVtbl->Invoke(control, id, &IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                                   &value, NULL, NULL);
  if (SUCCEEDED(result)) result = VariantChangeType(&value, &value, 0, VT_I4);
  if (SUCCEEDED(result)) *number = V_I4(&value);
  VariantClear(&value);
  return result;
}
