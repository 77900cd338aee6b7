// The restaurant's upgrade categories and decor piece types. Their member names are also the
// store keys of a category's and a piece's level.
#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class ShopUpgradeType { Interior = 0, FloorAndWalls = 1, IceCreamCart = 2 };
enum class ShopItemType {
  Chair = 0,
  Table = 1,
  Freezer = 2,
  Light = 3,
  Plant = 4,
  Floor = 5,
  Wall = 6,
  Decoration = 7,
  WallPoster = 8,
  Cart = 9
};

inline constexpr std::array<const char*, 3> kShopUpgradeTypeNames{"Interior", "FloorAndWalls", "IceCreamCart"};
inline constexpr std::array<const char*, 10> kShopItemTypeNames{"Chair", "Table", "Freezer",    "Light",      "Plant",
                                                                "Floor", "Wall",  "Decoration", "WallPoster", "Cart"};

// The member name (the store key); "" outside the enum.
inline const char* ShopUpgradeTypeName(ShopUpgradeType t) {
  auto i = static_cast<size_t>(t);
  return i < kShopUpgradeTypeNames.size() ? kShopUpgradeTypeNames[i] : "";
}
inline const char* ShopItemTypeName(ShopItemType t) {
  auto i = static_cast<size_t>(t);
  return i < kShopItemTypeNames.size() ? kShopItemTypeNames[i] : "";
}

// The member of that name, or none.
template <class E, size_t N>
std::optional<E> EnumByName(const std::array<const char*, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace game
