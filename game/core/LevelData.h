// Reads the designer's progression data from the game data folder. Entries that cannot be read
// are skipped with a logged error; a list that ends up unusable falls back to a safe default.
#pragma once
#include <string_view>
#include <vector>

#include "game/core/LevelRecords.h"
#include "game/core/PlayerData.h"

namespace game::LevelData {

struct Progression {
  std::vector<Days> days;  // never empty, and no day is empty
  std::vector<RegularLevelProperties> regularLevels;
  std::vector<PopsicleLevelProperties> popsicleLevels;
  std::vector<IceCreamLevelProperties> iceCreamLevels;
};

inline constexpr std::string_view kDays = "progression/days.json";
inline constexpr std::string_view kLevelLists = "progression/level_lists.json";
inline constexpr std::string_view kRevengeLevels = "progression/revenge_levels.json";
inline constexpr std::string_view kCarryOver = "player/carry_over.json";

// Without usable days: one day of two ordinary levels.
Progression LoadProgression(std::string_view daysResource = kDays, std::string_view listsResource = kLevelLists);
// set is "normal" or "narrative"; empty when missing.
std::vector<RevengeLevel> LoadRevengeLevels(std::string_view set, std::string_view resource = kRevengeLevels);
std::vector<PlayerDataProperties> LoadCarryOver(std::string_view resource = kCarryOver);

// The same from JSON text already read (source names it in errors).
Progression ParseProgression(std::string_view daysJson, std::string_view listsJson);
std::vector<RevengeLevel> ParseRevengeLevels(std::string_view json, std::string_view set);
std::vector<PlayerDataProperties> ParseCarryOver(std::string_view json);

}  // namespace game::LevelData
