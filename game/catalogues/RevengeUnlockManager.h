// The revenge track: the items that completed revenge levels grant. Survives scene loads.
#pragma once
#include "engine/core/Core.h"
#include "game/catalogues/PremiumUnlockTrack.h"
#include "game/core/Singleton.h"

namespace game {

using RevengeUnlockProperties = PremiumUnlockProperties;

class RevengeUnlockManager : public engine::Component,
                             public Singleton<RevengeUnlockManager>,
                             public PremiumUnlockTrack {
 public:
  static inline PersistedInt REVENGEUNLOCKINDEX{"RevengeUnlockIndex"};
  static inline PersistedInt REVENGECASHINDEX{"RevengeCashIndex"};
  static inline PersistedInt REVENGECASH{"RevengeCash"};
  static inline PersistedInt REVENGECASHSET{"RevengeCashSet"};

  RevengeUnlockManager() : PremiumUnlockTrack(REVENGEUNLOCKINDEX, REVENGECASHINDEX) {}

  // Whether an item was granted.
  bool UnlockItem() { return UnlockCurrent(); }
  // The bonus of the next revenge level, drawn as the VIP one.
  int SetRevengeCash() { return DrawCash(REVENGECASHSET, REVENGECASH, REVENGECASHINDEX); }

  void OnCreated() override {
    engine::DontDestroyOnLoad(gameObject());
    AssignInstance(this);
  }
};

}  // namespace game
