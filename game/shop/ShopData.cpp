/*
 * Turns the shop's JSON into checked records, dropping or replacing bad entries one at a time so
 * that one fault does not empty the shop. Load reads the resource and hands it to FromJson, which
 * walks categories, then their pieces and looks, then the prices. MaxLevel is derived from the
 * pieces kept, so the price count is compared last.
 */
#include "game/shop/ShopData.h"

#include <nlohmann/json.hpp>

#include <set>

#include "engine/core/Log.h"
#include "engine/store/Json.h"

using nlohmann::json;

namespace game {

// Pieces with 3, 2 and 4 looks allow 2 + 1 + 3 = 6 upgrades, since the first look is free. A piece
// without looks would subtract 1; FromJson keeps none of those.
int ShopUpgradeRecord::MaxLevel() const {
  int sum = 0;
  for (const auto& piece : pieces) sum += static_cast<int>(piece.looks.size()) - 1;
  return sum;
}

ShopData ShopData::Load(std::string_view resource) {
  auto doc = engine::LoadJsonResource(resource);
  if (!doc) {
    engine::Log::Error(std::string(resource) + ": missing or unreadable; the shop sells nothing");
    return {};
  }
  return FromJson(*doc, resource);
}

namespace {

// The index found is cast straight to the enum by the callers, so each name array must follow its
// enum's order.
template <size_t N>
std::optional<size_t> TypeOf(const json& j, const std::array<const char*, N>& names) {
  auto it = j.find("type");
  if (it == j.end() || !it->is_string()) return std::nullopt;
  for (size_t i = 0; i < N; ++i)
    if (it->get<std::string>() == names[i]) return i;
  return std::nullopt;
}

}  // namespace

ShopData ShopData::FromJson(const json& doc, std::string_view source) {
  ShopData data;
  auto error = [&](const std::string& where, const std::string& why) {
    engine::Log::Error(std::string(source) + ": " + where + ": " + why);
  };
  // The checks run in this order because [] on a const json object requires the key to exist.
  if (!doc.is_object() || !doc.contains("upgrades") || !doc["upgrades"].is_array()) {
    error("upgrades", "no list; the shop sells nothing");
    return data;
  }
  // Both sets live outside the loop, so a piece type may appear once in the whole shop, not once
  // per category.
  std::set<size_t> categories, pieceTypes;
  const json& list = doc["upgrades"];
  for (size_t i = 0; i < list.size(); ++i) {
    const json& j = list[i];
    const std::string where = "upgrades[" + std::to_string(i) + "]";
    auto type = j.is_object() ? TypeOf(j, kShopUpgradeTypeNames) : std::nullopt;
    if (!type) {
      error(where + ".type", "not a category (Interior, FloorAndWalls, IceCreamCart); left out");
      continue;
    }
    if (!categories.insert(*type).second) {
      error(where + ".type", std::string(kShopUpgradeTypeNames[*type]) + " is repeated; left out");
      continue;
    }
    ShopUpgradeRecord record;
    record.type = static_cast<ShopUpgradeType>(*type);
    // A missing key gives an empty list, while a value of another type comes back as it is and
    // fails is_array. value() throws on a non-object, but the type check above lets only objects
    // get this far.
    const json pieces = j.value("pieces", json::array());
    if (!pieces.is_array()) error(where + ".pieces", "not a list");
    for (size_t p = 0; pieces.is_array() && p < pieces.size(); ++p) {
      const json& pj = pieces[p];
      const std::string pw = where + ".pieces[" + std::to_string(p) + "]";
      auto pieceType = pj.is_object() ? TypeOf(pj, kShopItemTypeNames) : std::nullopt;
      if (!pieceType) {
        error(pw + ".type", "not a decor piece type; left out");
        continue;
      }
      if (!pieceTypes.insert(*pieceType).second) {
        error(pw + ".type", std::string(kShopItemTypeNames[*pieceType]) + " is another piece's type too; left out");
        continue;
      }
      ShopPieceRecord piece;
      piece.type = static_cast<ShopItemType>(*pieceType);
      const json looks = pj.value("looks", json::array());
      for (size_t l = 0; looks.is_array() && l < looks.size(); ++l) {
        if (looks[l].is_string())
          piece.looks.push_back(looks[l].get<std::string>());
        else
          error(pw + ".looks[" + std::to_string(l) + "]", "not a look name; left out");
      }
      if (piece.looks.empty()) {
        error(pw + ".looks", "no look; piece left out");
        continue;
      }
      record.pieces.push_back(std::move(piece));
    }
    const json prices = j.value("cashAmount", json::array());
    for (size_t c = 0; prices.is_array() && c < prices.size(); ++c) {
      // Read as long long so the range is tested before narrowing to int. A number written as
      // 500.0 is not an integer here and is refused.
      if (prices[c].is_number_integer() && prices[c].get<long long>() > 0 && prices[c].get<long long>() <= 1'000'000)
        record.cashAmount.push_back(prices[c].get<int>());
      else {
        // Kept in its place, so the prices after it stay those of their levels.
        error(where + ".cashAmount[" + std::to_string(c) + "]", "not a price from 1 to 1000000; the one before serves");
        // Prices 500, "x", 900 become 500, 500, 900; a bad first price has nothing before it and
        // becomes 9999.
        record.cashAmount.push_back(record.cashAmount.empty() ? kNoPrice : record.cashAmount.back());
      }
    }
    if (static_cast<int>(record.cashAmount.size()) < record.MaxLevel())
      error(where + ".cashAmount", std::to_string(record.cashAmount.size()) + " prices for " +
                                       std::to_string(record.MaxLevel()) + " upgrades");
    data.upgrades.push_back(std::move(record));
  }
  return data;
}

}  // namespace game
