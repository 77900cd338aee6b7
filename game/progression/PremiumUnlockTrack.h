// The ring of entries shared by the VIP and revenge tracks: completing a level of that kind
// grants the current entry's items and moves on to the next entry not yet fully owned, and each
// grant raises the step of the coin bonus that the next level of that kind pays.
// Only item grants count; an entry without any is owned from the start.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/CatalogueKeys.h"
#include "game/core/PersistedProperty.h"
#include "game/progression/UnlockTypes.h"

namespace game {

struct PremiumUnlockProperties {
  std::string name;       // text key of the unlock screen
  std::string levelName;  // short name in ad and analytics names
  std::vector<UnlockItem> unlockItem;
  Icon itemImage;
};

class PremiumUnlockTrack {
 public:
  // The bonus range of step k is kCashLow + 100 k to kCashLow + 100 + 100 k coins, k 0 to 4.
  static constexpr int kCashLow = 300;
  static constexpr int kCashSteps = 5;

  struct Keys {
    PersistedInt& unlockIndex;
    PersistedInt& cashIndex;
    PersistedInt& cash;
    PersistedInt& cashSet;
  };
  explicit PremiumUnlockTrack(Keys keys) : keys_(keys) {}
  virtual ~PremiumUnlockTrack() = default;

  std::vector<PremiumUnlockProperties> unlockProperties;

  bool CheckItemUnlocked(int index) const;
  bool AllUnlocked() const;
  void SetNextUnlockIndex();
  // The current entry, after moving off one that was owned another way (the level track, a
  // daily reward, the unlock-all control) while an entry is still to grant; nullptr for an
  // empty track.
  const PremiumUnlockProperties* GetCurrentUnlock();

 protected:
  // The entry at the stored index as it stands, or nullptr.
  const PremiumUnlockProperties* StoredEntry() const;
  // Grants the current entry; false when every entry was already owned (then nothing changes).
  bool UnlockCurrent();
  // The bonus of the next level of the track's kind, drawn at the first ask after the flag was
  // cleared and kept until it is cleared again.
  int DrawCash();
  // The current entry's picture and unlock text; false for an empty track.
  bool UnlockScreenOf(Icon& picture, std::string& text);

 private:
  Keys keys_;
};

}  // namespace game
