// The catalogue files: the shipped ones load without a word, one record per item type in type
// order, with the marks, days and icons the game relies on; damaged data is reported field by
// field while every id keeps its place; and in the real scenes a fresh install gets every
// catalogue's default unlocks, written again after a scene load for the kinds that unlock at
// every start.
#include <algorithm>
#include <set>

#include "engine/core/Assets.h"
#include "game/core/LevelData.h"
#include "game/core/MainManager.h"
#include "tests/game/catalogues/CatalogueFixture.h"
#include "tests/game/core/GameFixture.h"

namespace game::testing {
namespace {

// One shipped catalogue: its records loaded into its component, and what its data must show.
struct Shipped {
  const char* label;
  ItemType type;
  // The table is static and outlives the individual tests, so it holds a factory instead of a
  // pointer. Nothing is created until a test calls it, inside that test's own engine.
  std::function<Catalogue*()> make;      // the component with the shipped records
  // The expected record count, taken from the enumeration and not from the file, so a new type
  // without a record, or a record without a type, fails the test.
  size_t types;                          // members of its type enumeration, None left out
  // Shifts the expected type values: record 0 then carries value 0 instead of 1.
  bool firstTypeIsZero = false;          // an enumeration without None
  LevelType level = LevelType::Regular;  // where its location names apply
};

// M and R are both deduced from the member pointer: &IngredientManager::ingredientProperties gives
// the component to create and the record type to load. A list inherited from a base class would
// deduce the base as M, because a member pointer names the class that declares the member.
template <class M, class R>
std::function<Catalogue*()> Load(std::vector<R> M::*records) {
  // The member pointer is captured by value, so the returned function stays valid after Load has
  // returned.
  return [records]() -> Catalogue* {
    M* m = engine::GameObject::Create("Catalogue")->template AddComponent<M>();
    // The records are put straight into the component and Init is not called here. A test that
    // needs the first unlocks has to call Init itself, as the one for the unlock days does.
    m->*records = CatalogueData::Load<R>();
    return m;
  };
}

// The liquids with their unlock registry, as the scene makes them.
Catalogue* LoadLiquids() {
  // The liquids have to be loaded first because the registry's records are derived from theirs.
  // Only the liquid catalogue is returned; a test reaches the registry through CatalogueRegistry
  // under ItemType::LiquidUnlock.
  auto* liquids = engine::GameObject::Create("Liquids")->AddComponent<LiquidManager>();
  liquids->liquidProperties = CatalogueData::Load<LiquidProperties>();
  engine::GameObject::Create("LiquidUnlocks")->AddComponent<LiquidUnlockManager>()->liquidProperties =
      LiquidUnlockManager::FromLiquids(liquids->liquidProperties);
  return liquids;
}

// Counts the names of an enumeration, None included where it has one. An enumeration of None and
// three real types gives 4, so its table entry subtracts 1 and expects 3 records.
template <class E>
constexpr size_t Members() {
  return EnumNames<E>::names.size();
}

const std::vector<Shipped>& ShippedCatalogues() {
  // Built once, on the first call. Entries with None pass Members - 1; Topping and PopsicleTopping
  // have no None, so they pass the full count together with true. The first five entries leave the
  // level kind at Regular. A new catalogue needs an entry here and a case in Types, or its type
  // comparison gets an empty list.
  static const std::vector<Shipped> s = {
      {"Ingredient", ItemType::Ingredient, Load(&IngredientManager::ingredientProperties),
       Members<IngredientType>() - 1},
      {"Liquid", ItemType::Liquid, LoadLiquids, Members<LiquidType>() - 1},
      {"CutType", ItemType::CutType, Load(&CuttingManager::cutTypeProperties), Members<CutType>() - 1},
      {"Topping", ItemType::Topping, Load(&ToppingManager::toppingProperties), Members<ToppingType>(), true},
      {"Scoop", ItemType::Scoop, Load(&ScoopManager::scoopProperties), Members<ScoopType>() - 1},
      {"IceCreamCone", ItemType::IceCreamCone, Load(&IceCreamConeManager::coneProperties),
       Members<IceCreamConeType>() - 1, false, LevelType::IceCreamCone},
      {"IceCreamLiquid", ItemType::IceCreamLiquid, Load(&IceCreamLiquidManager::liquidProperties),
       Members<IceCreamLiquidType>() - 1, false, LevelType::IceCreamCone},
      {"IceCreamFilling", ItemType::IceCreamFilling, Load(&IceCreamFillingManager::fillingProperties),
       Members<IceCreamFillingType>() - 1, false, LevelType::IceCreamCone},
      {"IceCreamDip", ItemType::IceCreamDip, Load(&IceCreamDipManager::dipProperties), Members<IceCreamDipType>() - 1,
       false, LevelType::IceCreamCone},
      {"SnowConeSyrup", ItemType::SnowConeSyrup, Load(&SnowConeSyrupManager::properties),
       Members<SnowConeSyrupType>() - 1, false, LevelType::SnowCone},
      {"PopsicleMold", ItemType::PopsicleMold, Load(&PopsicleMoldManager::moldProperties),
       Members<PopsicleMoldType>() - 1, false, LevelType::Popsicle},
      {"PopsicleIngredient", ItemType::PopsicleIngredient, Load(&PopsicleIngredientManager::ingredientProperties),
       Members<PopsicleIngredientType>() - 1, false, LevelType::Popsicle},
      {"PopsicleSyrup", ItemType::PopsicleSyrup, Load(&PopsicleLiquidManager::liquidProperties),
       Members<PopsicleLiquidType>() - 1, false, LevelType::Popsicle},
      {"PopsicleTopping", ItemType::PopsicleTopping, Load(&PopsicleToppingManager::toppingProperties),
       Members<PopsicleToppingType>(), true, LevelType::Popsicle},
      {"WaffleIngredient", ItemType::WaffleIngredient, Load(&WaffleIngredientManager::ingredientProperties),
       Members<WaffleIngredientType>() - 1, false, LevelType::Waffle},
      {"WaffleMold", ItemType::WaffleMold, Load(&WaffleMoldManager::moldProperties), Members<WaffleMoldType>() - 1,
       false, LevelType::Waffle},
      {"WaffleSpread", ItemType::WaffleSpread, Load(&WaffleSpreadManager::spreadProperties),
       Members<WaffleSpreadType>() - 1, false, LevelType::Waffle},
      {"WaffleWhippedCream", ItemType::WaffleWhippedCream, Load(&WaffleWhippedCreamManager::whippedCreamProperties),
       Members<WaffleWhippedCreamType>() - 1, false, LevelType::Waffle},
  };
  return s;
}

// The type value each shipped record carries, whichever field holds it.
template <class R>
int TypeOf(const R& r) {
  // A requires test is false for a record without that field, and the discarded branch is then not
  // compiled, so one template serves all record types. The first field in this sequence that a
  // record has decides, so the order would matter for a record with two of them.
  if constexpr (requires { r.ingredientType; }) return static_cast<int>(r.ingredientType);
  if constexpr (requires { r.liquidType; }) return static_cast<int>(r.liquidType);
  if constexpr (requires { r.cutType; }) return static_cast<int>(r.cutType);
  if constexpr (requires { r.toppingType; }) return static_cast<int>(r.toppingType);
  if constexpr (requires { r.scoopType; }) return static_cast<int>(r.scoopType);
  if constexpr (requires { r.coneType; }) return static_cast<int>(r.coneType);
  if constexpr (requires { r.fillingType; }) return static_cast<int>(r.fillingType);
  if constexpr (requires { r.syrupType; }) return static_cast<int>(r.syrupType);
  if constexpr (requires { r.moldType; }) return static_cast<int>(r.moldType);
  if constexpr (requires { r.spreadType; }) return static_cast<int>(r.spreadType);
  if constexpr (requires { r.creamType; }) return static_cast<int>(r.creamType);
  // Reached when a record has none of the fields above. The expected values start at 0 or 1, so -1
  // makes the comparison fail and cannot pass for a real type.
  return -1;
}

template <class M>
std::vector<int> TypesOf(Catalogue* c) {
  std::vector<int> out;
  // If the catalogue is not an M the cast gives null, the loop condition stops at once and the
  // result is empty, which shows up as a mismatch instead of a crash.
  auto* m = dynamic_cast<M*>(c);
  for (int id = 0; m && id < c->Count(); ++id) out.push_back(TypeOf(*m->Get(id)));
  return out;
}

std::vector<int> Types(Catalogue* c) {
  // Reading the type field needs the concrete record, so the item type picks the component class
  // to cast to. A kind without a case yields an empty list.
  switch (c->itemType()) {
    case ItemType::Ingredient: return TypesOf<IngredientManager>(c);
    case ItemType::Liquid: return TypesOf<LiquidManager>(c);
    case ItemType::CutType: return TypesOf<CuttingManager>(c);
    case ItemType::Topping: return TypesOf<ToppingManager>(c);
    case ItemType::Scoop: return TypesOf<ScoopManager>(c);
    case ItemType::IceCreamCone: return TypesOf<IceCreamConeManager>(c);
    case ItemType::IceCreamLiquid: return TypesOf<IceCreamLiquidManager>(c);
    case ItemType::IceCreamFilling: return TypesOf<IceCreamFillingManager>(c);
    case ItemType::IceCreamDip: return TypesOf<IceCreamDipManager>(c);
    case ItemType::SnowConeSyrup: return TypesOf<SnowConeSyrupManager>(c);
    case ItemType::PopsicleMold: return TypesOf<PopsicleMoldManager>(c);
    case ItemType::PopsicleIngredient: return TypesOf<PopsicleIngredientManager>(c);
    case ItemType::PopsicleSyrup: return TypesOf<PopsicleLiquidManager>(c);
    case ItemType::PopsicleTopping: return TypesOf<PopsicleToppingManager>(c);
    case ItemType::WaffleIngredient: return TypesOf<WaffleIngredientManager>(c);
    case ItemType::WaffleMold: return TypesOf<WaffleMoldManager>(c);
    case ItemType::WaffleSpread: return TypesOf<WaffleSpreadManager>(c);
    case ItemType::WaffleWhippedCream: return TypesOf<WaffleWhippedCreamManager>(c);
    default: return {};
  }
}

// With a start position of 0, rfind can match only at the very beginning, so the rest of the
// string is not searched.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

class ShippedDataTest : public CatalogueFixture {};

TEST_F(ShippedDataTest, EveryFileLoadsCleanlyWithOneNamedRecordPerTypeInTypeOrder) {
  for (const Shipped& s : ShippedCatalogues()) {
    SCOPED_TRACE(s.label);
    // A capture for each catalogue, so that an error is counted under the label of the catalogue
    // that caused it.
    engine::LogCapture log;
    Catalogue* c = s.make();
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_EQ(static_cast<size_t>(c->Count()), s.types);
    std::vector<int> want(s.types);
    // Builds the sequence that the file has to follow. With three types it is 1, 2, 3, or 0, 1, 2
    // for an enumeration without None. Finding a record by its type value minus 1, as the scoop
    // checks below do, depends on this order.
    for (size_t i = 0; i < s.types; ++i) want[i] = static_cast<int>(i) + (s.firstTypeIsZero ? 0 : 1);
    EXPECT_EQ(Types(c), want);
    for (int id = 0; id < c->Count(); ++id) EXPECT_FALSE(c->RecordName(id).empty()) << id;
  }
  engine::LogCapture log;
  // The scoop level's ingredient is a single record with a load call of its own, so the loop over
  // the table does not reach it.
  IngredientProperties scoopLevel = CatalogueData::LoadScoopLevel();
  EXPECT_EQ(log.Errors(), 0);
  EXPECT_EQ(scoopLevel.ingredientType, IngredientType::Scoop);
  EXPECT_FALSE(scoopLevel.ingredientPrefab.empty());
}

// VIP on exactly the items with a "vip_" location; a video on exactly the revenge items with a
// "revenge_" location; the disgusting items are Poop revenge items and the hot ones HotPepper.
TEST_F(ShippedDataTest, MarksFollowTheLocationNames) {
  // These are enumeration names, not record names: they are compared with EnumNames entries
  // further down, so renaming an enumerator means changing these sets too.
  const std::set<std::string> poop = {"Poop", "Disgusting", "Cockroaches", "Nails", "Ants", "Worms"};
  const std::set<std::string> hot = {"HotPepper", "HotSauce", "Fire"};
  for (const Shipped& s : ShippedCatalogues()) {
    SCOPED_TRACE(s.label);
    Reset();
    // Location names depend on the kind of level, so a level of the kind given in the table is set
    // up before GetLocation is asked.
    PlayLevel({.kind = s.level});
    Catalogue* c = s.make();
    for (int id = 0; id < c->Count(); ++id) {
      SCOPED_TRACE(c->RecordName(id));
      std::string location = c->GetLocation(id);
      // Comparing the two booleans checks both directions: a mark without the prefix fails, and so
      // does the prefix without the mark.
      EXPECT_EQ(c->RecordIsVIP(id), StartsWith(location, "vip_"));
      EXPECT_EQ(c->RecordIsRV(id), StartsWith(location, "revenge_"));
      // This holds in one direction only: a revenge item may have a location without the prefix,
      // and then it must not be marked for a video either.
      if (StartsWith(location, "revenge_")) {
        EXPECT_TRUE(c->IsRevenge(id));
      }
    }
    // The enumeration names of the harmful items carry the revenge type.
    std::vector<int> types = Types(c);
    // A catalogue that does not offer the revenge operation skips the loop, so IsRevenge is not
    // asked of it here.
    for (int id = 0; id < c->Count() && c->Offers(CatalogueOp::Revenge); ++id) {
      // Turns the type value into its enumeration name by using it directly as an index, which
      // works because None, where present, takes position 0. A kind without a case gives an empty
      // name, which is in neither set, so its items are expected to be harmless.
      std::string typeName = [&]() -> std::string {
        switch (s.type) {
          case ItemType::Ingredient: return std::string(EnumNames<IngredientType>::names[types[id]]);
          case ItemType::Liquid: return std::string(EnumNames<LiquidType>::names[types[id]]);
          case ItemType::Topping: return std::string(EnumNames<ToppingType>::names[types[id]]);
          case ItemType::IceCreamLiquid: return std::string(EnumNames<IceCreamLiquidType>::names[types[id]]);
          case ItemType::IceCreamFilling: return std::string(EnumNames<IceCreamFillingType>::names[types[id]]);
          case ItemType::PopsicleIngredient: return std::string(EnumNames<PopsicleIngredientType>::names[types[id]]);
          case ItemType::PopsicleSyrup: return std::string(EnumNames<PopsicleLiquidType>::names[types[id]]);
          case ItemType::PopsicleTopping: return std::string(EnumNames<PopsicleToppingType>::names[types[id]]);
          default: return {};
        }
      }();
      bool revenge = poop.count(typeName) || hot.count(typeName);
      EXPECT_EQ(c->IsRevenge(id), revenge) << typeName;
    }
  }
  // The revenge types themselves.
  Reset();
  // The indices are record ids, one below the type value in these three lists: ingredients[8]
  // carries type value 9 and syrups[12] carries 13.
  auto ingredients = CatalogueData::Load<IngredientProperties>();
  EXPECT_EQ(ingredients[8].revengeType, RevengeType::Poop);
  EXPECT_EQ(ingredients[13].revengeType, RevengeType::HotPepper);
  auto syrups = CatalogueData::Load<PopsicleLiquidProperties>();
  EXPECT_EQ(syrups[12].revengeType, RevengeType::Poop);
  EXPECT_EQ(syrups[13].revengeType, RevengeType::HotPepper);
  auto fillings = CatalogueData::Load<IceCreamFillingProperties>();
  EXPECT_EQ(fillings[10].revengeType, RevengeType::Poop);
  EXPECT_EQ(fillings[11].revengeType, RevengeType::HotPepper);
  // HotPepper is tested first, so its answer does not depend on where it stands in the
  // enumeration. The >= then takes in Cockroaches and whatever follows it, so a harmless topping
  // added after Cockroaches would be expected to be Poop and fail here.
  for (const auto& t : CatalogueData::Load<ToppingProperties>())
    EXPECT_EQ(t.revengeType, t.toppingType == ToppingType::HotPepper     ? RevengeType::HotPepper
                             : t.toppingType >= ToppingType::Cockroaches ? RevengeType::Poop
                                                                         : RevengeType::None)
        << t.name;
}

// Every goal of the revenge levels names a revenge record of its goal type's catalogue.
TEST_F(ShippedDataTest, RevengeGoalsAreRecordNames) {
  for (const char* set : {"normal", "narrative"}) {
    for (const RevengeLevel& level : LevelData::LoadRevengeLevels(set)) {
      SCOPED_TRACE(std::string(set) + " goal " + level.goal);
      Reset();
      PlayLevel({.revenge = true,
                 .revengeType = level.revengeType,
                 .goalType = level.goalType,
                 .goal = level.goal,
                 .kind = level.revengeLevelType});
      // Three goal types name their catalogue directly. Other goals are toppings, and there the
      // kind of level decides: a popsicle level looks in PopsicleTopping, the rest in Topping.
      ItemType kind = level.goalType == RevengeGoalType::Ingredient       ? ItemType::Ingredient
                      : level.goalType == RevengeGoalType::PopsicleLiquid ? ItemType::PopsicleSyrup
                      : level.goalType == RevengeGoalType::ConeFilling    ? ItemType::IceCreamFilling
                      : level.revengeLevelType == LevelType::Popsicle     ? ItemType::PopsicleTopping
                                                                          : ItemType::Topping;
      // Only the catalogue the goal belongs to is created. The returned pointer is dropped,
      // because the lookup below has to find it through the registry.
      for (const Shipped& s : ShippedCatalogues())
        if (s.type == kind) s.make();
      Catalogue* c = CatalogueRegistry::Get(kind);
      ASSERT_NE(c, nullptr);
      // The goal is not passed in: GetGoalId works from the level set up by PlayLevel above. A
      // negative id means that no record matches, and the assertion stops the test before the id
      // is used as an index.
      int id = c->GetGoalId();
      ASSERT_GE(id, 0);
      EXPECT_TRUE(c->IsRevenge(id));
      Icon goalIcon = c->RecordIcon(id);
      EXPECT_TRUE(goalIcon && goalIcon != engine::Assets<engine::Sprite>::Fallback());
    }
  }
}

// First unlocks, daily rewards and the days shown on locked items: 1 for what is unlocked from the
// start; the day of the first VIP or revenge level for those items; for the items the level track
// will grant, one or two a day from day 2.
TEST_F(ShippedDataTest, DefaultsDailyItemsAndUnlockDays) {
  auto ingredients = CatalogueData::Load<IngredientProperties>();
  std::vector<std::string> daily;
  for (const auto& r : ingredients)
    if (r.dailyUnlock) daily.push_back(r.name);
  EXPECT_EQ(daily.size(), 3u) << "two for the daily rewards, and the scoop record";
  // Type values start at 1 here because None is 0, so the record id is the value minus 1.
  const IngredientProperties& scoop = ingredients[static_cast<int>(IngredientType::Scoop) - 1];
  EXPECT_TRUE(scoop.dailyUnlock && !scoop.defaultUnlock && !scoop.isVIP);
  auto cuts = CatalogueData::Load<CutTypeProperties>();
  EXPECT_TRUE(cuts[1].defaultUnlock) << "the roll cut beside the grid";

  // The day of the first VIP level (the one after the first level marked VIP) and of the first
  // revenge level, 1-based.
  auto days = LevelData::LoadProgression().days;
  int firstVip = 0, firstRevenge = 0, day = 0;
  // Lives outside both loops so that the mark carries over from one day to the next: if the last
  // level of day 2 is marked VIP, the VIP level is the first one of day 3 and firstVip becomes 3.
  bool nextIsVip = false;
  for (const Days& d : days) {
    ++day;
    for (const Level& l : d.levels) {
      // Read before it is updated, so a marked level counts for the level after it and not for
      // itself. A revenge mark applies to the marked level directly. In both cases 0 means not
      // found yet, which keeps the first day.
      if (nextIsVip && !firstVip) firstVip = day;
      nextIsVip = l.isVIP;
      if (l.isRevenge && !firstRevenge) firstRevenge = day;
    }
  }
  // A zero here would make the expected day below 0, and the items concerned would slip into the
  // branch for level track items, so the test stops first.
  ASSERT_GT(firstVip, 0);
  ASSERT_GT(firstRevenge, 0);

  // Collects over all catalogues together, so the limit of two new items a day holds for the whole
  // game and not for one catalogue.
  std::map<int, int> trackItemsOnDay;
  for (const Shipped& s : ShippedCatalogues()) {
    SCOPED_TRACE(s.label);
    Reset();
    PlayLevel({.levelCount = 0});
    Catalogue* c = s.make();
    c->Init();
    // Only the liquid entry creates a registry, hence the null check. It has an Init of its own,
    // which must run before the liquids are asked what is unlocked.
    if (Catalogue* registry = CatalogueRegistry::Get(ItemType::LiquidUnlock)) registry->Init();
    for (int id = 0; id < c->Count(); ++id) {
      SCOPED_TRACE(c->RecordName(id));
      if (!c->Offers(CatalogueOp::DayToUnlock)) continue;
      // The order of the questions matters: a VIP item is expected on the first VIP day even if it
      // is already unlocked, and likewise a revenge item on the first revenge day. What is left is
      // 1 for an unlocked item and -1 for one whose exact day is not fixed here.
      int want = c->RecordIsVIP(id) ? firstVip : c->IsRevenge(id) ? firstRevenge : c->CheckItemUnlocked(id) ? 1 : -1;
      if (want > 0) {
        EXPECT_EQ(c->GetDayToUnlock(id), want);
      } else if (s.type != ItemType::Ingredient || !ingredients[id].dailyUnlock) {
        // Ingredients given as daily rewards do not get here, so no day is demanded of them. The
        // condition checks the item type first, which keeps ingredients[id] from being indexed
        // with another catalogue's id.
        EXPECT_GE(c->GetDayToUnlock(id), 2);
        ++trackItemsOnDay[c->GetDayToUnlock(id)];
      }
    }
  }
  for (auto [d, n] : trackItemsOnDay) EXPECT_LE(n, 2) << "new items on day " << d;
}

// Pictures of every record with an icon, none the missing-picture one, no two alike in a
// catalogue; cut names are bare keys that no other key equals.
TEST_F(ShippedDataTest, IconsAreDistinctAndCutNamesAreTheirOwnKeys) {
  std::set<std::string> otherKeys;
  const char* suffixes[] = {"", "_New", "RVWatched"};
  for (const Shipped& s : ShippedCatalogues()) {
    SCOPED_TRACE(s.label);
    Catalogue* c = s.make();
    // Holds pixel contents, not texture pointers, so two separate textures with the same picture
    // are caught: the second insert reports false. The set is new for each catalogue, so different
    // catalogues may share a picture.
    std::set<std::vector<std::uint8_t>> pictures;
    for (int id = 0; id < c->Count(); ++id) {
      Icon icon = c->RecordIcon(id);
      if (!icon) continue;
      EXPECT_NE(icon, engine::Assets<engine::Sprite>::Fallback()) << c->RecordName(id);
      ASSERT_TRUE(icon->texture);
      EXPECT_TRUE(pictures.insert(icon->texture->pixels()).second) << c->RecordName(id) << " looks like another";
    }
    bool hasIcons = !pictures.empty();
    // Scoops, dips and whipped creams are the three kinds without pictures; an icon appearing
    // there fails the test just as a catalogue losing all of its icons does.
    EXPECT_EQ(hasIcons,
              s.type != ItemType::Scoop && s.type != ItemType::IceCreamDip && s.type != ItemType::WaffleWhippedCream);
  }
  // The keys every other catalogue can write for its records.
  const std::map<ItemType, std::vector<std::string>> prefixes = {
      {ItemType::Ingredient, {"Ingredient_", "AIngredient_"}},
      {ItemType::Liquid, {"Liquid_", "ALiquid_"}},
      {ItemType::Topping, {"Topping_", "ATopping_", "Ice Cream Topping_", "Waffle Topping_", "AIceCreamTopping_"}},
      {ItemType::Scoop, {"Scoop_"}},
      {ItemType::IceCreamCone, {"Ice Cream Cone_", "AIce Cream Cone_"}},
      {ItemType::IceCreamLiquid, {"Ice Cream Liquid_", "AIce Cream Liquid_"}},
      {ItemType::IceCreamFilling, {"Ice Cream Filling_", "AIce Cream Filling_"}},
      {ItemType::IceCreamDip, {"Ice Cream Dip_"}},
      {ItemType::SnowConeSyrup, {"Snow Cone Syrup_"}},
      {ItemType::PopsicleMold, {"Mold_", "AMold_"}},
      {ItemType::PopsicleIngredient, {"Popsicle Ingredient_", "APopsicle Ingredient_"}},
      {ItemType::PopsicleSyrup, {"Popsicle Syrup_", "APopsicle Syrup_"}},
      {ItemType::PopsicleTopping, {"Popsicle Topping_", "APopsicle Topping_"}},
      {ItemType::WaffleIngredient, {"Waffle Ingredient_"}},
      {ItemType::WaffleMold, {"Waffle Mold_"}},
      {ItemType::WaffleSpread, {"Waffle Spread_"}},
      {ItemType::WaffleWhippedCream, {"AWaffle Cream_"}},
  };
  for (const auto& [kind, ps] : prefixes) {
    // The loop above calls no Reset, so the catalogues it made can still be fetched here by kind.
    Catalogue* c = CatalogueRegistry::Get(kind);
    ASSERT_NE(c, nullptr);
    // Combines each prefix and suffix with the record name: the popsicle mold Bar gives Mold_Bar,
    // Mold_Bar_New and Mold_BarRVWatched, and the same three again with AMold_.
    for (int id = 0; id < c->Count(); ++id)
      for (const std::string& p : ps)
        for (const char* suffix : suffixes) otherKeys.insert(p + c->RecordName(id) + suffix);
  }
  Catalogue* cuts = CatalogueRegistry::Get(ItemType::CutType);
  for (int id = 0; id < cuts->Count(); ++id)
    for (const char* suffix : {"", "_New"}) {
      // A cut is stored under its plain name, for example Grid Cut and Grid Cut_New. With no
      // prefix to keep it apart, the name itself must not collide, and it must not begin with a
      // capital A, as the older keys do.
      std::string key = cuts->RecordName(id) + suffix;
      EXPECT_FALSE(otherKeys.count(key)) << key;
      EXPECT_FALSE(StartsWith(key, "A")) << key << " reads as an older key";
    }
}

// Damaged data: each failure one error naming the file, the index and the field; a refused
// record keeps its place as a record without a name; the rest loads.
TEST_F(ShippedDataTest, DamagedRecordsAreReportedAndKeepTheirPlaces) {
  const char* json = R"({"cutTypeProperties": [
    {"name": "Grid Cut", "cutType": "Grid"},
    {"name": "Wobbly", "cutType": "Wobbly"},
    {"name": "", "cutType": "Star"},
    {"name": "Grid Cut", "cutType": "Heart"},
    {"name": "Roll Cut", "cutType": "Roll", "isVIP": "yes"},
    {"name": "Star Cut", "cutType": "Star", "icon": {"shape": "cut", "variant": "star", "colours": ["pink"]}},
    {"name": "Heart Cut", "cutType": "Heart", "icon": {"shape": "blob", "colours": ["#ff0000"]}},
    7,
    {"name": "Poop Cut", "cutType": "Poop", "isVIP": true, "defaultUnlock": true}
  ]})";
  engine::LogCapture log;
  // The second argument is the label that the error messages start with; the shipped files are not
  // involved.
  auto records = CatalogueData::Parse<CutTypeProperties>(json, "cut fixture");
  ASSERT_EQ(records.size(), 9u) << "every id keeps its place";
  std::vector<std::string> names;
  for (const auto& r : records) names.push_back(r.name);
  // Records 1 to 5 and 7 are refused and leave a nameless record behind. Record 6 survives because
  // an unknown icon shape costs only the icon, while the unknown colour in record 5 costs the
  // whole record.
  EXPECT_EQ(names, (std::vector<std::string>{"Grid Cut", "", "", "", "", "", "Heart Cut", "", "Poop Cut"}));
  EXPECT_TRUE(records[8].isVIP && records[8].defaultUnlock);
  EXPECT_EQ(records[6].icon, engine::Assets<engine::Sprite>::Fallback()) << "an unknown icon shape";
  for (const char* line : {"cut fixture: cutTypeProperties[1].cutType \"Wobbly\" is not one of its names",
                           "cut fixture: cutTypeProperties[2].name is empty",
                           "cut fixture: cutTypeProperties[3].name 'Grid Cut' is already the name of record 0",
                           "cut fixture: cutTypeProperties[4].isVIP is not true or false",
                           "cut fixture: cutTypeProperties[5].icon.colours \"pink\" is not a colour",
                           "cut fixture: cutTypeProperties[6].icon: no painter knows the shape 'blob'",
                           "cut fixture: cutTypeProperties[7] is not an object"})
    EXPECT_EQ(log.Count(line), 1) << line;
  // Seven damaged entries, seven errors: this rules out follow-up errors for a record that was
  // already refused.
  EXPECT_EQ(log.Errors(), 7);

  // Out of type order where record type - 1 is looked up; a texture nothing registered.
  log.Clear();
  // Position decides the expected type: record 1 must carry Fish, so Hand is refused there. Its
  // empty place still counts, which is why Pattern2 at index 2 is in order and is kept, with only
  // its texture replaced by the fallback.
  auto cones = CatalogueData::Parse<IceCreamConeProperties>(
      R"({"coneProperties": [{"name": "A", "coneType": "Pattern1"}, {"name": "B", "coneType": "Hand"},
                             {"name": "C", "coneType": "Pattern2", "dipNormalMap": "Textures/Nothing"}]})",
      "cone fixture");
  ASSERT_EQ(cones.size(), 3u);
  EXPECT_EQ(cones[1].name, "");
  EXPECT_EQ(cones[2].name, "C");
  EXPECT_EQ(cones[2].dipNormalMap, engine::Assets<engine::Texture2D>::Fallback());
  EXPECT_EQ(log.Count("cone fixture: coneProperties[1].coneType is Hand, out of type order: record 1 must carry Fish"),
            1);
  EXPECT_EQ(log.Count("cone fixture: coneProperties[2].dipNormalMap: no texture at 'Textures/Nothing'"), 1);
  EXPECT_EQ(log.Errors(), 2);
}

