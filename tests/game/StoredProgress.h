// Stored progress the level and screen tests start a player from.
#pragma once
#include "engine/store/Prefs.h"

namespace game::testing {

// The stored progress of a player in the middle of day 2 with three levels done and no daily
// reward due.
inline void MidDayTwo() {
  engine::Prefs::SetInt("LevelDataSet", 1);
  engine::Prefs::SetInt("RevengeCountSet", 1);
  engine::Prefs::SetInt("NlevelCount", 3);
  engine::Prefs::SetInt("NDay", 1);
  engine::Prefs::SetInt("NDayCount", 1);
  engine::Prefs::SetInt("NLevel", 0);
  engine::Prefs::SetInt("NtotalLevelCount", 0);
  engine::Prefs::SetString("NdayLevelProgress", "0,0,0,0");
  engine::Prefs::SetInt("DailyItemIndex", 100);
}

}  // namespace game::testing
