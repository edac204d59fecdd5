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
