#pragma once

#include "core/support/handles.h"

namespace qx {

// For a table that is held only for one lookup or insertion.
class ExclusiveLock : Scoped {
 public:
  explicit ExclusiveLock(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
  ~ExclusiveLock() { ReleaseSRWLockExclusive(&lock_); }

 private:
  SRWLOCK& lock_;
};

// The library-wide lock: one re-entrant critical section, held while painting and while plug-ins are
// made, listed or removed.
class qxAutoLock : Scoped {
 public:
  qxAutoLock();
  ~qxAutoLock();
};

// Holds taken for a host or a script. They are counted apart from the library's own, so that a release
// too many, or one from another thread, does nothing.
void LockForHost();
void UnlockForHost();

// The first use makes the critical section. This drops the calling host's holds and deletes it, unless
// the library itself is still inside.
void DeleteLock();

}  // namespace qx
