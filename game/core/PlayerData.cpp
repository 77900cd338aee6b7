/*
 * Prepares the stored player values at start-up and answers questions about them. OnCreated
 * carries older keys over before it reads the shop price and the unlock count, so both later steps
 * work on the carried values. DATASET and UNLOCKSSET are set so that the carry-over and the flag
 * sync are not repeated on later starts.
 */
#include "game/core/PlayerData.h"

#include <limits>

#include "game/core/LevelManager.h"

namespace game {

bool PlayerData::ShopUpgradeAvailable() { return CASHCOUNT.Get() >= MINSHOPCASH.Get(); }

bool PlayerData::ShouldShowRateUs() {
  int count = LevelManager::LEVELCOUNT.Get();
  return (count == 2 && RATEUSSHOWN1.Get() == 0) || (count == 5 && RATEUSSHOWN2.Get() == 0) ||
         (count == 10 && RATEUSSHOWN3.Get() == 0);
}

// Call this while the level count is still the one ShouldShowRateUs saw; if it went from 5 to 6 in
// between, no flag is set.
void PlayerData::UpdateRateUsShown() {
  switch (LevelManager::LEVELCOUNT.Get()) {
    case 2: RATEUSSHOWN1.Set(1); break;
    case 5: RATEUSSHOWN2.Set(1); break;
    case 10: RATEUSSHOWN3.Set(1); break;
    default: break;
  }
}

void PlayerData::OnCreated() {
  engine::DontDestroyOnLoad(gameObject());
  if (!AssignInstance(this)) return;
  if (DATASET.Get() == 0) {
    DATASET.Set(1);
    CarryOverOlderKeys();
  }
  // An absent key reads 0, so 0 counts as not set, while a nonzero price carried over is kept.
  if (MINSHOPCASH.Get() == 0) MINSHOPCASH.Set(kDefaultMinShopCash);
  if (UNLOCKSSET.Get() == 0) {
    UNLOCKSSET.Set(1);
    SyncLevelKindFlags();
  }
}

void PlayerData::CarryOverOlderKeys() {
  // A value of the other kind reads as the default; the sentinels tell it from a real value.
  constexpr int kNoInt = std::numeric_limits<int>::min();
  const std::string kNoString = "\x01not a string";
  for (const PlayerDataProperties& p : playerDataProperties) {
    // An absent older key is normal; without this skip it would return the sentinel and be logged
    // as the wrong kind.
    if (!engine::Prefs::HasKey(p.GPKey)) continue;
    if (p.isString) {
      std::string v = engine::Prefs::GetString(p.GPKey, kNoString);
      if (v != kNoString) {
        engine::Prefs::SetString(p.DefaultKey, v);
        continue;
      }
    } else {
      int v = engine::Prefs::GetInt(p.GPKey, kNoInt);
      if (v != kNoInt) {
        engine::Prefs::SetInt(p.DefaultKey, v);
        continue;
      }
    }
    engine::Log::Warning("older key '" + p.GPKey + "' is not " + (p.isString ? "a string" : "a number") + "; '" +
                         p.DefaultKey + "' keeps its value");
  }
}

// Older versions kept only a count of unlocked kinds.
void PlayerData::SyncLevelKindFlags() {
  // The count stands for kinds unlocked in a fixed order: 2 sets the popsicle and cone flags but
  // not waffle or snow cone. Flags are only raised here, never cleared.
  int count = LEVELTYPESUNLOCKED.Get();
  if (POPSICLEUNLOCKED.Get() == 0 && count > 0) POPSICLEUNLOCKED.Set(1);
  if (CONEUNLOCKED.Get() == 0 && count > 1) CONEUNLOCKED.Set(1);
  if (WAFFLEUNLOCKED.Get() == 0 && count > 2) WAFFLEUNLOCKED.Set(1);
  if (SNOWCONEUNLOCKED.Get() == 0 && count > 3) SNOWCONEUNLOCKED.Set(1);
}

}  // namespace game
