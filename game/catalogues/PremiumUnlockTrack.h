// The ring of entries shared by the VIP and revenge tracks: completing a level of that kind
// grants the current entry's items and moves on to the next entry not yet fully owned.
// Only item grants count; an entry without any is owned from the start.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/CatalogueKeys.h"
#include "game/catalogues/UnlockTypes.h"
#include "game/core/PersistedProperty.h"

namespace game {

struct PremiumUnlockProperties {
  std::string name;       // text key of the unlock screen
  std::string levelName;  // short name in ad and analytics names
  std::vector<UnlockItem> unlockItem;
  Icon itemImage;
};

class PremiumUnlockTrack {
 public:
  PremiumUnlockTrack(PersistedInt& unlockIndex, PersistedInt& cashIndex)
      : unlockIndex_(unlockIndex), cashIndex_(cashIndex) {}
  virtual ~PremiumUnlockTrack() = default;

  std::vector<PremiumUnlockProperties> unlockProperties;

  bool CheckItemUnlocked(int index) const;
  bool AllUnlocked() const;
  void SetNextUnlockIndex();
  // The current entry, or nullptr.
  const PremiumUnlockProperties* GetCurrentUnlock() const;

 protected:
  // Grants the current entry; false when every entry was already owned.
  bool UnlockCurrent();
  // The stored bonus; a new one from 300 + 100 k to 400 + 100 k (k the cash step) when none is set.
  static int DrawCash(PersistedInt& cashSet, PersistedInt& cash, PersistedInt& cashIndex);

 private:
  PersistedInt& unlockIndex_;
  PersistedInt& cashIndex_;
};

}  // namespace game
