// The built-in player's pick in an item panel: a button the finger can press that needs neither a
// day, the VIP pass, a video nor a revenge, chosen by the run's seed, or a record the player wants.
#pragma once
#include <string>

#include "app/autoplay/LevelReport.h"
#include "app/autoplay/Player.h"
#include "engine/core/Routine.h"
#include "game/ui/PanelTable.h"

namespace autoplay {

// Brings a button of a scrolling strip into view with a slow drag of the strip, as a finger
// would; nothing for a button already in view.
engine::Routine ScrollTo(Player* p, engine::GameObject* panel, engine::Ref<engine::GameObject> button);

// Waits for the panel to offer such a button (what names it in the failure), taps it and adds the
// record's name to the report's picks.
engine::Routine PickFromPanel(Player* player, LevelReport* report, game::PanelId panel, std::string what);
// The same once the panel has slid in, named in a failure by its row's name.
engine::Routine PickInPanel(Player* player, game::PanelId panel, LevelReport* report);

}  // namespace autoplay
