// The daily rewards: one entry per claim, coins or an item, read from
// data/catalogues/daily_rewards.json and checked against the catalogue and tool files they name.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogues/CatalogueKeys.h"
#include "game/progression/UpgradeItemProperties.h"

namespace game {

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
inline constexpr int kDailyItemTypeCount = static_cast<int>(DailyItemType::CupUpgrade) + 1;

// The member's name as the data file spells it; "" outside the enum.
const char* DailyItemTypeName(DailyItemType type);
// The tool group a tool reward names; nullopt for coins and items.
std::optional<UpgradeItemType> ToolOf(DailyItemType type);

struct DailyItem {
  std::string name;
  DailyItemType itemType = DailyItemType::Cash;
  int value = 0;  // coins, the id in its catalogue, or the tool's id in its group
  Icon itemSprite;
  // What an item reward pays instead once the player owns the item, and its picture.
  int coins = 0;
  Icon coinsSprite;
};

namespace DailyRewards {

inline constexpr std::string_view kResource = "catalogues/daily_rewards.json";
// The largest coin reward a file may give: far above any sensible one, far below the int limit.
inline constexpr int kMaxCoins = 1'000'000;
// What an item reward pays, when owned, if its entry names no "coins".
inline constexpr int kOwnedItemCoins = 300;

// Where the pictures of coins and tools come from (the content paints them).
struct Pictures {
  std::function<Icon(int coins)> coins;
  std::function<Icon(UpgradeItemType type, const UpgradeItemProperties& record)> tool;
};

// The entries of the shipped file; empty (logged) when it is missing or unreadable.
std::vector<DailyItem> Load(const Pictures& pictures, std::string_view resource = kResource);
// Checks every entry and logs each fault as "source: dailyItems[i].field: why". The stored index
// counts entries, so a refused entry keeps its place as coins of 0: claiming it grants nothing
// and moves on. Refused: an unknown type, coins outside 1..kMaxCoins, an item id that is not a
// record of its catalogue file, a tool id outside its group. A name unlike the record's is
// logged and the id kept. itemSprite is the record's icon, the coins' or the tool's picture.
// An item entry's "coins" (1..kMaxCoins; kOwnedItemCoins when absent or refused) is what it
// pays when the player already owns the item.
std::vector<DailyItem> FromJson(const nlohmann::json& doc, std::string_view source, const Pictures& pictures);

}  // namespace DailyRewards
}  // namespace game
