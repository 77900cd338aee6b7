// The enumerations shared by every subsystem that deals with levels.
#pragma once

namespace game {

enum class LevelType { None = 0, Regular = 1, Popsicle = 2, IceCreamCone = 3, SnowCone = 4, Waffle = 5 };
enum class RevengeType { None = 0, Poop = 1, HotPepper = 2 };
enum class RevengeGoalType { None = 0, Ingredient = 1, Topping = 2, PopsicleLiquid = 3, ConeFilling = 4 };
enum class RevengeLevelScenario { Regular = 0, Boss = 1, Nerd = 2 };

}  // namespace game
