// The level track: entries reached at completed-level counts, each granting items, stages or
// level kinds. Survives scene loads.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/CatalogueKeys.h"
#include "game/catalogues/UnlockTypes.h"
#include "game/core/PersistedProperty.h"
#include "game/core/Singleton.h"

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

  static inline PersistedInt UNLOCKINDEX{"NUnlockIndex"};
  static inline PersistedInt CURRENTUNLOCKPROGRESS{"NCurrentUnlockProgress"};
  static inline PersistedInt UNLOCKSET{"NUnlockSet"};

  bool AllUnlocked() const;
  // The next entry, or nullptr when all are granted.
  const UnlockProperties* GetCurrentUnlock() const;
  void UnlockNextItem();
  void UnlockItem(const UnlockProperties& entry);
  // At every start of the level progression: shifts the later entries once per instance and
  // catches up, once per installation, players whose progress predates the track.
  void SetLevelsToUnlock();

  void OnCreated() override;

 private:
  bool levelsShifted_ = false;
};

}  // namespace game
