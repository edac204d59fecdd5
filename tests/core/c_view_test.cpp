// A host written in C calls the library through the tables of qx/c_view.h, which must put every
// operation where the C++ classes have it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "qx/qx.h"
#include "tests/core/c_view_operations.h"
#include "tests/support/host.h"

extern "C" const int qxtest_c_manager_slots[], qxtest_c_plugin_slots[];
extern "C" const int qxtest_c_manager_size, qxtest_c_plugin_size;
extern "C" HRESULT qxtest_c_put_number(qxPlugin* control, const wchar_t* property, int number);
extern "C" HRESULT qxtest_c_get_number(qxPlugin* control, const wchar_t* property, int* number);

namespace qxtest {
namespace {

// GCC's pointer to a virtual member holds one more than the operation's offset in the table.
template <class Member>
int SlotOf(Member member) {
  struct {
    std::uintptr_t pointer;
    std::ptrdiff_t adjustment;
  } raw;
  static_assert(sizeof raw == sizeof member);
  std::memcpy(&raw, &member, sizeof raw);
  EXPECT_EQ(raw.pointer % sizeof(void*), 1u) << "not virtual";
  return static_cast<int>(raw.pointer / sizeof(void*));
}

void ExpectSameSlots(const char* const* names, const int* cpp, const int* c, int count) {
  for (int i = 0; i < count; ++i) EXPECT_EQ(c[i], cpp[i]) << names[i];
}

// For the lists of operations; the test names its class Class.
#define QX_TEST_NAME(operation) #operation,
#define QX_TEST_CPP_SLOT(operation) SlotOf(&Class::operation),

TEST(CView, PutsEveryOperationOfTheManagerWhereTheClassHasIt) {
  using Class = qxWindowManager;
  const char* const names[] = {QX_TEST_MANAGER_OPERATIONS(QX_TEST_NAME)};
  const int cpp[] = {QX_TEST_MANAGER_OPERATIONS(QX_TEST_CPP_SLOT)};
  ExpectSameSlots(names, cpp, qxtest_c_manager_slots, std::size(cpp));
  EXPECT_EQ(qxtest_c_manager_size, SlotOf(&Class::qxAddScriptObject) + 1);
}

TEST(CView, PutsEveryOperationOfAPluginWhereTheClassHasIt) {
  using Class = qxCtrlBase;
  const char* const names[] = {QX_TEST_PLUGIN_OPERATIONS(QX_TEST_NAME)};
  const int cpp[] = {QX_TEST_PLUGIN_OPERATIONS(QX_TEST_CPP_SLOT)};
  ExpectSameSlots(names, cpp, qxtest_c_plugin_slots, std::size(cpp));
  EXPECT_EQ(qxtest_c_plugin_size, SlotOf(&Class::KillTimer) + 1);
}

// A slider's pos is not in the C view's table; C reaches it by its script name.
TEST(CView, AHostInCPutsAndGetsAControlsOwnPropertiesByName) {
  Host host({.controls = "<slider name='s' maxpos='10' pos='2' width='100' height='10'/>"});
  auto* slider = host.Get<qxSlider>(L"s");
  ASSERT_TRUE(slider);
  EXPECT_EQ(qxtest_c_put_number(slider, L"pos", 7), S_OK);
  EXPECT_EQ(slider->get_pos(), 7);
  EXPECT_EQ(qxtest_c_put_number(slider, L"pos", 11), S_OK);  // out of range, and ignored as a script's is
  int pos = 0;
  EXPECT_EQ(qxtest_c_get_number(slider, L"pos", &pos), S_OK);
  EXPECT_EQ(pos, 7);
  EXPECT_EQ(qxtest_c_put_number(slider, L"Pos", 1), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(qxtest_c_get_number(slider, L"maxpos", &pos), S_OK);
  EXPECT_EQ(pos, 10);
}

}  // namespace
}  // namespace qxtest
