// The revenge track: the items that completed revenge levels grant, and the coin bonus of the
// next revenge level while items are left to grant. Survives scene loads.
#pragma once
#include "engine/core/Core.h"
#include "game/core/Singleton.h"
#include "game/progression/PremiumUnlockTrack.h"

namespace game {

using RevengeUnlockProperties = PremiumUnlockProperties;

class RevengeUnlockManager : public engine::Component,
                             public Singleton<RevengeUnlockManager>,
                             public PremiumUnlockTrack {
 public:
  static inline PersistedInt REVENGEUNLOCKINDEX{"RevengeUnlockIndex", 0, kMaxCount};
  static inline PersistedInt REVENGECASHINDEX{"RevengeCashIndex", 0, kCashSteps - 1};
  static inline PersistedInt REVENGECASH{"RevengeCash"};
  static inline PersistedInt REVENGECASHSET{"RevengeCashSet"};

  RevengeUnlockManager() : PremiumUnlockTrack({REVENGEUNLOCKINDEX, REVENGECASHINDEX, REVENGECASH, REVENGECASHSET}) {}

  // Whether an item was granted.
  bool UnlockItem() { return UnlockCurrent(); }
  // The bonus of the next revenge level; 0, nothing drawn, once every entry is owned: such a
  // level ends like an ordinary one and pays no bonus, so none may be promised.
  int SetRevengeCash();
  // Hands the current entry's picture and text to the revenge unlock screen; nothing for an
  // empty track.
  void SetUnlockScreen();
  // Whether the revenge unlock screen counts as an unlock: false once every entry is owned;
  // an entry led by an ingredient only once that ingredient's video was watched (it is picked
  // on the revenge level). The grant at the level change happens either way.
  bool ShouldUnlockItem();

  void OnCreated() override;
};

}  // namespace game
