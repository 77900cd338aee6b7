// The list of daily rewards and the claim state. Survives scene loads.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/CatalogueKeys.h"
#include "game/core/PersistedProperty.h"
#include "game/core/Singleton.h"

namespace game {

// The values index kDailyKinds in CatalogueRegistry.cpp, so a value added or moved here needs the
// same change there.
enum class DailyItemType {
  Cash,
  Ingredient,
  Liquid,
  CutType,
  PopsicleMold,
  PopsicleIngredient,
  PopsicleSyrup,
  IceCreamConeType,
  IceCreamSyrup,
  IceCreamFilling,
  Topping,
  PopsicleTopping,
  HandUpgrade,
  SpatulaUpgrade,
  CupUpgrade
};

struct DailyItem {
  std::string name;
  DailyItemType itemType = DailyItemType::Cash;
  int value = 0;  // coins, or the id in its catalogue
  Icon itemSprite;
};

// The persisted values are static, so they can be read without an instance; the reward list needs
// one.
class DailyUnlockManager : public engine::Component, public Singleton<DailyUnlockManager> {
 public:
  std::vector<DailyItem> dailyItems;

  static inline PersistedInt DAILYITEMINDEX{"DailyItemIndex"};
  static inline PersistedInt DAILYITEMUNLOCKED{"DailyItemUnlocked"};
  static inline PersistedInt DAILYRVWATCHED{"DailyRVWatched"};

  // The index counts past the end when done: with 10 items, 9 still leaves one and 10 means all.
  // An empty list is complete at index 0.
  bool AllUnlocked() const { return DAILYITEMINDEX.Get() >= static_cast<int>(dailyItems.size()); }

  void OnCreated() override {
    engine::DontDestroyOnLoad(gameObject());
    AssignInstance(this);
  }
};

}  // namespace game
