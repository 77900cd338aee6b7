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

enum class IngredientType {
  None,
  Jelly,
  Watermelon,
  Banana,
  MNM,
  Cookie,
  Doritos,
  HotDog,
  Cake,
  Poop,
  Donut,
  Pizza,
  Chocolate,
  Scoop,
  HotPepper
};
enum class LiquidType {
  None,
  Milk,
  ChocolateMilk,
  KiwiJuice,
  StrawberryMilk,
  Mango,
  Grape,
  Orange,
  Bubblegum,
  Blueberry,
  Rainbow,
  Abstract_1,
  Abstract_2,
  Disgusting,
  HotSauce
};
enum class CutType { None, Grid, Roll, Star, Poop, Flower, FidgetPop, Diamond, Heart };
// No None member: the first topping is 0.
enum class ToppingType {
  ChocoChip,
  Gem,
  Sprinkle,
  Oreo,
  Marshmellow,
  Nuts,
  Cherry,
  Strawberry,
  Blueberry,
  WafferStick,
  Petals,
  Pretzel,
  Cockroaches,
  Nails,
  Ants,
  Worms,
  HotPepper
};
enum class ScoopType { None, Scoop_1, Scoop_2, Scoop_3, Scoop_4, Scoop_5, Scoop_6, Scoop_7 };
// The axes about which a spawned piece is turned by a random whole angle.
enum class Axis { None, X, Y, Z, All, XY, XZ, YZ };

enum class PopsicleMoldType {
  None,
  Bar,
  Twirl,
  Foot,
  Pineapple,
  Mickey,
  ChocoBar,
  PawHand,
  Cactus,
  Butterfly,
  Flower,
  Unicorn,
  GummyBear
};
enum class PopsicleIngredientType {
  None,
  Kiwi,
  Strawberry,
  Blackberry,
  Banana,
  Orange,
  Mango,
  PumpkinCandy,
  RainbowCandy,
  GummyBear,
  CandyCorn,
  Poop,
  HotPepper
};
enum class PopsicleLiquidType {
  None,
  Milk,
  ChocolateMilk,
  StrawberryMilk,
  MangoJuice,
  GrapeJuice,
  KiwiJuice,
  BlueberryJuice,
  BubbleGumJuice,
  OrangeJuice,
  Rainbow,
  Abstract_1,
  Abstract_2,
  Disgusting,
  HotSauce
};
// No None member.
enum class PopsicleToppingType {
  Sprinkle,
  ChocoChip,
  Gems,
  Nuts,
  Marshmellow,
  Cherry,
  Blueberry,
  Petals,
  Pretzel,
  Cockroaches,
  Nails,
  Ants,
  Worms,
  HotPepper
};

enum class IceCreamConeType { None, Pattern1, Fish, Pattern2, XmasTree, Pattern3, Dotted, Hand, Banana, EiffelTower };
enum class IceCreamLiquidType {
  None,
  ConeCream,
  Chocolate,
  Strawberry,
  Grape,
  Kiwi,
  Rainbow,
  Abstract_1,
  Abstract_2,
  Disgusting,
  HotSauce
};
enum class IceCreamFillingType {
  None,
  Milk,
  Chocolate,
  Strawberry,
  Mango,
  Grape,
  Kiwi,
  Blueberry,
  Orange,
  Rainbow,
  MultiColour1,
  Poop,
  Fire
};
enum class IceCreamDipType { None, Choco, Kiwi, Strawberry, Mango, Grape };

enum class SnowConeSyrupType { None, Milk, Chocolate, Kiwi, Strawberry, Mango, Grape, Orange, BubbleGum, Blueberry };

enum class WaffleIngredientType { None, Chocolate, Strawberry, Banana, Kiwi, Blueberry, Cookie, RainbowCandy };
enum class WaffleMoldType { None, Pie, Heart, Square, Mickey, Smiley, Cat };
enum class WaffleSpreadType { None, Chocolate, Strawberry, Pineapple, Blueberry, Honey, Cookie, PeanutButter };
enum class WaffleWhippedCreamType { None, Cream, Chocolate, Strawberry, Blue, Mango, Kiwi, Orange };

