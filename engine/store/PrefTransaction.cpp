#include "engine/store/PrefTransaction.h"

#include "engine/core/Log.h"
#include "engine/store/PrefChanges.h"
#include "engine/store/Prefs.h"

namespace engine {

PrefTransaction::PrefTransaction() : PrefTransaction(Prefs::Current()) {}

PrefTransaction::PrefTransaction(PrefStore& store) : store_(&store), life_(store.life_) {
  // A savepoint outside any transaction begins one; inside, it nests.
  name_ = "prefs_scope_" + std::to_string(store.scopeDepth_ + 1);
  failuresAtStart_ = store.writeFailures_;
  open_ = store.Exec("SAVEPOINT " + name_, "open a transaction");
  if (open_)
    ++store.scopeDepth_;
  else
    Log::Error("Preference store: the sets of this transaction are written one by one");
}

PrefTransaction::~PrefTransaction() {
  if (open_) Rollback();
}

void PrefTransaction::Rollback() {
  if (!open_) return;
  open_ = false;
  if (!Alive()) {
    Log::Error("Preference store closed inside a transaction: its sets were not kept");
    return;
  }
  --store_->scopeDepth_;
  PrefChanges::Note();
  // ROLLBACK TO keeps the savepoint open; RELEASE then closes it (and the transaction, if outermost).
  store_->Exec("ROLLBACK TO " + name_, "undo a transaction");
  store_->Exec("RELEASE " + name_, "close a transaction");
}

bool PrefTransaction::Commit() {
  if (!open_) {
    Log::Error("Preference store: commit of a transaction that is not open");
    return false;
  }
  if (!Alive()) {
    open_ = false;
    Log::Error("Preference store closed inside a transaction: its sets were not kept");
    return false;
  }
  if (store_->writeFailures_ != failuresAtStart_) {
    Log::Error("Preference store: a set inside the transaction failed; none of its sets were kept");
    Rollback();
    return false;
  }
  if (!store_->Exec("RELEASE " + name_, "commit a transaction")) {
    // A failed outermost release leaves the transaction open: undo it rather than keep half.
    Rollback();
    return false;
  }
  open_ = false;
  --store_->scopeDepth_;
  return true;
}

}  // namespace engine
