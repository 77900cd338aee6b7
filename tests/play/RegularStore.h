// A store whose next level is a regular one, for the whole-level rows and the level benchmark:
// written before the first frame, as a returning player's would be: that player's first start
// gave every other kind its starting items too, which a run meets at the forced kinds' counts.
#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/store/Prefs.h"
#include "game/catalogues/CatalogueData.h"
#include "game/catalogues/CuttingManager.h"
#include "game/catalogues/IceCreamConeManager.h"
#include "game/catalogues/IceCreamFillingManager.h"
#include "game/catalogues/IceCreamLiquidManager.h"
#include "game/catalogues/IngredientManager.h"
#include "game/catalogues/ItemCatalogue.h"
#include "game/catalogues/LiquidManager.h"
#include "game/catalogues/PopsicleIngredientManager.h"
#include "game/catalogues/PopsicleLiquidManager.h"
#include "game/catalogues/PopsicleMoldManager.h"
#include "game/catalogues/PopsicleToppingManager.h"
#include "game/catalogues/ToppingManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerData.h"
#include "game/progression/DailyItem.h"
#include "game/progression/DailyUnlockManager.h"

namespace autoplay::testing {

template <class Record>
void UnlockEvery(const std::string& prefix) {
  for (const Record& r : game::CatalogueData::Load<Record>()) engine::Prefs::SetInt(prefix + r.name, 1);
}

// Every ingredient a player can come to own. The daily-only ones come from the daily rewards,
// here all claimed; one that no reward grants stays locked, as it does for every player.
inline void UnlockOwnableIngredients() {
  std::set<int> granted;
  for (const game::DailyItem& reward : game::DailyRewards::Load({}))
    if (reward.itemType == game::DailyItemType::Ingredient) granted.insert(reward.value);
  const std::vector<game::IngredientProperties> records = game::CatalogueData::Load<game::IngredientProperties>();
  for (size_t i = 0; i < records.size(); ++i)
    if (!game::CatalogueRecord::IsDaily(records[i]) || granted.count(static_cast<int>(i)))
      engine::Prefs::SetInt("Ingredient_" + records[i].name, 1);
}

// What the game's first start unlocks of a kind: every record but the VIP and revenge ones, or
// (onlyFirst) the first record and those marked as unlocked from the start.
template <class Record>
void UnlockFirstStart(const std::string& prefix, bool onlyFirst = false) {
  namespace record = game::CatalogueRecord;
  const std::vector<Record> records = game::CatalogueData::Load<Record>();
  for (size_t i = 0; i < records.size(); ++i) {
    const Record& r = records[i];
    const bool unlocked = onlyFirst ? i == 0 || record::IsDefault(r) : !record::IsVIP(r) && !record::IsRevenge(r);
    if (unlocked && !r.name.empty()) engine::Prefs::SetInt(prefix + r.name, 1);
  }
}

// The starting items of the kinds a first start unlocks once (the others unlock theirs at every
// start): without them a popsicle or cone level offers nothing a finger can pick.
inline void FirstStartUnlocks() {
  UnlockFirstStart<game::MoldProperties>("Mold_", true);
  UnlockFirstStart<game::PopsicleIngredientProperties>("Popsicle Ingredient_");
  UnlockFirstStart<game::PopsicleLiquidProperties>("Popsicle Syrup_");
  UnlockFirstStart<game::PopsicleToppingProperties>("Popsicle Topping_");
  UnlockFirstStart<game::IceCreamConeProperties>("Ice Cream Cone_", true);
  UnlockFirstStart<game::IceCreamLiquidProperties>("Ice Cream Liquid_");
  UnlockFirstStart<game::IceCreamFillingProperties>("Ice Cream Filling_");
}

// A player `count` levels in, whose next level is a regular one, with every ingredient a player
// can own, every liquid, cut and topping unlocked and the day's unlock already seen; the topping
// bar shown or replaced by Done. Toppings come with the second level's unlock.
inline std::function<void()> RegularStore(int count = 3, int barDisabled = 0) {
  return [count, barDisabled] {
    game::LevelManager::LEVELCOUNT.Set(count);
    game::LevelManager::LEVELDATASET.Set(1);
    game::DailyUnlockManager::DAILYITEMINDEX.Set(1000);  // far past the last daily item
    game::PlayerData::TOPPINGBARDISABLED.Set(barDisabled);
    FirstStartUnlocks();
    UnlockOwnableIngredients();
    UnlockEvery<game::LiquidProperties>("Liquid_");
    UnlockEvery<game::CutTypeProperties>("");
    UnlockEvery<game::ToppingProperties>("Topping_");
  };
}

}  // namespace autoplay::testing
