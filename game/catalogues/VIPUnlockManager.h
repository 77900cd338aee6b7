// The VIP track: the premium items that completed VIP levels grant. Survives scene loads.
#pragma once
#include <string>

#include "engine/core/Core.h"
#include "game/catalogues/PremiumUnlockTrack.h"
#include "game/core/Singleton.h"

namespace game {

using VIPUnlockProperties = PremiumUnlockProperties;

class VIPUnlockManager : public engine::Component, public Singleton<VIPUnlockManager>, public PremiumUnlockTrack {
 public:
  static inline PersistedInt VIPUNLOCKINDEX{"VIPUnlockIndex"};
  static inline PersistedInt VIPCASHINDEX{"VIPCashIndex"};
  static inline PersistedInt VIPCASH{"VIPCash"};
  static inline PersistedInt VIPCASHSET{"VIPCashSet"};

  VIPUnlockManager() : PremiumUnlockTrack(VIPUNLOCKINDEX, VIPCASHINDEX) {}

  void UnlockItem() { UnlockCurrent(); }
  // The bonus of the next VIP level: drawn once (300-400 coins, 100 more per step), then kept
  // until a VIP level ends.
  int SetVIPCash() { return DrawCash(VIPCASHSET, VIPCASH, VIPCASHINDEX); }
  // prefix followed by the current entry's level name.
  std::string GetVIPLevelString(const std::string& prefix) const;

  void OnCreated() override;
};

}  // namespace game
