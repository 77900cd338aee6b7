// A decor piece of the shop whose children are its looks, in order: shows the look of its level.
#pragma once
#include "engine/core/Core.h"
#include "game/catalogues/CatalogueKeys.h"
#include "game/core/ShopTypes.h"

namespace game {

class ShopItem : public engine::Component {
 public:
  ShopItemType itemType = ShopItemType::Chair;
  Icon upgradeSprite;  // shown on the category's button while this piece is next
  int level = 0;       // the index of the shown look

  // Reads the level (storing 0 when the key is absent) and shows its look.
  void OnStart() override;

  // Shows the look at level and hides the others (a level past the looks shows the last);
  // with isUpgrade, plays the upgrade effect at it.
  void SetItem(bool isUpgrade);
  // The next look: level + 1, stored, shown with the effect.
  void UpgradeItem();

  // The stored level (0 when absent or negative), read afresh: the category asks before this
  // piece's first frame may have run.
  int StoredLevel() const;
  int LookCount() const { return transform()->childCount(); }
  bool HasLookLeft() const { return StoredLevel() < LookCount() - 1; }
  const char* key() const { return ShopItemTypeName(itemType); }
};

}  // namespace game
