// Keeps a group of preference sets together: what is set through the store while the scope is
// open reaches the file all at once on Commit, or not at all when the scope ends without it, a
// set inside it failed, or the process dies first. Scopes nest; an inner one joins the outer.
#pragma once
#include <memory>
#include <string>

#include "engine/store/PrefStore.h"

namespace engine {

class PrefTransaction {
 public:
  // Opens on the store (the current one of Prefs by default). Gets through the same store see
  // the uncommitted sets; other connections see none of them until the outermost commit.
  PrefTransaction();
  explicit PrefTransaction(PrefStore& store);
  // Undoes every set since the scope opened unless it was committed.
  ~PrefTransaction();
  PrefTransaction(const PrefTransaction&) = delete;
  PrefTransaction& operator=(const PrefTransaction&) = delete;

  // Keeps the sets: true when all of them are saved (for an inner scope: handed to the outer
  // one). False, with everything of this scope undone, when a set failed or the commit did.
  bool Commit();
  // Undoes the sets now; the scope is closed.
  void Rollback();
  // Open, neither committed nor rolled back.
  bool open() const { return open_; }

 private:
  bool Alive() const { return !life_.expired(); }

  PrefStore* store_ = nullptr;
  std::weak_ptr<int> life_;  // gone once the store is closed
  std::string name_;         // the savepoint
  long failuresAtStart_ = 0;
  bool open_ = false;
};

}  // namespace engine
