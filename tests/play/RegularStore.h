// A store whose next level is a regular one, for the whole-level rows and the level benchmark:
// written before the first frame, as a returning player's would be.
#pragma once
#include <functional>
#include <string>

#include "engine/store/Prefs.h"
#include "game/catalogues/CatalogueData.h"
#include "game/catalogues/CuttingManager.h"
#include "game/catalogues/DailyUnlockManager.h"
#include "game/catalogues/IngredientManager.h"
#include "game/catalogues/LiquidManager.h"
#include "game/catalogues/ToppingManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerData.h"

namespace autoplay::testing {

template <class Record>
void UnlockEvery(const std::string& prefix) {
  for (const Record& r : game::CatalogueData::Load<Record>()) engine::Prefs::SetInt(prefix + r.name, 1);
}

// A player `count` levels in, whose next level is a regular one, with every ingredient, liquid,
// cut and topping unlocked and the day's unlock already seen; the topping bar shown or replaced
// by Done. Toppings come with the second level's unlock.
inline std::function<void()> RegularStore(int count = 3, int barDisabled = 0) {
  return [count, barDisabled] {
    game::LevelManager::LEVELCOUNT.Set(count);
    game::LevelManager::LEVELDATASET.Set(1);
    game::DailyUnlockManager::DAILYITEMINDEX.Set(1000);  // far past the last daily item
    game::PlayerData::TOPPINGBARDISABLED.Set(barDisabled);
    UnlockEvery<game::IngredientProperties>("Ingredient_");
    UnlockEvery<game::LiquidProperties>("Liquid_");
    UnlockEvery<game::CutTypeProperties>("");
    UnlockEvery<game::ToppingProperties>("Topping_");
  };
}

}  // namespace autoplay::testing
