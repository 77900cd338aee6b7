// The designer's records of the progression: days of levels, the per-kind level lists with
// their goals, and the revenge levels.
#pragma once
#include <string>
#include <vector>

#include "game/core/ItemTypes.h"
#include "game/core/LevelTypes.h"

namespace game {

struct Level {
  bool isVIP = false;      // completing it makes the next level a VIP level
  bool isRevenge = false;  // it is a revenge level
};

struct Days {
  std::string name;
  std::vector<Level> levels;
};

struct RegularGoalProperties {
  IngredientType ingredient = IngredientType::None;
  LiquidType liquid = LiquidType::None;
  CutType cutType = CutType::None;
};
struct PopsicleGoalProperties {
  PopsicleMoldType mold = PopsicleMoldType::None;
  PopsicleIngredientType ingredient = PopsicleIngredientType::None;
  PopsicleLiquidType liquidType = PopsicleLiquidType::None;
};
struct IceCreamGoalProperties {
  IceCreamConeType coneType = IceCreamConeType::None;
  IceCreamLiquidType liquidType = IceCreamLiquidType::None;
  IceCreamFillingType fillingType = IceCreamFillingType::None;
};

struct RegularLevelProperties {
  std::string name;
  RegularGoalProperties goalProperties;
};
struct PopsicleLevelProperties {
  std::string name;
  PopsicleGoalProperties goalProperties;
};
struct IceCreamLevelProperties {
  std::string name;
  IceCreamGoalProperties goalProperties;
};

struct RevengeLevel {
  LevelType revengeLevelType = LevelType::Regular;  // the kind it is played as
  RevengeLevelScenario revengeLevelScenario = RevengeLevelScenario::Regular;
  std::string sprite;  // picture of the start screen, by resource name
  RevengeType revengeType = RevengeType::None;
  RevengeGoalType goalType = RevengeGoalType::None;
  std::string goal;              // name of the item record that is the goal
  std::string customerGiver;     // prefab path of the customer who orders
  std::string customerReceiver;  // prefab path of the customer who receives the dessert
  std::string requestDialogue;
};

}  // namespace game
