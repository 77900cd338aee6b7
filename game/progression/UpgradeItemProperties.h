// The tool-skin groups and their records: one record per model of a group, read from
// data/catalogues/upgrades.json and checked there (ids, purchase order, names as store keys).
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/CatalogueKeys.h"

namespace engine {
class Button;
}

namespace game {

// The tool group; also the upgrade screen's tab and the number behind "Buttons_".
enum class UpgradeItemType { Spatula = 0, Hand = 1, Cup = 2 };
inline constexpr int kUpgradeItemTypeCount = 3;

// The type's member name, which is also the key of the group's equipped model; "" for others.
const char* UpgradeItemTypeName(UpgradeItemType type);
// Spatula, Hand, Cup from 0, 1, 2; false for anything else.
bool IsUpgradeItemType(int value);

struct UpgradeItemProperties {
  std::string name;       // the key of the model's owned flag (1 = owned)
  int id = 0;             // the index of its child under the tool's holder; the stored equipped value
  int orderToUnlock = 0;  // the purchase number at which the roulette lands on it
  std::string look;       // which of the content's looks the model wears
  // The model's button on the upgrade screen: child 1 the lock mark, child 2 the highlight frame.
  engine::Ref<engine::Button> slotButton;
  engine::Ref<engine::Button> slotButton_Old;  // the same button in the older layout
  game::Icon Icon;
  int currentItemType = 0;
};

struct UpgradeCatalogue {
  static constexpr const char* kResource = "catalogues/upgrades.json";
  // The lists under "spatulas", "hands" and "cups", by UpgradeItemType.
  static constexpr std::array<const char*, kUpgradeItemTypeCount> kLists{"spatulas", "hands", "cups"};

  std::array<std::vector<UpgradeItemProperties>, kUpgradeItemTypeCount> groups;

  std::vector<UpgradeItemProperties>& of(UpgradeItemType type) { return groups[static_cast<int>(type)]; }

  // Reads the shipped file; see FromJson. Empty groups (logged) when it is missing or unreadable.
  static UpgradeCatalogue Load(std::string_view resource = kResource);
  // Checks every record and logs each fault as "source: list[index].field: why". A record keeps
  // its place whatever its faults, since its index is its model: a wrong id becomes the index,
  // a bad or repeated name a name of its own; a purchase order outside 1..n-1 (0 for the
  // first model) or repeated is logged and left, as the roulette copes with it.
  static UpgradeCatalogue FromJson(const nlohmann::json& json, std::string_view source);

  // Store keys that a record's name must not take: the upgrades' own and the other keys of
  // the player's data and the shop.
  static const std::set<std::string>& ReservedKeys();
};

}  // namespace game
