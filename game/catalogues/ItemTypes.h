// The item kinds of the catalogues. Goals store them as their 1-based values.
#pragma once

namespace game {

// Lists the kinds of ingredients, cuts, liquids, popsicle parts and ice cream parts, with None at
// 0 so that real kinds start at 1. An enumerator's value comes from its position, so add a new
// kind at the end: inserting one earlier renumbers those after it, and stored goals and catalogue
// records would then name the wrong item.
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
// Record 8 of the mold catalogue must be Butterfly, whose value is 9.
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
// Not interchangeable with LiquidType despite the shared names: KiwiJuice is 6 here and 3 there.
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

}  // namespace game
