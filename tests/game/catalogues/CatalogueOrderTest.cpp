// Panel order: every catalogue with an order, by its shape, on an ordinary, a VIP and a Poop
// revenge level; the worked cases of the ordering rules; the empty list.
#include <ostream>

#include "tests/game/catalogues/CatalogueFixture.h"

namespace game::testing {
namespace {

// Groups the catalogues by the panel order they are expected to give, so a kind can sit under
// another kind's shape: Topping is tested as Liquid and PopsicleMold as Cone. A new shape also
// needs a row in the wants table of the shape test, because the lookup there throws for a missing
// one.
enum class Shape { Ingredient, Liquid, Cut, SnowCone, Waffle, Cone };

// One catalogue kind under test. The prefix must match the store keys the catalogue reads, since
// OrderOf builds its keys from it; label doubles as test name and as the lookup key for Named.
struct Ordered {
  const char* label;
  Maker make;
  std::string prefix;
  Shape shape;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Ordered. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Ordered& o, std::ostream* os) { *os << o.label; }

// Building the list needs no engine: each Maker only holds what it needs to create a catalogue
// later, when a test calls it. The static list lives until the program ends, so references into it
// stay valid.
const std::vector<Ordered>& OrderedKinds() {
  static const std::vector<Ordered> kinds = {
      {"Ingredient", MakerOf(&IngredientManager::ingredientProperties), "Ingredient_", Shape::Ingredient},
      {"Liquid", LiquidMaker(), "Liquid_", Shape::Liquid},
      {"CutType", MakerOf(&CuttingManager::cutTypeProperties), "", Shape::Cut},
      {"Topping", MakerOf(&ToppingManager::toppingProperties), "Topping_", Shape::Liquid},
      {"IceCreamCone", MakerOf(&IceCreamConeManager::coneProperties), "Ice Cream Cone_", Shape::Cone},
      {"IceCreamLiquid", MakerOf(&IceCreamLiquidManager::liquidProperties), "Ice Cream Liquid_", Shape::Liquid},
      {"IceCreamFilling", MakerOf(&IceCreamFillingManager::fillingProperties), "Ice Cream Filling_", Shape::Liquid},
      {"SnowConeSyrup", MakerOf(&SnowConeSyrupManager::properties), "Snow Cone Syrup_", Shape::SnowCone},
      {"PopsicleMold", MakerOf(&PopsicleMoldManager::moldProperties), "Mold_", Shape::Cone},
      {"PopsicleIngredient", MakerOf(&PopsicleIngredientManager::ingredientProperties), "Popsicle Ingredient_",
       Shape::Liquid},
      {"PopsicleSyrup", MakerOf(&PopsicleLiquidManager::liquidProperties), "Popsicle Syrup_", Shape::Liquid},
      {"PopsicleTopping", MakerOf(&PopsicleToppingManager::toppingProperties), "Popsicle Topping_", Shape::Liquid},
      {"WaffleIngredient", MakerOf(&WaffleIngredientManager::ingredientProperties), "Waffle Ingredient_",
       Shape::Waffle},
      {"WaffleMold", MakerOf(&WaffleMoldManager::moldProperties), "Waffle Mold_", Shape::Waffle},
      {"WaffleSpread", MakerOf(&WaffleSpreadManager::spreadProperties), "Waffle Spread_", Shape::Waffle},
  };
  return kinds;
}

// A record of an order case: its flags and what the store holds for it.
struct Item {
  ItemDesc desc;
  // Stored as prefix + name = 1. When false no key is written, so the record counts as locked only
  // if the store was empty before.
  bool unlocked = false;
  // Stored as prefix + name + "_New" = 1. The key reads backwards: its presence marks the item as
  // no longer new.
  bool seen = false;  // chosen before: not new
};

// Turns a list of Items into store keys and a catalogue, and returns the resulting order as names.
// OrderOf only adds keys, so a second call in one test needs Reset first, then PlayLevel, because
// Reset also drops the engine and the level.
class OrderTest : public CatalogueFixture {
 protected:
  // The order of the records as names.
  std::vector<std::string> OrderOf(const Ordered& k, const std::vector<Item>& items) {
    std::vector<ItemDesc> descs;
    for (const Item& it : items) {
      // The position in the list matters as well as the flags: records are added to the catalogue
      // in this order, and several rules depend on which one is visited first.
      descs.push_back(it.desc);
      if (it.unlocked) engine::Prefs::SetInt(k.prefix + it.desc.name, 1);
      if (it.seen) engine::Prefs::SetInt(k.prefix + it.desc.name + "_New", 1);
    }
    Catalogue* c = k.make(descs);
    std::vector<std::string> names;
    // A record left out of the panel simply has no name here, so comparing whole lists checks
    // absence as well as position.
    for (int id : c->GetOrder()) names.push_back(c->RecordName(id));
    return names;
  }
};

// The parameter is added in a class of its own, so that WorkedCases can use OrderTest without one.
class OrderShapeTest : public OrderTest, public ::testing::WithParamInterface<Ordered> {};

// The same records through every shape. A and B unlocked (B new), V a new unlocked VIP item,
// W a locked VIP item, P a locked Poop revenge item, H a known unlocked hot-pepper revenge item,
// C locked, D locked and reached through daily rewards. The waffle catalogues and the cones and
// molds have no revenge marks: there P and H are ordinary records.
TEST_P(OrderShapeTest, EveryShapeOnOrdinaryVipAndRevengeLevels) {
  const Ordered& k = GetParam();
  const std::vector<Item> items = {
      {{"A"}, true, true},
      {{"B"}, true, false},
      {{"V", true}, true, false},
      {{"W", true}, false, false},
      {{"P", false, false, RevengeType::Poop}, false, false},
      {{"H", false, false, RevengeType::HotPepper}, true, true},
      {{"C"}, false, false},
      {{"D", false, false, RevengeType::None, false, true}, false, false},
  };
  using Names = std::vector<std::string>;
  struct Want {
    Names ordinary, vip, revenge;
  };
  // H on the Poop level shows the placing for Liquid: with V as the one VIP item and A and B
  // already placed, it goes to index 1 + 2 = 3, giving P, V, A, H, B. SnowCone instead puts H
  // beside P in front. Ingredient differs from Cut only in leaving out D. Waffle and Cone give the
  // same order on revenge and ordinary levels.
  const std::map<Shape, Want> wants = {
      {Shape::Ingredient,
       {{"V", "B", "A", "H", "W", "C"}, {"V", "W", "B", "A", "H", "C"}, {"P", "V", "B", "H", "A", "W", "C"}}},
      {Shape::Liquid,
       {{"V", "A", "B", "H", "W", "C", "D"},
        {"V", "W", "A", "B", "H", "C", "D"},
        {"P", "V", "A", "H", "B", "W", "C", "D"}}},
      {Shape::Cut,
       {{"V", "B", "A", "H", "W", "C", "D"},
        {"V", "W", "B", "A", "H", "C", "D"},
        {"P", "V", "B", "H", "A", "W", "C", "D"}}},
      {Shape::SnowCone,
       {{"V", "A", "B", "H", "W", "C", "D"},
        {"V", "W", "A", "B", "H", "C", "D"},
        {"P", "H", "V", "A", "B", "W", "C", "D"}}},
      {Shape::Waffle,
       {{"V", "A", "B", "H", "W", "P", "C", "D"},
        {"V", "W", "H", "A", "B", "P", "C", "D"},
        {"V", "A", "B", "H", "W", "P", "C", "D"}}},
      {Shape::Cone,
       {{"V", "B", "A", "H", "W", "P", "C", "D"},
        {"V", "W", "H", "B", "A", "P", "C", "D"},
        {"V", "B", "A", "H", "W", "P", "C", "D"}}},
  };
  const Want& want = wants.at(k.shape);
  PlayLevel({});
  EXPECT_EQ(OrderOf(k, items), want.ordinary) << "ordinary level";
  Reset();
  // Both flags are set on purpose. The revenge type defaults to Poop, so P would lead if the
  // revenge flag counted; the expected lists start with V and W instead.
  PlayLevel({.vip = true, .revenge = true});
  EXPECT_EQ(OrderOf(k, items), want.vip) << "VIP level (never a revenge level)";
  Reset();
  PlayLevel({.revenge = true, .revengeType = RevengeType::Poop});
  EXPECT_EQ(OrderOf(k, items), want.revenge) << "Poop revenge level";
  Reset();
  // No level is put in play after this Reset, so the empty catalogue is also ordered without a
  // level manager.
  EXPECT_EQ(OrderOf(k, {}), Names{}) << "no records";
}

// The label becomes the end of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, OrderShapeTest, ::testing::ValuesIn(OrderedKinds()),
                         [](const ::testing::TestParamInfo<Ordered>& p) { return std::string(p.param.label); });

const Ordered& Named(const std::string& label) {
  for (const Ordered& k : OrderedKinds())
    if (label == k.label) return k;
  // A misspelt kind in a case ends WorkedCases here, and the cases after it do not run.
  throw std::logic_error("no ordered kind " + label);
}

// The worked cases of the ordering rules, each on the catalogue it is told for.
TEST_F(OrderTest, WorkedCases) {
  struct Case {
    const char* what;
    const char* kind;
    Play play;
    std::vector<Item> items;
    std::vector<std::string> want;
  };
  const Play normal{}, vip{.vip = true}, poop{.revenge = true, .revengeType = RevengeType::Poop},
      hotPepper{.revenge = true, .revengeType = RevengeType::HotPepper};
  // The fields are positional: name, vip, byDefault, revenge, rv, daily. Inserting a field in
  // ItemDesc would shift them.
  const ItemDesc p{"P", false, false, RevengeType::Poop}, h{"H", false, false, RevengeType::HotPepper}, v{"V", true},
      d{"D", false, false, RevengeType::None, false, true};
  // Two VIP cases show how n works. With V visited first, A goes to index 0 and pushes V back: A,
  // V. With A, B, V, C, the list is V, A, B when C arrives; n is 2, so C lands before B: V, A, C,
  // B.
  const Case cases[] = {
      {"new items go right behind the revenge block; locked and daily ones",
       "Ingredient",
       normal,
       {{{"A"}, true, true}, {{"B"}, true, false}, {{"C"}, false, false}, {d, false, false}, {p, false, false}},
       {"B", "A", "C"}},
      {"of two new items the one visited last stands first",
       "Ingredient",
       normal,
       {{{"A"}, true, false}, {{"B"}, true, false}},
       {"B", "A"}},
      {"the matching revenge item leads; another revenge item goes at vip + n",
       "Ingredient",
       poop,
       {{p, false, false}, {{"A"}, true, true}, {h, true, true}},
       {"P", "H", "A"}},
      {"a VIP item before an unlocked one", "Ingredient", vip, {{v, false, false}, {{"A"}, true, true}}, {"A", "V"}},
      {"a VIP item after an unlocked one", "Ingredient", vip, {{{"A"}, true, true}, {v, false, false}}, {"V", "A"}},
      {"later unlocked items are placed at n, not counting the VIP block",
       "Ingredient",
       vip,
       {{{"A"}, true, true}, {{"B"}, true, true}, {v, false, false}, {{"C"}, true, true}},
       {"V", "A", "C", "B"}},
      {"a new liquid is placed at n", "Liquid", normal, {{{"A"}, true, true}, {{"B"}, true, false}}, {"A", "B"}},
      {"a new cut shape goes to the front", "CutType", normal, {{{"A"}, true, true}, {{"B"}, true, false}}, {"B", "A"}},
      {"a new cone liquid is placed at n",
       "IceCreamLiquid",
       normal,
       {{{"A"}, true, true}, {{"B"}, true, false}},
       {"A", "B"}},
      {"a new cone goes to the front", "IceCreamCone", normal, {{{"A"}, true, true}, {{"B"}, true, false}}, {"B", "A"}},
      {"every revenge syrup leads on a revenge level of another type",
       "SnowConeSyrup",
       hotPepper,
       {{{"A"}, true, true}, {p, false, false}},
       {"P", "A"}},
      {"a locked revenge syrup is absent elsewhere",
       "SnowConeSyrup",
       normal,
       {{{"A"}, true, true}, {p, false, false}},
       {"A"}},
      {"a revenge syrup of another type is absent on a revenge level",
       "PopsicleSyrup",
       hotPepper,
       {{{"A"}, true, true}, {p, false, false}},
       {"A"}},
      {"a locked VIP mold leads on a VIP level",
       "PopsicleMold",
       vip,
       {{{"A"}, true, true}, {v, false, false}},
       {"V", "A"}},
      {"a locked VIP mold is appended elsewhere",
       "PopsicleMold",
       normal,
       {{{"A"}, true, true}, {v, false, false}, {{"B"}, false, false}},
       {"A", "V", "B"}},
  };
  for (const Case& cs : cases) {
    // Names the case in a failure message, since all cases share one EXPECT line and the loop goes
    // on after a mismatch.
    SCOPED_TRACE(cs.what);
    // The cases reuse names such as A and P, so unlock keys left by one case would change the
    // next.
    Reset();
    PlayLevel(cs.play);
    EXPECT_EQ(OrderOf(Named(cs.kind), cs.items), cs.want);
  }
}

}  // namespace
}  // namespace game::testing
