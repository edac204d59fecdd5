// Objects that may end while they are in use.
//
// Any event runs a script and a host, and either can end the very object whose code is waiting for it;
// a script can also keep an object for ever. So ending and freeing are two steps. An object ends when
// its owner says so, and from then on is in no list and at the end of no Link. It is freed once no Pin
// and no reference holds it.
#pragma once

#include <atomic>
#include <memory>

#include "core/support/handles.h"
#include "qx/dispatch.h"

namespace qx {

class Lifetime;

// Something that keeps a list of objects, and has to know when one of them ends.
class Owner {
 public:
  virtual void Forget(Lifetime& member) noexcept = 0;

 protected:
  ~Owner() = default;
};

class Lifetime : Scoped {
 public:
  // The library's own record of an object that anyone may have passed in, without touching the
  // object. Null for a stranger's.
  static Lifetime* Of(const IDispatch* object);
  // For qxCall::is_live.
  static BOOL QX_CALL IsLive(IDispatch* object, qxObjectClass wanted);

  // Whether any call into the library is in progress, on any thread.
  static bool AnyPinned();
  // The window manager's last rites. Freeing disregards references, so it needs !AnyPinned().
  static void EndAll();
  static void FreeAll();

  // May free the object. Ending twice is harmless.
  void End();
  bool ended() const { return !alive_; }
  bool freeing() const { return freeing_; }
  // Expires when the object ends.
  std::weak_ptr<const void> watch() const { return alive_; }

  // An object has one owner at most, and none once it has ended.
  bool is_free_to_own() const { return !owner_ && !ended(); }
  bool SetOwner(Owner& owner);
  // For an owner that has taken the object out of its list already, and need not be told.
  void EndForOwner();

  // AddRef and Release. The second may free an object that has ended.
  LONG AddReference();
  LONG DropReference();

 protected:
  // `identity` is the pointer by which hosts and scripts know the object. With null the object is not
  // found by Of, nor ended or freed with the rest.
  explicit Lifetime(const IDispatch* identity);
  virtual ~Lifetime();

  virtual bool IsA(qxObjectClass wanted) const = 0;
  // Gives up what must not wait for the last reference: handles, members, places in other objects.
  virtual void OnEnded() noexcept {}

 private:
  friend class Pin;

  void Free();
  void FreeIfUnused();

  const IDispatch* const identity_;
  std::shared_ptr<const void> alive_;
  Owner* owner_ = nullptr;
  LONG references_ = 0;  // as reported: negative after a host's surplus releases
  LONG holders_ = 0;     // the same, but surplus releases are forgotten
  std::atomic<int> pins_ = 0;
  bool freeing_ = false;
};

// Keeps an object's storage for a scope. Every operation that a host or a script can call, and that
// goes on after calling out, starts with one. Null pins nothing.
class Pin : Scoped {
 public:
  explicit Pin(Lifetime* object);
  ~Pin();

 private:
  Lifetime* object_;
};

// A pointer that reads null once its target has ended.
template <class T>
class Link {
 public:
  Link() = default;
  Link(T* target, const Lifetime* lifetime) : target_(target) {
    if (lifetime) alive_ = lifetime->watch();
  }

  T* get() const { return alive_.expired() ? nullptr : target_; }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> alive_;
};

// A Link that may also hold a stranger's object, which its owner keeps alive for as long as it is held.
template <class T>
class AnyLink {
 public:
  AnyLink() = default;
  AnyLink(T* target, const Lifetime* lifetime)
      : strangers_(lifetime ? nullptr : target), ours_(target, lifetime) {}
  // Found by address, so an object of ours that has ended, and let go of its parts, reads null at once.
  explicit AnyLink(T* target) : AnyLink(target, Lifetime::Of(target)) {}

  T* get() const { return strangers_ ? strangers_ : ours_.get(); }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }

 private:
  T* strangers_ = nullptr;
  Link<T> ours_;
};

// Owns an object that is ended through its Destroy.
struct Destroyer {
  void operator()(qxIDispatchImpl* object) const { object->Destroy(); }
};
template <class T>
using Owned = std::unique_ptr<T, Destroyer>;

// Makes an object with a Lifetime. It frees itself, so the pointer is a plain one.
template <class T, class... Arguments>
T* Make(Arguments&&... arguments) {
  return new T(std::forward<Arguments>(arguments)...);
}

}  // namespace qx
