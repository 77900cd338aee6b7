// A pick in one of the item panels, as a player makes it: the panel is waited for, and one of its
// buttons the finger can see is tapped, among the items that are unlocked, free and harmless,
// chosen by the run's seed. The pick's name goes into the level's report.
#pragma once
#include "app/autoplay/LevelReport.h"
#include "app/autoplay/Player.h"
#include "engine/core/Routine.h"
#include "game/ui/PanelTable.h"

namespace autoplay {

engine::Routine PickInPanel(Player* player, game::PanelId panel, LevelReport* report);

}  // namespace autoplay
