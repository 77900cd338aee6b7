/*
 * Keeps a stored position in a list of entries, grants the items at that position and moves on to
 * the next entry with something left to own. Ownership is asked of the catalogues each time, so
 * items gained elsewhere count too. Each grant also advances a cash step, which sets the range of
 * the next bonus drawn.
 */
#include "game/catalogues/PremiumUnlockTrack.h"

#include <algorithm>

#include "engine/store/Random.h"
#include "game/catalogues/CatalogueRegistry.h"

namespace game {

namespace {

bool Counted(const UnlockItem& item) { return CatalogueRegistry::KindOf(item.unlockType).has_value(); }

bool Owned(const UnlockItem& item) {
  // A counted item whose catalogue can't be found reads as not owned, so its entry stays open.
  Catalogue* c = CatalogueRegistry::ForGrant(item.unlockType);
  return c && c->CheckItemUnlocked(item.unlockID);
}

}  // namespace

bool PremiumUnlockTrack::CheckItemUnlocked(int index) const {
  // Out-of-range indexes read as owned, so a search never stops on one.
  if (index < 0 || index >= static_cast<int>(unlockProperties.size())) return true;
  for (const UnlockItem& item : unlockProperties[index].unlockItem)
    if (Counted(item) && !Owned(item)) return false;
  return true;
}

bool PremiumUnlockTrack::AllUnlocked() const {
  for (int i = 0; i < static_cast<int>(unlockProperties.size()); ++i)
    if (!CheckItemUnlocked(i)) return false;
  return true;
}

void PremiumUnlockTrack::SetNextUnlockIndex() {
  if (AllUnlocked()) return;
  int n = static_cast<int>(unlockProperties.size());
  int current = unlockIndex_.Get();
  // Looks after the current entry first, then wraps to the start. With 5 entries and index 3 it
  // tries 4, then 0, 1, 2. If only the current entry is open, the index stays.
  for (int i = current + 1; i < n; ++i)
    if (!CheckItemUnlocked(i)) return unlockIndex_.Set(i);
  for (int i = 0; i < std::min(current, n); ++i)
    if (!CheckItemUnlocked(i)) return unlockIndex_.Set(i);
}

const PremiumUnlockProperties* PremiumUnlockTrack::GetCurrentUnlock() const {
  int i = unlockIndex_.Get();
  return i >= 0 && i < static_cast<int>(unlockProperties.size()) ? &unlockProperties[i] : nullptr;
}

bool PremiumUnlockTrack::UnlockCurrent() {
  if (AllUnlocked()) return false;
  // A stored index past the entries (the list got shorter) moves to an entry still to grant.
  if (!GetCurrentUnlock()) SetNextUnlockIndex();
  // The entry can't be null here: AllUnlocked was false, so the search above found one.
  for (const UnlockItem& item : GetCurrentUnlock()->unlockItem)
    if (Catalogue* c = CatalogueRegistry::ForGrant(item.unlockType)) c->SetItemUnlock(item.unlockID, 1);
  SetNextUnlockIndex();
  int cash = cashIndex_.Get() + 1;
  // The step runs 0 to 4 and then starts over.
  cashIndex_.Set(cash > 4 ? 0 : cash);
  return true;
}

int PremiumUnlockTrack::DrawCash(PersistedInt& cashSet, PersistedInt& cash, PersistedInt& cashIndex) {
  if (cashSet.Get() == 0) {
    // The flag holds the drawn amount across calls until it is cleared. Step 2 draws from 500 to
    // 600.
    cashSet.Set(1);
    int step = cashIndex.Get();
    cash.Set(engine::Random::Range(300 + 100 * step, 401 + 100 * step));
  }
  return cash.Get();
}

}  // namespace game
