// Automation objects, and the tables that say what a script can do with them.
//
// A class lists its script members once, and their types follow from the C++ signatures:
//
//   constexpr auto kMembers = qx::DispatchTable(
//       qx::Property<&Dial::get_angle, &Dial::put_angle>(L"angle", 1),
//       qx::Method<&Dial::Reset>(L"Reset", 2));
//   constexpr qxDispatchMap kMap{&qxPluginDispatchMap, kMembers.data()};
#pragma once

#include <oaidl.h>

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "qx/types.h"

// What the library can vouch for about an object that a script passes in.
enum qxObjectClass : int {
  qxClassAny = 0,  // anyone's object, unless it is one of the library's and has ended
  qxClassPlugin = 1,
  qxClassWindow = 2,
  qxClassResource = 3,
  qxClassStyle = 4,
};

// An argument or a result. The entry's qxVarType says which member holds it.
union qxValue {
  LONG integer;
  float real;
  IDispatch* object;
  const wchar_t* text;
};

// One call of a table entry.
struct qxCall {
  const qxValue* arguments;  // first argument first, already converted to the declared types
  qxValue result;
  BOOL(QX_CALL* is_live)(IDispatch* object, qxObjectClass wanted);
};

enum qxDispatchKind : int {
  qxDispatchEnd = 0,
  qxDispatchMethod = 1,
  qxDispatchGet = 2,
  qxDispatchPut = 4,  // stands right after its get entry
};

constexpr int qxMaxParameters = 16;

struct qxDispatchEntry {
  const wchar_t* name;
  DISPID id;
  qxDispatchKind kind;
  const qxVarType* result_type;  // null: no result
  int parameter_count;
  const qxVarType* parameter_types;  // ended by qxVarNone
  // Returns FALSE, having called nothing, when an object argument is not of the class needed.
  BOOL(QX_CALL* operation)(IDispatch* object, qxCall* call);
};

// A class's script table. Its own entries are searched before its base's.
struct qxDispatchMap {
  const qxDispatchMap*(QX_CALL* base)();  // may be null, or return null
  const qxDispatchEntry* entries;         // ended by one of kind qxDispatchEnd
};

// The base of every scriptable object that is not a plug-in.
//
// Reference counts never end an object: its owner does, through Destroy. An object that ends while
// it is referenced stays as an inert shell, which answers Invoke with an error, until the last
// Release or until the window manager ends.
class qxIDispatchImpl : public IDispatch {
 public:
  virtual void QX_CALL Destroy() = 0;
  virtual const qxDispatchMap* QX_CALL GetDispatchMap() = 0;
  // The object that the table's operations are called on: this one.
  virtual IDispatch* QX_CALL GetDispatchObject() = 0;

 protected:
  ~qxIDispatchImpl() = default;
};

class qxPlugin;
class qxResBase;
class qxStyleBase;
class qxWindow;

namespace qx {

// A type code with a lasting address, as table entries and RegisterEvent want it.
template <qxVarType kType>
inline constexpr qxVarType kTypeCode = kType;

namespace detail {

// How a C++ type travels through a qxValue. The general case is whatever fits 32 bits: integers,
// enumerations, handles and addresses.
template <class T, class = void>
struct Marshal {
  static_assert(sizeof(T) <= sizeof(LONG) || std::is_pointer_v<T>, "a script cannot pass this type");
  static constexpr qxVarType kType = qxVarInt;

  static T From(qxValue value) {
    if constexpr (std::is_pointer_v<T>) {
      return reinterpret_cast<T>(static_cast<LONG_PTR>(value.integer));
    } else {
      return static_cast<T>(value.integer);
    }
  }
  static void To(T native, qxValue& value) {
    if constexpr (std::is_pointer_v<T>) {
      value.integer = static_cast<LONG>(reinterpret_cast<LONG_PTR>(native));
    } else {
      value.integer = static_cast<LONG>(native);
    }
  }
};

template <>
struct Marshal<void> {
  static constexpr qxVarType kType = qxVarNone;
};

template <>
struct Marshal<float> {
  static constexpr qxVarType kType = qxVarFloat;
  static float From(qxValue value) { return value.real; }
  static void To(float native, qxValue& value) { value.real = native; }
};

template <>
struct Marshal<const wchar_t*> {
  static constexpr qxVarType kType = qxVarText;
  static const wchar_t* From(qxValue value) { return value.text; }
  static void To(const wchar_t* native, qxValue& value) { value.text = native; }
};

// A script has no rectangle to point at, so whatever number it gives means "none".
template <>
struct Marshal<const RECT*> {
  static constexpr qxVarType kType = qxVarInt;
  static const RECT* From(qxValue) { return nullptr; }
};

template <class T>
struct Marshal<T*, std::enable_if_t<std::is_convertible_v<T*, IDispatch*>>> {
  static constexpr qxVarType kType = qxVarObject;
  static T* From(qxValue value) { return static_cast<T*>(value.object); }
  static void To(T* native, qxValue& value) { value.object = native; }
};

// An operation can take only those classes of object that the library can check.
constexpr qxObjectClass ClassOf(IDispatch**) { return qxClassAny; }
constexpr qxObjectClass ClassOf(qxPlugin**) { return qxClassPlugin; }
constexpr qxObjectClass ClassOf(qxWindow**) { return qxClassWindow; }
constexpr qxObjectClass ClassOf(qxResBase**) { return qxClassResource; }
constexpr qxObjectClass ClassOf(qxStyleBase**) { return qxClassStyle; }

template <class T>
bool Accepts([[maybe_unused]] const qxCall& call, [[maybe_unused]] std::size_t index) {
  if constexpr (Marshal<T>::kType == qxVarObject) {
    IDispatch* object = call.arguments[index].object;
    return !object || call.is_live(object, ClassOf(static_cast<T*>(nullptr)));
  } else {
    return true;
  }
}

// To the compiler a BOOL is an int, so an entry has to say which of its ints are flags.
enum Flags { kNoFlags, kFlagResult, kFlagArguments };

template <class T>
constexpr qxVarType TypeOf(bool flag) {
  return flag && std::is_same_v<T, BOOL> ? qxVarBool : Marshal<T>::kType;
}

template <qxVarType... kTypes>
inline constexpr qxVarType kTypeList[] = {kTypes..., qxVarNone};

template <class MemberPointer>
struct Signature;

template <class Class, class Result, class... Parameters>
struct Signature<Result (QX_CALL Class::*)(Parameters...)> {
  static_assert(sizeof...(Parameters) <= qxMaxParameters);

