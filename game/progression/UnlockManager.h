// The level track: entries reached at completed-level counts, each granting items, stages or
// level kinds. Survives scene loads.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/CatalogueKeys.h"
#include "game/core/PersistedProperty.h"
#include "game/core/Singleton.h"
#include "game/progression/UnlockTypes.h"

namespace game {

struct UnlockProperties {
  std::string name;
  std::vector<UnlockItem> unlockItem;  // granted together
  std::string itemName;                // text key of the unlock screen
  Icon itemImage;
  int levelToUnlock = 0;  // completed-level count at which the entry is reached
};

class UnlockManager : public engine::Component, public Singleton<UnlockManager> {
 public:
  std::vector<UnlockProperties> unlockProperties;
  // Entries from this index on are reached one level before the level their data names.
  static constexpr size_t kFirstShiftedEntry = 4;

  static inline PersistedInt UNLOCKINDEX{"NUnlockIndex", 0, kMaxCount};
  static inline PersistedInt CURRENTUNLOCKPROGRESS{"NCurrentUnlockProgress", 0, kMaxCount};
  static inline PersistedInt UNLOCKSET{"NUnlockSet"};

  bool AllUnlocked() const;
  // The next entry, or nullptr when all are granted.
  const UnlockProperties* GetCurrentUnlock() const;
  // The share of the way to the next entry with offset more levels completed (0: now, 1: after
  // the level being finished); above 1 once a reached entry was not granted (a revenge level
  // took its place). Measured from the previous entry's level, the first one from 0; an entry
  // not above the one before it reads 1. 0 when every entry is granted.
  float GetCurrentUnlockProgress(int offset) const;
  void UnlockNextItem();
  void UnlockItem(const UnlockProperties& entry);
  // At every start of the level progression: shifts the later entries once per instance and
  // catches up, once per installation, players whose progress predates the track.
  void SetLevelsToUnlock();

  void OnCreated() override;

 private:
  bool levelsShifted_ = false;
};

// The unlock screens' text of a track entry: the current language's text under the lower-cased
// key, or the key as written when the table has none.
std::string UnlockScreenText(const std::string& key);

}  // namespace game