// names[i] is the member of value i: the spelling the data files use.
template <class E>
struct EnumNames;
template <>
struct EnumNames<IngredientType> {
  static constexpr std::array<std::string_view, 15> names{"None",   "Jelly",   "Watermelon", "Banana", "MNM",
                                                          "Cookie", "Doritos", "HotDog",     "Cake",   "Poop",
                                                          "Donut",  "Pizza",   "Chocolate",  "Scoop",  "HotPepper"};
};
template <>
struct EnumNames<LiquidType> {
  static constexpr std::array<std::string_view, 15> names{
      "None",      "Milk",      "ChocolateMilk", "KiwiJuice",  "StrawberryMilk", "Mango",      "Grape",   "Orange",
      "Bubblegum", "Blueberry", "Rainbow",       "Abstract_1", "Abstract_2",     "Disgusting", "HotSauce"};
};
template <>
struct EnumNames<CutType> {
  static constexpr std::array<std::string_view, 9> names{"None",   "Grid",      "Roll",    "Star", "Poop",
                                                         "Flower", "FidgetPop", "Diamond", "Heart"};
};
template <>
struct EnumNames<ToppingType> {
  static constexpr std::array<std::string_view, 17> names{
      "ChocoChip",   "Gem",    "Sprinkle", "Oreo",        "Marshmellow", "Nuts", "Cherry", "Strawberry", "Blueberry",
      "WafferStick", "Petals", "Pretzel",  "Cockroaches", "Nails",       "Ants", "Worms",  "HotPepper"};
};
template <>
struct EnumNames<ScoopType> {
  static constexpr std::array<std::string_view, 8> names{"None",    "Scoop_1", "Scoop_2", "Scoop_3",
                                                         "Scoop_4", "Scoop_5", "Scoop_6", "Scoop_7"};
};
template <>
struct EnumNames<Axis> {
  static constexpr std::array<std::string_view, 8> names{"None", "X", "Y", "Z", "All", "XY", "XZ", "YZ"};
};
template <>
struct EnumNames<PopsicleMoldType> {
  static constexpr std::array<std::string_view, 13> names{"None",   "Bar",      "Twirl",    "Foot",   "Pineapple",
                                                          "Mickey", "ChocoBar", "PawHand",  "Cactus", "Butterfly",
                                                          "Flower", "Unicorn",  "GummyBear"};
};
template <>
struct EnumNames<PopsicleIngredientType> {
  static constexpr std::array<std::string_view, 13> names{
      "None",         "Kiwi",         "Strawberry", "Blackberry", "Banana", "Orange",   "Mango",
      "PumpkinCandy", "RainbowCandy", "GummyBear",  "CandyCorn",  "Poop",   "HotPepper"};
};
template <>
struct EnumNames<PopsicleLiquidType> {
  static constexpr std::array<std::string_view, 15> names{
      "None",       "Milk",       "ChocolateMilk",  "StrawberryMilk", "MangoJuice",
      "GrapeJuice", "KiwiJuice",  "BlueberryJuice", "BubbleGumJuice", "OrangeJuice",
      "Rainbow",    "Abstract_1", "Abstract_2",     "Disgusting",     "HotSauce"};
};
template <>
struct EnumNames<PopsicleToppingType> {
  static constexpr std::array<std::string_view, 14> names{"Sprinkle", "ChocoChip", "Gems",   "Nuts",     "Marshmellow",
                                                          "Cherry",   "Blueberry", "Petals", "Pretzel",  "Cockroaches",
                                                          "Nails",    "Ants",      "Worms",  "HotPepper"};
};
template <>
struct EnumNames<IceCreamConeType> {
  static constexpr std::array<std::string_view, 10> names{"None",     "Pattern1", "Fish", "Pattern2", "XmasTree",
                                                          "Pattern3", "Dotted",   "Hand", "Banana",   "EiffelTower"};
};
template <>
struct EnumNames<ConeMoldType> {
  static constexpr std::array<std::string_view, 3> names{"None", "Regular", "Filled"};
};
template <>
struct EnumNames<IceCreamLiquidType> {
  static constexpr std::array<std::string_view, 11> names{"None",       "ConeCream",  "Chocolate", "Strawberry",
                                                          "Grape",      "Kiwi",       "Rainbow",   "Abstract_1",
                                                          "Abstract_2", "Disgusting", "HotSauce"};
};
template <>
struct EnumNames<IceCreamFillingType> {
  static constexpr std::array<std::string_view, 13> names{"None",         "Milk", "Chocolate", "Strawberry", "Mango",
                                                          "Grape",        "Kiwi", "Blueberry", "Orange",     "Rainbow",
                                                          "MultiColour1", "Poop", "Fire"};
};
template <>
struct EnumNames<IceCreamDipType> {
  static constexpr std::array<std::string_view, 6> names{"None", "Choco", "Kiwi", "Strawberry", "Mango", "Grape"};
};
template <>
struct EnumNames<SnowConeSyrupType> {
  static constexpr std::array<std::string_view, 10> names{"None",  "Milk",  "Chocolate", "Kiwi",      "Strawberry",
                                                          "Mango", "Grape", "Orange",    "BubbleGum", "Blueberry"};
};
template <>
struct EnumNames<WaffleIngredientType> {
  static constexpr std::array<std::string_view, 8> names{"None", "Chocolate", "Strawberry", "Banana",
                                                         "Kiwi", "Blueberry", "Cookie",     "RainbowCandy"};
};
template <>
struct EnumNames<WaffleMoldType> {
  static constexpr std::array<std::string_view, 7> names{"None", "Pie", "Heart", "Square", "Mickey", "Smiley", "Cat"};
};
template <>
struct EnumNames<WaffleSpreadType> {
  static constexpr std::array<std::string_view, 8> names{"None",      "Chocolate", "Strawberry", "Pineapple",
                                                         "Blueberry", "Honey",     "Cookie",     "PeanutButter"};
};
template <>
struct EnumNames<WaffleWhippedCreamType> {
  static constexpr std::array<std::string_view, 8> names{"None", "Cream", "Chocolate", "Strawberry",
                                                         "Blue", "Mango", "Kiwi",      "Orange"};
};

}  // namespace game
