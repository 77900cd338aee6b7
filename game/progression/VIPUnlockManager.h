// The VIP track: the premium items that completed VIP levels grant, and the coin bonus of the
// next VIP level. Survives scene loads.
#pragma once
#include <string>

#include "engine/core/Core.h"
#include "game/core/Singleton.h"
#include "game/progression/PremiumUnlockTrack.h"

namespace game {

using VIPUnlockProperties = PremiumUnlockProperties;

class VIPUnlockManager : public engine::Component, public Singleton<VIPUnlockManager>, public PremiumUnlockTrack {
 public:
  static inline PersistedInt VIPUNLOCKINDEX{"VIPUnlockIndex", 0, kMaxCount};
  static inline PersistedInt VIPCASHINDEX{"VIPCashIndex", 0, kCashSteps - 1};
  static inline PersistedInt VIPCASH{"VIPCash"};
  static inline PersistedInt VIPCASHSET{"VIPCashSet"};

  VIPUnlockManager() : PremiumUnlockTrack({VIPUNLOCKINDEX, VIPCASHINDEX, VIPCASH, VIPCASHSET}) {}

  void UnlockItem() { UnlockCurrent(); }
  // The bonus of the next VIP level: shown by the start screen, paid by the end screen.
  int SetVIPCash() { return DrawCash(); }
  // Hands the current entry's picture and text to the VIP unlock screen; nothing for an empty
  // track.
  void SetUnlockScreen();
  // prefix followed by the current entry's level name (the entry as stored).
  std::string GetVIPLevelString(const std::string& prefix) const;

  void OnCreated() override;
};

}  // namespace game
