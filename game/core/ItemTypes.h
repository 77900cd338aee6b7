// The catalogues by kind, the item kinds of each and their names as data files write them
// (names[i] is the member of value i). Goals store them as their 1-based values.
#pragma once
#include <array>
#include <string_view>

#include "game/core/ConeMoldType.h"

namespace game {

// One member per catalogue; the liquids' unlock registry is a kind of its own.
enum class ItemType {
  Ingredient,
  Liquid,
  LiquidUnlock,
  CutType,
  Topping,
  Scoop,
  IceCreamCone,
  IceCreamLiquid,
  IceCreamFilling,
  IceCreamDip,
  SnowConeSyrup,
  PopsicleMold,
  PopsicleIngredient,
  PopsicleSyrup,
  PopsicleTopping,
  WaffleIngredient,
  WaffleMold,
  WaffleSpread,
  WaffleWhippedCream,
};
inline constexpr int kItemTypeCount = static_cast<int>(ItemType::WaffleWhippedCream) + 1;

// names[i] is the member of value i: the spelling the data files use.
template <class E>
struct EnumNames;

namespace item_names {
constexpr size_t Count(std::string_view list) {
  size_t n = 1;
  for (char c : list) n += c == ',';
  return n;
}
// The members of a written list "A, B, C", spaces trimmed.
template <size_t N>
constexpr std::array<std::string_view, N> Split(std::string_view list) {
  std::array<std::string_view, N> names{};
  for (size_t i = 0; i < N; ++i) {
    size_t comma = list.find(',');
    std::string_view name = list.substr(0, comma);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    names[i] = name;
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
  }
  return names;
}
}  // namespace item_names

// The enum and its data-file names from one list of members, so the two cannot drift apart.
#define GAME_NAMED_ENUM(Type, ...)                                                         \
  enum class Type { __VA_ARGS__ };                                                         \
  template <>                                                                              \
  struct EnumNames<Type> {                                                                 \
    static constexpr std::array<std::string_view, item_names::Count(#__VA_ARGS__)> names = \
        item_names::Split<item_names::Count(#__VA_ARGS__)>(#__VA_ARGS__);                  \
  }

GAME_NAMED_ENUM(IngredientType, None, Jelly, Watermelon, Banana, MNM, Cookie, Doritos, HotDog, Cake, Poop, Donut, Pizza,
                Chocolate, Scoop, HotPepper);
GAME_NAMED_ENUM(LiquidType, None, Milk, ChocolateMilk, KiwiJuice, StrawberryMilk, Mango, Grape, Orange, Bubblegum,
                Blueberry, Rainbow, Abstract_1, Abstract_2, Disgusting, HotSauce);
GAME_NAMED_ENUM(CutType, None, Grid, Roll, Star, Poop, Flower, FidgetPop, Diamond, Heart);
// No None member: the first topping is 0.
GAME_NAMED_ENUM(ToppingType, ChocoChip, Gem, Sprinkle, Oreo, Marshmellow, Nuts, Cherry, Strawberry, Blueberry,
                WafferStick, Petals, Pretzel, Cockroaches, Nails, Ants, Worms, HotPepper);
GAME_NAMED_ENUM(ScoopType, None, Scoop_1, Scoop_2, Scoop_3, Scoop_4, Scoop_5, Scoop_6, Scoop_7);
// The axes about which a spawned piece is turned by a random whole angle.
GAME_NAMED_ENUM(Axis, None, X, Y, Z, All, XY, XZ, YZ);

GAME_NAMED_ENUM(PopsicleMoldType, None, Bar, Twirl, Foot, Pineapple, Mickey, ChocoBar, PawHand, Cactus, Butterfly,
                Flower, Unicorn, GummyBear);
GAME_NAMED_ENUM(PopsicleIngredientType, None, Kiwi, Strawberry, Blackberry, Banana, Orange, Mango, PumpkinCandy,
                RainbowCandy, GummyBear, CandyCorn, Poop, HotPepper);
GAME_NAMED_ENUM(PopsicleLiquidType, None, Milk, ChocolateMilk, StrawberryMilk, MangoJuice, GrapeJuice, KiwiJuice,
                BlueberryJuice, BubbleGumJuice, OrangeJuice, Rainbow, Abstract_1, Abstract_2, Disgusting, HotSauce);
// No None member.
GAME_NAMED_ENUM(PopsicleToppingType, Sprinkle, ChocoChip, Gems, Nuts, Marshmellow, Cherry, Blueberry, Petals, Pretzel,
                Cockroaches, Nails, Ants, Worms, HotPepper);

GAME_NAMED_ENUM(IceCreamConeType, None, Pattern1, Fish, Pattern2, XmasTree, Pattern3, Dotted, Hand, Banana,
                EiffelTower);
GAME_NAMED_ENUM(IceCreamLiquidType, None, ConeCream, Chocolate, Strawberry, Grape, Kiwi, Rainbow, Abstract_1,
                Abstract_2, Disgusting, HotSauce);
GAME_NAMED_ENUM(IceCreamFillingType, None, Milk, Chocolate, Strawberry, Mango, Grape, Kiwi, Blueberry, Orange, Rainbow,
                MultiColour1, Poop, Fire);
GAME_NAMED_ENUM(IceCreamDipType, None, Choco, Kiwi, Strawberry, Mango, Grape);

GAME_NAMED_ENUM(SnowConeSyrupType, None, Milk, Chocolate, Kiwi, Strawberry, Mango, Grape, Orange, BubbleGum, Blueberry);

GAME_NAMED_ENUM(WaffleIngredientType, None, Chocolate, Strawberry, Banana, Kiwi, Blueberry, Cookie, RainbowCandy);
GAME_NAMED_ENUM(WaffleMoldType, None, Pie, Heart, Square, Mickey, Smiley, Cat);
GAME_NAMED_ENUM(WaffleSpreadType, None, Chocolate, Strawberry, Pineapple, Blueberry, Honey, Cookie, PeanutButter);
GAME_NAMED_ENUM(WaffleWhippedCreamType, None, Cream, Chocolate, Strawberry, Blue, Mango, Kiwi, Orange);

template <>
struct EnumNames<ConeMoldType> {
  static constexpr std::array<std::string_view, 3> names{"None", "Regular", "Filled"};
};

#undef GAME_NAMED_ENUM

}  // namespace game
