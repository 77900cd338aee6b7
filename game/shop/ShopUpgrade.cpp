/*
 * Derives a category's price, next piece and icon from one stored number, the level. OnCreated has
 * to run first, since it fills shopItems and maxLevel and reads the level.
 */
#include "game/shop/ShopUpgrade.h"

#include <algorithm>

#include "engine/store/Prefs.h"
#include "game/shop/ShopData.h"

namespace game {

void ShopUpgrade::OnCreated() {
  shopItems.clear();
  maxLevel = 0;
  for (ShopItem* item : GetComponentsInChildren<ShopItem>(true)) {
    shopItems.emplace_back(item);
    // The first look is the one a piece starts with, so 3 looks allow 2 upgrades. The max keeps a
    // piece without looks from lowering the sum.
    maxLevel += std::max(0, item->LookCount() - 1);
  }
  if (!engine::Prefs::HasKey(key())) engine::Prefs::SetInt(key(), 0);
  level = engine::Prefs::GetInt(key());
}

int ShopUpgrade::GetCash() const {
  if (level >= 0 && level < static_cast<int>(cashAmount.size())) return cashAmount[level];
  engine::Log::Error(std::string("ShopUpgrade ") + key() + ": no price for level " + std::to_string(level));
  return cashAmount.empty() ? kNoPrice : cashAmount.back();
}

int ShopUpgrade::NextPiece() const {
  const int n = static_cast<int>(shopItems.size());
  if (n == 0 || level < 0) return -1;
  for (int k = 0; k < n; ++k) {
    // With 3 pieces at level 4 the order tried is 1, 2, 0.
    int i = (level + k) % n;
    if (shopItems[i] && shopItems[i]->HasLookLeft()) return i;
  }
  return -1;
}

bool ShopUpgrade::IsFullyUpgraded() const { return maxLevel < level + 1 || NextPiece() < 0; }

void ShopUpgrade::Upgrade() {
  // Picked before the level rises, because the level decides whose turn it is.
  int piece = NextPiece();
  if (level >= maxLevel || piece < 0) {
    engine::Log::Error(std::string("ShopUpgrade ") + key() + ": fully upgraded; nothing to upgrade");
    return;
  }
  shopItems[piece]->UpgradeItem();
  level += 1;
  engine::Prefs::SetInt(key(), level);
}

Icon ShopUpgrade::GetCurrentSprite() const {
  int piece = NextPiece();
  if (piece < 0 && !shopItems.empty() && level >= 0) piece = level % static_cast<int>(shopItems.size());
  if (piece < 0 || !shopItems[piece]) return nullptr;
  return shopItems[piece]->upgradeSprite;
}

}  // namespace game