TEST_F(ShippedDataTest, UnreadableFilesGiveEmptyListsAndAnError) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The second column is a fragment to look for in the log. The number 1e400 is beyond the range
  // of a double, which ends near 1.8e308; for that case only the label is required, not a
  // particular wording.
  const Case cases[] = {
      {"{", "malformed JSON"},
      {R"({"liquidProperties": [{"name": "Milk", "dayToUnlock": 1e400}]})", "bad fixture"},
      {R"({"other": []})", "no list 'toppingProperties'"},
      {R"([1, 2])", "no list 'toppingProperties'"},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.text);
    engine::LogCapture log;
    EXPECT_TRUE(CatalogueData::Parse<ToppingProperties>(cs.text, "bad fixture").empty());
    EXPECT_GE(log.Count(cs.error), 1);
  }
  engine::LogCapture log;
  // A file that does not exist is handled like an unreadable one: an empty list and at least one
  // error.
  EXPECT_TRUE(CatalogueData::Load<ToppingProperties>("catalogues/nothing.json").empty());
  EXPECT_GE(log.Errors(), 1);
}

TEST_F(ShippedDataTest, TheLiquidRegistryIsMadeFromTheLiquids) {
  auto liquids = CatalogueData::Load<LiquidProperties>();
  liquids[3].name = "";  // a refused record keeps its place
  auto registry = LiquidUnlockManager::FromLiquids(liquids);
  ASSERT_EQ(registry.size(), liquids.size());
  // Both lists are walked with one index, because a liquid and its registry entry share their id.
  // Dropping the nameless record would shift the ones after it.
  for (size_t i = 0; i < liquids.size(); ++i) {
    SCOPED_TRACE(liquids[i].name);
    EXPECT_EQ(registry[i].name, liquids[i].name);
    EXPECT_EQ(registry[i].liquidType, liquids[i].liquidType);
    EXPECT_EQ(registry[i].isVIP, liquids[i].isVIP);
    EXPECT_EQ(registry[i].isRevenge, liquids[i].revengeType != RevengeType::None);
  }
}

