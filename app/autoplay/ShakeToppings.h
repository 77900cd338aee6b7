// The topping stage of the cone and waffle levels, as a player does it: a topping from the panel,
// then the finger held over the dessert and circled so the shaker shakes, until the stage ends.
#pragma once
#include "app/autoplay/LevelReport.h"
#include "app/autoplay/Player.h"
#include "engine/core/Routine.h"

namespace autoplay {

// inStage: whether the topping stage is still on.
engine::Routine ShakeToppings(Player* player, LevelReport* report, bool (*inStage)());

}  // namespace autoplay
