/*
 * Stores a decor piece's level under its type name and shows the child object with that index. The
 * saved level is the authority, and the level field follows it.
 */
#include "game/shop/ShopItem.h"

#include <algorithm>

#include "engine/store/Prefs.h"
#include "game/shop/ShopManager.h"

namespace game {

void ShopItem::OnStart() {
  if (!engine::Prefs::HasKey(key())) engine::Prefs::SetInt(key(), 0);
  level = StoredLevel();
  SetItem(false);
}

int ShopItem::StoredLevel() const { return std::max(0, engine::Prefs::GetInt(key())); }

void ShopItem::SetItem(bool isUpgrade) {
  const int looks = LookCount();
  if (looks == 0) {
    engine::Log::Error(std::string("ShopItem ") + key() + ": no looks under it");
    return;
  }
  // With 3 looks, level 5 shows look 2 and the saved level stays 5. The return above matters, as
  // clamp needs an upper bound of at least 0.
  const int shown = std::clamp(level, 0, looks - 1);
  if (shown != level)
    engine::Log::Warning(std::string("ShopItem ") + key() + ": level " + std::to_string(level) +
                         " has no look; showing " + std::to_string(shown));
  for (int i = 0; i < looks; ++i) transform()->GetChild(i)->gameObject()->SetActive(i == shown);
  if (isUpgrade)
    if (ShopManager* shop = ShopManager::Instance()) shop->SpawnEffect(transform()->GetChild(shown)->position());
}

void ShopItem::UpgradeItem() {
  // Counts from the saved level because the field is still 0 if OnStart has not run.
  level = StoredLevel() + 1;
  engine::Prefs::SetInt(key(), level);
  SetItem(true);
}

}  // namespace game
