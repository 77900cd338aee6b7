// A revenge goal as a record of one item of each kind and the kind that counts. Nothing reads
// it: a revenge level names its goal by RevengeLevel::goalType and the goal item's name.
#pragma once
#include "game/catalogues/IceCreamFillingManager.h"
#include "game/catalogues/IngredientManager.h"
#include "game/catalogues/PopsicleLiquidManager.h"
#include "game/catalogues/PopsicleToppingManager.h"
#include "game/catalogues/ToppingManager.h"
#include "game/core/LevelTypes.h"

namespace game {

struct RevengeGoal {
  RevengeGoalType goalType = RevengeGoalType::None;
  IngredientProperties ingredient;
  ToppingProperties topping;
  PopsicleLiquidProperties popsicleLiquid;
  PopsicleToppingProperties popsicleTopping;
  IceCreamFillingProperties coneFilling;
};

}  // namespace game
