/*
 * Runs a ring of unlock entries and the coin bonus that goes with it, on counters that the derived
 * track passes in as references. Ownership is read from the catalogues each time and not stored
 * here, so items gained elsewhere count at once. GetCurrentUnlock therefore first moves the stored
 * index off an owned entry, and UnlockCurrent builds on it to grant, advance and raise the bonus
 * step.
 */
#include "game/progression/PremiumUnlockTrack.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/Random.h"
#include "game/catalogues/CatalogueRegistry.h"
#include "game/progression/UnlockManager.h"

namespace game {

namespace {

bool Counted(const UnlockItem& item) { return CatalogueRegistry::KindOf(item.unlockType).has_value(); }

// An item whose catalogue is not there counts as not owned, which keeps its entry open.
bool Owned(const UnlockItem& item) {
  Catalogue* c = CatalogueRegistry::ForGrant(item.unlockType);
  return c && c->CheckItemUnlocked(item.unlockID);
}

}  // namespace

// An index outside the list counts as owned, so GetCurrentUnlock treats a stale index like a
// finished entry and searches on.
bool PremiumUnlockTrack::CheckItemUnlocked(int index) const {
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

// Searches from the entry after the current one to the end, then from the start up to the current
// one. With 5 entries and a stored 9, the first loop is empty and min(9, 5) lets the second cover
// the whole list. The current entry is not tested itself: if it alone is open, the index stays.
void PremiumUnlockTrack::SetNextUnlockIndex() {
  if (AllUnlocked()) return;
  int n = static_cast<int>(unlockProperties.size());
  int current = keys_.unlockIndex.Get();
  for (int i = current + 1; i < n; ++i)
    if (!CheckItemUnlocked(i)) return keys_.unlockIndex.Set(i);
  for (int i = 0; i < std::min(current, n); ++i)
    if (!CheckItemUnlocked(i)) return keys_.unlockIndex.Set(i);
}

const PremiumUnlockProperties* PremiumUnlockTrack::StoredEntry() const {
  int i = keys_.unlockIndex.Get();
  return i >= 0 && i < static_cast<int>(unlockProperties.size()) ? &unlockProperties[i] : nullptr;
}

// When every entry is owned the index is not moved, so the result is the entry it rests on, or
// nullptr if it lies past the end.
const PremiumUnlockProperties* PremiumUnlockTrack::GetCurrentUnlock() {
  // Also covers a stored index past the entries (the list got shorter).
  if (CheckItemUnlocked(keys_.unlockIndex.Get())) SetNextUnlockIndex();
  return StoredEntry();
}

bool PremiumUnlockTrack::UnlockCurrent() {
  if (AllUnlocked()) return false;
  // Granting an entry owned another way would grant nothing new yet raise the bonus step.
  const PremiumUnlockProperties* entry = GetCurrentUnlock();
  if (!entry) return false;
  for (const UnlockItem& item : entry->unlockItem)
    if (Catalogue* c = CatalogueRegistry::ForGrant(item.unlockType)) c->SetItemUnlock(item.unlockID, 1);
  SetNextUnlockIndex();
  // The step wraps around: after 4 comes 5, which is stored as 0, so the bonus starts again from
  // its lowest range.
  int cash = keys_.cashIndex.Get() + 1;
  keys_.cashIndex.Set(cash >= kCashSteps ? 0 : cash);
  return true;
}

int PremiumUnlockTrack::DrawCash() {
  int low = kCashLow + 100 * keys_.cashIndex.Get();
  if (keys_.cashSet.Get() != 0) {
    int stored = keys_.cash.Get();
    // Accepts any amount from 300 to 800, the span of all steps, not just the current one: a bonus
    // drawn earlier must survive a later change of step.
    if (stored >= kCashLow && stored <= kCashLow + 100 * kCashSteps) return stored;
    engine::Log::Error("stored '" + keys_.cash.key() + "' is " + std::to_string(stored) +
                       ", outside every bonus range; a new bonus is drawn");
  }
  keys_.cashSet.Set(1);
  // At step 2, low is 500 and the upper argument 601, for a bonus of 500 to 600.
  keys_.cash.Set(engine::Random::Range(low, low + 100 + 1));
  return keys_.cash.value;
}

// On false, picture and text are left untouched.
bool PremiumUnlockTrack::UnlockScreenOf(Icon& picture, std::string& text) {
  const PremiumUnlockProperties* entry = GetCurrentUnlock();
  if (!entry) return false;
  picture = entry->itemImage;
  text = UnlockScreenText(entry->name);
  return true;
}

}  // namespace game
