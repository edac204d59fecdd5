#include "core/automation/lifetime.h"

#include <unordered_map>
#include <utility>

#include "core/support/lock.h"

namespace qx {
namespace {

using Objects = std::unordered_map<const IDispatch*, Lifetime*>;

// Every object that has not been freed. The table itself exists only while it has entries, so that
// loading and unloading the library need run no code.
constinit Objects* g_objects = nullptr;
constinit SRWLOCK g_objects_lock = SRWLOCK_INIT;
constinit std::atomic<int> g_pins = 0;

struct ObjectsLock : ExclusiveLock {
  ObjectsLock() : ExclusiveLock(g_objects_lock) {}
  ~ObjectsLock() {
    if (g_objects && g_objects->empty()) delete std::exchange(g_objects, nullptr);
  }
};

// Ending or freeing one object can free others, so the sweeps keep no place in the table but the
// bucket. They allocate nothing, and so cannot fail.
Lifetime* FindObject(size_t& bucket, auto matches) {
  const ObjectsLock lock;
  for (size_t tried = 0; g_objects && tried < g_objects->bucket_count(); ++tried, ++bucket) {
    bucket %= g_objects->bucket_count();
    for (auto entry = g_objects->begin(bucket); entry != g_objects->end(bucket); ++entry) {
      if (matches(*entry->second)) return entry->second;
    }
  }
  return nullptr;
}

}  // namespace

Lifetime::Lifetime(const IDispatch* identity) : identity_(identity), alive_(std::make_shared<char>()) {
  if (!identity_) return;
  const ObjectsLock lock;
  if (!g_objects) g_objects = new Objects;
  (*g_objects)[identity_] = this;
}

Lifetime::~Lifetime() {
  if (!identity_) return;
  const ObjectsLock lock;
  // An item has freed its plug-in by now, and another thread may have been given that address.
  if (const auto entry = g_objects->find(identity_); entry != g_objects->end() && entry->second == this) {
    g_objects->erase(entry);
  }
}

Lifetime* Lifetime::Of(const IDispatch* object) {
  const ObjectsLock lock;
  if (!g_objects) return nullptr;
  const auto entry = g_objects->find(object);
  return entry == g_objects->end() ? nullptr : entry->second;
}

BOOL Lifetime::IsLive(IDispatch* object, qxObjectClass wanted) {
  const Lifetime* lifetime = Of(object);
  if (!lifetime) return wanted == qxClassAny;
  return !lifetime->ended() && (wanted == qxClassAny || lifetime->IsA(wanted));
}

bool Lifetime::AnyPinned() { return g_pins > 0; }

void Lifetime::EndAll() {
  size_t bucket = 0;
  while (Lifetime* object = FindObject(bucket, [](Lifetime& o) { return !o.ended(); })) object->End();
}

void Lifetime::FreeAll() {
  // Plug-ins go first: one may release a resource as it does.
  size_t bucket = 0;
  while (Lifetime* item = FindObject(bucket, [](Lifetime& o) { return o.IsA(qxClassPlugin); })) item->Free();
  while (Lifetime* object = FindObject(bucket, [](Lifetime&) { return true; })) object->Free();
}

void Lifetime::End() {
  if (ended()) return;
  const Pin pin(this);
  alive_.reset();
  if (owner_) std::exchange(owner_, nullptr)->Forget(*this);
  OnEnded();
}

void Lifetime::EndForOwner() {
  owner_ = nullptr;
  End();
}

bool Lifetime::SetOwner(Owner& owner) {
  if (!is_free_to_own()) return false;
  owner_ = &owner;
  return true;
}

LONG Lifetime::AddReference() {
  ++holders_;
  return ++references_;
}

LONG Lifetime::DropReference() {
  const LONG left = --references_;
  if (holders_ > 0) --holders_;
  FreeIfUnused();
  return left;
}

void Lifetime::Free() {
  // A plug-in's destructor may still call its item, and that pins and unpins.
  if (!std::exchange(freeing_, true)) delete this;
}

void Lifetime::FreeIfUnused() {
  if (ended() && holders_ == 0 && pins_ == 0) Free();
}

Pin::Pin(Lifetime* object) : object_(object) {
  ++g_pins;
  if (object_) ++object_->pins_;
}

Pin::~Pin() {
  if (object_ && --object_->pins_ == 0) object_->FreeIfUnused();
  --g_pins;
}

}  // namespace qx