  template <auto kOperation, std::size_t... kIndex>
  static BOOL Call(Class* self, qxCall& call, std::index_sequence<kIndex...>) {
    if (!(Accepts<Parameters>(call, kIndex) && ...)) return FALSE;
    if constexpr (std::is_void_v<Result>) {
      (self->*kOperation)(Marshal<Parameters>::From(call.arguments[kIndex])...);
    } else {
      Marshal<Result>::To((self->*kOperation)(Marshal<Parameters>::From(call.arguments[kIndex])...),
                          call.result);
    }
    return TRUE;
  }

  template <auto kOperation>
  static BOOL QX_CALL Thunk(IDispatch* object, qxCall* call) {
    return Call<kOperation>(static_cast<Class*>(object), *call, std::index_sequence_for<Parameters...>());
  }

  template <auto kOperation, Flags kFlags>
  static constexpr qxDispatchEntry Describe(const wchar_t* name, DISPID id, qxDispatchKind kind) {
    return {name,
            id,
            kind,
            &kTypeCode<TypeOf<Result>(kFlags == kFlagResult)>,
            sizeof...(Parameters),
            kTypeList<TypeOf<Parameters>(kFlags == kFlagArguments)...>,
            &Thunk<kOperation>};
  }
};

template <auto kOperation, Flags kFlags = kNoFlags>
constexpr qxDispatchEntry Entry(const wchar_t* name, DISPID id, qxDispatchKind kind) {
  return Signature<decltype(kOperation)>::template Describe<kOperation, kFlags>(name, id, kind);
}

}  // namespace detail

template <std::size_t kCount>
using Entries = std::array<qxDispatchEntry, kCount>;

template <auto kOperation>
constexpr Entries<1> Method(const wchar_t* name, DISPID id) {
  return {detail::Entry<kOperation>(name, id, qxDispatchMethod)};
}

// A method that returns a BOOL.
template <auto kOperation>
constexpr Entries<1> BoolMethod(const wchar_t* name, DISPID id) {
  return {detail::Entry<kOperation, detail::kFlagResult>(name, id, qxDispatchMethod)};
}

// A method that takes BOOLs.
template <auto kOperation>
constexpr Entries<1> MethodOfBool(const wchar_t* name, DISPID id) {
  return {detail::Entry<kOperation, detail::kFlagArguments>(name, id, qxDispatchMethod)};
}

template <auto kGet>
constexpr Entries<1> ReadOnlyProperty(const wchar_t* name, DISPID id) {
  return {detail::Entry<kGet>(name, id, qxDispatchGet)};
}

template <auto kGet, auto kPut>
constexpr Entries<2> Property(const wchar_t* name, DISPID id) {
  return {detail::Entry<kGet>(name, id, qxDispatchGet), detail::Entry<kPut>(name, id, qxDispatchPut)};
}

template <auto kGet, auto kPut>
constexpr Entries<2> BoolProperty(const wchar_t* name, DISPID id) {
  return {detail::Entry<kGet, detail::kFlagResult>(name, id, qxDispatchGet),
          detail::Entry<kPut, detail::kFlagArguments>(name, id, qxDispatchPut)};
}

// Joins members into the entries of a qxDispatchMap, and ends them.
template <std::size_t... kCounts>
constexpr auto DispatchTable(const Entries<kCounts>&... members) {
  Entries<(kCounts + ... + 1)> table{};
  std::size_t next = 0;
  [[maybe_unused]] const auto append = [&](const auto& entries) {
    for (const qxDispatchEntry& entry : entries) table[next++] = entry;
  };
  (append(members), ...);
  return table;
}

}  // namespace qx
