// What one grant of the unlock tracks does. The catalogue a grant names is found with
// CatalogueRegistry::ForGrant.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class UnlockType : std::int32_t {
  Ingredient = 0,
  Liquid = 1,
  CutType = 2,
  ToppingsGameplay = 3,
  Upgrades = 4,
  PopsicleGameplay = 5,
  PopsicleMold = 6,
  IceCreamGameplay = 7,
  IceCreamConeType = 8,
  IceCreamDip = 9,
  PopsicleIngredient = 10,
  Topping = 11,
  PopsicleTopping = 12,
  PopsicleSyrup = 13,
  IceCreamSyrup = 14,
  IceCreamFilling = 15,
  SnowConeGameplay = 16,
  WaffleGameplay = 17,
};

// The members as the track files write them; names[i] is the member of value i.
inline constexpr std::array<std::string_view, 18> kUnlockTypeNames{
    "Ingredient",         "Liquid",           "CutType",          "ToppingsGameplay", "Upgrades",
    "PopsicleGameplay",   "PopsicleMold",     "IceCreamGameplay", "IceCreamConeType", "IceCreamDip",
    "PopsicleIngredient", "Topping",          "PopsicleTopping",  "PopsicleSyrup",    "IceCreamSyrup",
    "IceCreamFilling",    "SnowConeGameplay", "WaffleGameplay"};

inline std::optional<UnlockType> UnlockTypeNamed(std::string_view name) {
  for (size_t i = 0; i < kUnlockTypeNames.size(); ++i)
    if (kUnlockTypeNames[i] == name) return static_cast<UnlockType>(i);
  return std::nullopt;
}

struct UnlockItem {
  UnlockType unlockType = UnlockType::Ingredient;
  std::int32_t unlockID = 0;  // item id in its catalogue; the tool group for Upgrades
};

}  // namespace game
