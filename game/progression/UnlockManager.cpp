/*
 * Drives the level track: entries are granted in list order as levels are finished. UNLOCKINDEX
 * names the entry being worked towards and CURRENTUNLOCKPROGRESS counts the levels since the one
 * before it, and the two have to move together. The levelFinished hook raises the count and may
 * grant the entry, while SetLevelsToUnlock shifts the thresholds and, once per store, catches up
 * with levels already completed. UnlockItem turns an entry into catalogue unlocks, feature flags
 * and alerts.
 */
#include "game/progression/UnlockManager.h"

#include "game/catalogues/CatalogueRegistry.h"
#include "game/core/CoreLinks.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerData.h"
#include "game/progression/UpgradeManager.h"

namespace game {

void UnlockManager::OnCreated() {
  engine::DontDestroyOnLoad(gameObject());
  AssignInstance(this);
}

bool UnlockManager::AllUnlocked() const { return UNLOCKINDEX.Get() >= static_cast<int>(unlockProperties.size()); }

const UnlockProperties* UnlockManager::GetCurrentUnlock() const {
  int i = UNLOCKINDEX.Get();
  return i >= 0 && i < static_cast<int>(unlockProperties.size()) ? &unlockProperties[i] : nullptr;
}

// The share is measured from the previous entry's level, not from 0. With entries at 5 and 9, the
// second has a gap of 4, so a progress of 1 with offset 1 gives 0.5. The result is not clamped and
// may pass 1.
float UnlockManager::GetCurrentUnlockProgress(int offset) const {
  const UnlockProperties* entry = GetCurrentUnlock();
  if (!entry) return 0;
  int index = UNLOCKINDEX.Get();
  int base = index > 0 ? unlockProperties[index - 1].levelToUnlock : 0;
  int gap = entry->levelToUnlock - base;
  // Two entries at the same level leave no gap to divide by; such an entry counts as reached.
  if (gap <= 0) return 1;
  return static_cast<float>(CURRENTUNLOCKPROGRESS.Get() + offset) / static_cast<float>(gap);
}

// Grants first, then advances, and starts the next entry's count from 0. With the track complete
// it changes nothing.
void UnlockManager::UnlockNextItem() {
  const UnlockProperties* entry = GetCurrentUnlock();
  if (!entry) return;
  UnlockItem(*entry);
  UNLOCKINDEX.Add(1);
  CURRENTUNLOCKPROGRESS.Set(0);
}

namespace {
// A level kind's grant: how many kinds are then unlocked, the kind's own switch and its alert.
struct KindGrant {
  UnlockType type;
  int kindsUnlocked;
  PersistedInt* unlocked;
  PersistedInt* alert;
};
// The number of kinds is overwritten, not added to, so granting the same kind twice leaves it
// unchanged. It keeps growing only if the entries grant the kinds in this order.
const KindGrant kKindGrants[] = {
    {UnlockType::PopsicleGameplay, 1, &PlayerData::POPSICLEUNLOCKED, &PlayerData::POPSICLEALERT},
    {UnlockType::IceCreamGameplay, 2, &PlayerData::CONEUNLOCKED, &PlayerData::ICECREAMALERT},
    {UnlockType::SnowConeGameplay, 3, &PlayerData::SNOWCONEUNLOCKED, &PlayerData::SNOWCONEALERT},
    {UnlockType::WaffleGameplay, 4, &PlayerData::WAFFLEUNLOCKED, &PlayerData::WAFFLEALERT},
};
}  // namespace

void UnlockManager::UnlockItem(const UnlockProperties& entry) {
  for (const game::UnlockItem& item : entry.unlockItem) {
    // An item grant goes to its catalogue and lights its alert; the switch adds the flags of the
    // other grants.
    if (Catalogue* c = CatalogueRegistry::ForGrant(item.unlockType)) c->SetItemUnlock(item.unlockID, 1);
    if (PersistedInt* alert = CatalogueRegistry::AlertOf(CatalogueRegistry::KindOf(item.unlockType))) alert->Set(1);
    switch (item.unlockType) {
      // These types are fully handled by the catalogue and alert calls above; they are listed so
      // that they do not reach the warning in the default case.
      case UnlockType::Ingredient:
      case UnlockType::Liquid:
      case UnlockType::CutType:
      case UnlockType::PopsicleMold:
      case UnlockType::PopsicleIngredient:
      case UnlockType::IceCreamConeType:
      case UnlockType::Topping:
      case UnlockType::PopsicleTopping:
      case UnlockType::PopsicleSyrup:
      case UnlockType::IceCreamSyrup:
      case UnlockType::IceCreamFilling: break;
      case UnlockType::ToppingsGameplay: PlayerData::TOPPINGSUNLOCKED.Set(1); break;
      case UnlockType::Upgrades:
        PlayerData::UPGRADESUNLOCKED.Set(1);
        UpgradeManager::UnlockUpgrades(item.unlockID);
        break;
      // The dip has no level kind of its own here, so it lights the same alert as the ice cream
      // kind.
      case UnlockType::IceCreamDip:
        PlayerData::DIPUNLOCKED.Set(1);
        PlayerData::ICECREAMALERT.Set(1);
        break;
      case UnlockType::PopsicleGameplay:
      case UnlockType::IceCreamGameplay:
      case UnlockType::SnowConeGameplay:
      case UnlockType::WaffleGameplay:
        for (const KindGrant& grant : kKindGrants)
          if (grant.type == item.unlockType) {
            PlayerData::LEVELTYPESUNLOCKED.Set(grant.kindsUnlocked);
            grant.unlocked->Set(1);
            grant.alert->Set(1);
          }
        break;
      default:
        engine::Log::Warning("UnlockManager: no grant of type " + std::to_string(static_cast<int>(item.unlockType)));
    }
  }
}

// The shift comes before the UNLOCKSET test because the levels are not stored: each new instance
// needs it, even when the catch-up was done long ago. It must also precede the catch-up, which
// compares the shifted levels.
void UnlockManager::SetLevelsToUnlock() {
  // The entries are this instance's own copy, so the shift must not repeat at a later start.
  if (!levelsShifted_) {
    for (size_t i = kFirstShiftedEntry; i < unlockProperties.size(); ++i) unlockProperties[i].levelToUnlock -= 1;
    levelsShifted_ = true;
  }
  if (UNLOCKSET.Get() != 0) return;
  UNLOCKSET.Set(1);
  // For shifted levels 3, 6 and 10 with 7 completed, the first two entries are granted, the index
  // becomes 2 and the progress 7 - 6 = 1, a quarter of the way to the third.
  int completed = engine::Prefs::GetInt("NlevelCount");
  for (size_t i = 0; i < unlockProperties.size(); ++i) {
    if (unlockProperties[i].levelToUnlock <= completed) {
      UnlockItem(unlockProperties[i]);
      UNLOCKINDEX.Set(static_cast<int>(i) + 1);
      continue;
    }
    if (i > 0) CURRENTUNLOCKPROGRESS.Set(completed - unlockProperties[i - 1].levelToUnlock);
    // Stops at the first entry not reached, so a later one is not granted ahead of it, whatever
    // its level.
    break;
  }
}

// The raw key serves as the text when there is no localization manager, and is handed over as the
// fallback when there is one.
std::string UnlockScreenText(const std::string& key) {
  LocalizationManager* texts = LocalizationManager::Instance();
  return texts ? texts->GetLocalizedValueOr(LocalizationManager::NormaliseKey(key), key) : key;
}

namespace {

// Through the store when there is no track: the count goes on all the same.
const bool linked = [] {
  coreLinks.tracks.levelFinished = [](bool unlock) {
    // Counted before the grant, because UnlockNextItem resets the progress to 0; the other way
    // round the next entry would start with 1 level already done.
    UnlockManager::CURRENTUNLOCKPROGRESS.Add(1);
    if (UnlockManager* track = UnlockManager::Instance(); track && unlock) track->UnlockNextItem();
  };
  coreLinks.tracks.countLevelsToUnlock = [] {
    if (UnlockManager* track = UnlockManager::Instance()) track->SetLevelsToUnlock();
  };
  return true;
}();

}  // namespace

}  // namespace game