// In the real scenes: a fresh install gets every catalogue's default unlocks on the first run;
// the kinds that unlock at every start write theirs again after a scene load, the others do not.
class ShippedSceneTest : public GameFixture {
 protected:
  // Collects the names the player has unlocked. If no catalogue of this kind is registered the
  // loop does not run and the set is empty.
  std::set<std::string> Unlocked(ItemType type) {
    std::set<std::string> out;
    Catalogue* c = CatalogueRegistry::Get(type);
    for (int id = 0; c && id < c->Count(); ++id)
      if (c->CheckItemUnlocked(id)) out.insert(c->RecordName(id));
    return out;
  }
  // Works from the marks in the records and not from the player's state, so it can serve as the
  // expectation for Unlocked.
  std::set<std::string> NonPremium(ItemType type) {
    std::set<std::string> out;
    Catalogue* c = CatalogueRegistry::Get(type);
    for (int id = 0; c && id < c->Count(); ++id)
      if (!c->RecordIsVIP(id) && !c->IsRevenge(id)) out.insert(c->RecordName(id));
    return out;
  }
};

TEST_F(ShippedSceneTest, AFreshInstallGetsEveryCataloguesDefaultUnlocks) {
  ASSERT_TRUE(BootToLevel());
  using Names = std::set<std::string>;
  // These four catalogues unlock only some of their items at first. The sets are compared whole,
  // so an item too many fails as well as a missing one.
  EXPECT_EQ(Unlocked(ItemType::Ingredient), (Names{"Jelly", "Watermelon", "Banana"}));
  EXPECT_EQ(Unlocked(ItemType::CutType), (Names{"Grid Cut", "Roll Cut"}));
  EXPECT_EQ(Unlocked(ItemType::IceCreamCone), (Names{"Classic Cone", "Fish Cone", "Striped Cone"}));
  EXPECT_EQ(Unlocked(ItemType::PopsicleMold), (Names{"Bar", "Twirl", "Foot"}));
  for (ItemType t :
       {ItemType::Liquid, ItemType::Topping, ItemType::IceCreamLiquid, ItemType::IceCreamFilling,
        ItemType::SnowConeSyrup, ItemType::PopsicleIngredient, ItemType::PopsicleSyrup, ItemType::PopsicleTopping,
        ItemType::WaffleIngredient, ItemType::WaffleMold, ItemType::WaffleSpread}) {
    SCOPED_TRACE(CatalogueRegistry::Get(t)->catalogueName());
    EXPECT_EQ(Unlocked(t), NonPremium(t));
    // Two empty sets would compare equal above, so this makes sure that something was unlocked at
    // all.
    EXPECT_FALSE(Unlocked(t).empty());
  }
  // Reads the stored values directly, which also pins down the form of the key: the catalogue's
  // prefix followed by the record name.
  EXPECT_EQ(engine::Prefs::GetInt("Popsicle Syrup_Milk"), 1);
  EXPECT_EQ(engine::Prefs::GetInt("Popsicle Syrup_Rainbow"), 0);
  // The scoop record stays out of the ingredient panel: locked, and left out while locked.
  Catalogue* ingredients = CatalogueRegistry::Get(ItemType::Ingredient);
  int scoop = static_cast<int>(IngredientType::Scoop) - 1;
  std::vector<int> order = ingredients->GetOrder();
  EXPECT_FALSE(ingredients->CheckItemUnlocked(scoop));
  // Being locked is not enough: its id must also be absent from the order that the panel lists.
  EXPECT_EQ(std::count(order.begin(), order.end(), scoop), 0);
}

