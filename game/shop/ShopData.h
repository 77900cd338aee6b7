// The shop's categories as data/shop/shop.json gives them: each with its decor pieces, the
// looks of each piece in order, and the price of every upgrade. Checked when read.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "game/core/ShopTypes.h"

namespace game {

struct ShopPieceRecord {
  ShopItemType type = ShopItemType::Chair;
  std::vector<std::string> looks;  // the content's look names, first one shown from the start
};

// A price no balance reaches soon: what a level without a price of its own costs.
inline constexpr int kNoPrice = 9999;

struct ShopUpgradeRecord {
  ShopUpgradeType type = ShopUpgradeType::Interior;
  std::vector<int> cashAmount;  // the price of the upgrade from each level
  std::vector<ShopPieceRecord> pieces;

  // The upgrades its pieces allow: the sum of (looks - 1).
  int MaxLevel() const;
};

struct ShopData {
  static constexpr const char* kResource = "shop/shop.json";
  std::vector<ShopUpgradeRecord> upgrades;

  // Reads the shipped file; no categories (logged) when it is missing or unreadable.
  static ShopData Load(std::string_view resource = kResource);
  // Logs each fault as "source: upgrades[i].field: why". A category of an unknown or repeated
  // type is left out, as is a piece of an unknown type, a type another piece has, or no look;
  // a price that is not a positive whole number takes the one before it, and a category with
  // fewer prices than levels is logged (its last price serves for the rest).
  static ShopData FromJson(const nlohmann::json& json, std::string_view source);
};

}  // namespace game
