// An upgrade category of the shop with its decor pieces below it: every purchase gives one
// piece its next look, the pieces taking turns.
#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/CatalogueKeys.h"
#include "game/core/ShopTypes.h"
#include "game/shop/ShopItem.h"

namespace game {

class ShopUpgrade : public engine::Component {
 public:
  ShopUpgradeType upgradeType = ShopUpgradeType::Interior;
  std::vector<int> cashAmount;  // the price of the upgrade from each level
  int maxLevel = 15;            // until created; then the upgrades its pieces allow
  std::vector<engine::Ref<ShopItem>> shopItems;
  int level = 0;  // purchases made

  // Collects the pieces, counts the upgrades they allow and reads the level (storing 0 when
  // the key is absent).
  void OnCreated() override;

  // The price of the next upgrade; a level without a price of its own (logged) takes the last
  // one given.
  int GetCash() const;
  // Nothing left to buy: every upgrade made, or no piece has a look left.
  bool IsFullyUpgraded() const;
  // The piece the next upgrade changes: from position level modulo the piece count on, the
  // first with a look left, so pieces with fewer looks drop out of the turns. -1 when none.
  int NextPiece() const;
  // Advances the next piece and stores level + 1; nothing (logged) when fully upgraded.
  void Upgrade();
  // The icon of the piece the next upgrade changes (of the piece in turn when none is left).
  Icon GetCurrentSprite() const;

  const char* key() const { return ShopUpgradeTypeName(upgradeType); }
};

}  // namespace game