TEST_F(ShippedSceneTest, EveryStartUnlocksAreWrittenAgainAfterALevelLoad) {
  ASSERT_TRUE(BootToLevel());
  // The scenes settle before any key is deleted, so that a start still under way does not write
  // one back too early.
  ASSERT_TRUE(SettleScenes());
  for (const char* key : {"Snow Cone Syrup_Milk", "Waffle Ingredient_Banana", "Waffle Mold_Heart",
                          "Waffle Spread_Honey", "Ingredient_Jelly", "Popsicle Syrup_Milk"}) {
    // Each key must be there before it is deleted; otherwise its absence at the end would prove
    // nothing about the scene load.
    ASSERT_EQ(engine::Prefs::GetInt(key), 1) << key;
    engine::Prefs::DeleteKey(key);
  }
  // The detour through the shop makes the level scene load anew, and with it come the starts that
  // the test is about.
  MainManager::SwitchScene("Shop");
  ASSERT_TRUE(StepUntil([] { return ActiveScene() == "Shop"; }));
  ASSERT_TRUE(SettleScenes());
  MainManager::SwitchScene("Level");
  ASSERT_TRUE(StepUntil([] { return ActiveScene() == "Level"; }));
  // The scene being active does not yet mean that its components have started, so two more frames
  // run before the keys are read.
  eng->RunFrames(2);
  for (const char* key :
       {"Snow Cone Syrup_Milk", "Waffle Ingredient_Banana", "Waffle Mold_Heart", "Waffle Spread_Honey"})
    EXPECT_EQ(engine::Prefs::GetInt(key), 1) << key << " is written at every start";
  // HasKey instead of GetInt, because the point is that nothing was written, not even a 0.
  for (const char* key : {"Ingredient_Jelly", "Popsicle Syrup_Milk"})
    EXPECT_FALSE(engine::Prefs::HasKey(key)) << key << " is written on the first run only";
}

}  // namespace
}  // namespace game::testing
