// The item catalogues through one table over every kind, reached through the catalogue registry:
// the keys each kind persists, its default unlocks and when they are written, the carry-over of
// an older version's keys, IsNew, IsRV with the watched flags and their reset, the location
// names, the video impressions, and ids from data that index nothing.
#include <climits>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>

#include "game/catalogues/CatalogueData.h"
#include "tests/game/catalogues/CatalogueFixture.h"

namespace game::testing {
namespace {

// What IsNew and IsRV mean for each kind.
enum class New { UnlockedOrRevengeLevel, Unlocked, SeenOnly };
enum class Video { None, RecordOrVipVideo, RecordUnwatched };
enum class Impressions { None, RecordOrVipVideo, VipVideoOnly };

// What each kind persists and unlocks, as the game's saves have it.
struct Kind {
  const char* label;
  ItemType type;
  Maker make;
  std::string prefix;            // before the record name in its keys ("" for the cut shapes)
  std::string olderPrefix = "";  // the older version's; "" when nothing is carried over
  // Of the records V (VIP), P, D (default), R (revenge) and VD (VIP and default): those Init
  // unlocks, and whether the catalogue also runs it on its own first frame.
  std::set<std::string> defaults = {};
  bool everyStart = false;
  bool locks = true;
  bool watched = false;
  bool revenge = false;  // records can be revenge items
  New isNew = New::Unlocked;
  Video isRV = Video::None;
  Impressions impressions = Impressions::None;
  Keys olderExtra = {};    // further older keys this kind reads...
  Keys currentExtra = {};  // ...and what they become
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.label; }

const std::set<std::string> kFirstAndDefaults = {"V", "D", "VD"}, kAllButPremium = {"P", "D"};

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {.label = "Ingredient",
       .type = ItemType::Ingredient,
       .make = MakerOf(&IngredientManager::ingredientProperties),
       .prefix = "Ingredient_",
       .olderPrefix = "AIngredient_",
       .defaults = kFirstAndDefaults,
       .watched = true,
       .revenge = true,
       .isNew = New::UnlockedOrRevengeLevel,
       .isRV = Video::RecordOrVipVideo,
       .impressions = Impressions::RecordOrVipVideo},
      // The liquid catalogue's locks are the registry's; its own Init writes nothing.
      {.label = "Liquid",
       .type = ItemType::Liquid,
       .make = LiquidMaker(),
       .prefix = "Liquid_",
       .revenge = true,
       .isNew = New::UnlockedOrRevengeLevel,
       .impressions = Impressions::RecordOrVipVideo},
      {.label = "LiquidUnlock",
       .type = ItemType::LiquidUnlock,
       .make = MakerOf(&LiquidUnlockManager::liquidProperties),
       .prefix = "Liquid_",
       .olderPrefix = "ALiquid_",
       .defaults = kAllButPremium},
      // The cut type's key is its bare name; its older keys did have a prefix, so "A" + name
      // must stay untouched.
      {.label = "CutType",
       .type = ItemType::CutType,
       .make = MakerOf(&CuttingManager::cutTypeProperties),
       .prefix = "",
       .olderPrefix = "ACutType_",
       .defaults = kFirstAndDefaults,
       .revenge = true,
       .isNew = New::UnlockedOrRevengeLevel,
       .impressions = Impressions::RecordOrVipVideo,
       .olderExtra = {{"AC", 1}, {"AC_New", 1}}},
      // The cone level's seen flag of a topping had its own older key; its unlock key did not.
      {.label = "Topping",
       .type = ItemType::Topping,
       .make = MakerOf(&ToppingManager::toppingProperties),
       .prefix = "Topping_",
       .olderPrefix = "ATopping_",
       .defaults = kAllButPremium,
       .watched = true,
       .revenge = true,
       .isNew = New::UnlockedOrRevengeLevel,
       .isRV = Video::RecordUnwatched,
       .impressions = Impressions::RecordOrVipVideo,
       .olderExtra = {{"AIceCreamTopping_A_New", 1}, {"AIceCreamTopping_B", 1}},
       .currentExtra = {{"Ice Cream Topping_A_New", 1}}},
      {.label = "Scoop",
       .type = ItemType::Scoop,
       .make = MakerOf(&ScoopManager::scoopProperties),
       .prefix = "Scoop_",
       .locks = false,
       .isNew = New::SeenOnly},
      {.label = "IceCreamCone",
       .type = ItemType::IceCreamCone,
       .make = MakerOf(&IceCreamConeManager::coneProperties),
       .prefix = "Ice Cream Cone_",
       .olderPrefix = "AIce Cream Cone_",
       .defaults = kFirstAndDefaults,
       .impressions = Impressions::VipVideoOnly},
      {.label = "IceCreamLiquid",
       .type = ItemType::IceCreamLiquid,
       .make = MakerOf(&IceCreamLiquidManager::liquidProperties),
       .prefix = "Ice Cream Liquid_",
       .olderPrefix = "AIce Cream Liquid_",
       .defaults = kAllButPremium,
       .revenge = true,
       .impressions = Impressions::RecordOrVipVideo},
      {.label = "IceCreamFilling",
       .type = ItemType::IceCreamFilling,
       .make = MakerOf(&IceCreamFillingManager::fillingProperties),
       .prefix = "Ice Cream Filling_",
       .olderPrefix = "AIce Cream Filling_",
       .defaults = kAllButPremium,
       .watched = true,
       .revenge = true,
       .isRV = Video::RecordUnwatched,
       .impressions = Impressions::RecordOrVipVideo},
      {.label = "IceCreamDip",
       .type = ItemType::IceCreamDip,
       .make = MakerOf(&IceCreamDipManager::dipProperties),
       .prefix = "Ice Cream Dip_",
       .locks = false,
       .isNew = New::SeenOnly},
      {.label = "SnowConeSyrup",
       .type = ItemType::SnowConeSyrup,
       .make = MakerOf(&SnowConeSyrupManager::properties),
       .prefix = "Snow Cone Syrup_",
       .defaults = kAllButPremium,
       .everyStart = true,
       .watched = true,
       .revenge = true,
       .isRV = Video::RecordUnwatched},
      {.label = "PopsicleMold",
       .type = ItemType::PopsicleMold,
       .make = MakerOf(&PopsicleMoldManager::moldProperties),
       .prefix = "Mold_",
       .olderPrefix = "AMold_",
       .defaults = kFirstAndDefaults,
       .impressions = Impressions::VipVideoOnly},
      {.label = "PopsicleIngredient",
       .type = ItemType::PopsicleIngredient,
       .make = MakerOf(&PopsicleIngredientManager::ingredientProperties),
       .prefix = "Popsicle Ingredient_",
       .olderPrefix = "APopsicle Ingredient_",
       .defaults = kAllButPremium,
       .watched = true,
       .revenge = true,
       .isRV = Video::RecordUnwatched,
       .impressions = Impressions::RecordOrVipVideo},
      {.label = "PopsicleSyrup",
       .type = ItemType::PopsicleSyrup,
       .make = MakerOf(&PopsicleLiquidManager::liquidProperties),
       .prefix = "Popsicle Syrup_",
       .olderPrefix = "APopsicle Syrup_",
       .defaults = kAllButPremium,
       .watched = true,
       .revenge = true,
       .isRV = Video::RecordUnwatched,
       .impressions = Impressions::RecordOrVipVideo},
      {.label = "PopsicleTopping",
       .type = ItemType::PopsicleTopping,
       .make = MakerOf(&PopsicleToppingManager::toppingProperties),
       .prefix = "Popsicle Topping_",
       .olderPrefix = "APopsicle Topping_",
       .defaults = kAllButPremium,
       .watched = true,
       .revenge = true,
       .isRV = Video::RecordUnwatched,
       .impressions = Impressions::RecordOrVipVideo},
      // Waffle records carry no revenge mark: R is an ordinary record there.
      {.label = "WaffleIngredient",
       .type = ItemType::WaffleIngredient,
       .make = MakerOf(&WaffleIngredientManager::ingredientProperties),
       .prefix = "Waffle Ingredient_",
       .defaults = {"V", "P", "D", "R", "VD"},
       .everyStart = true},
      {.label = "WaffleMold",
       .type = ItemType::WaffleMold,
       .make = MakerOf(&WaffleMoldManager::moldProperties),
       .prefix = "Waffle Mold_",
       .defaults = {"P", "D", "R"},
       .everyStart = true},
      {.label = "WaffleSpread",
       .type = ItemType::WaffleSpread,
       .make = MakerOf(&WaffleSpreadManager::spreadProperties),
       .prefix = "Waffle Spread_",
       .defaults = {"V", "P", "D", "R", "VD"},
       .everyStart = true},
      {.label = "WaffleWhippedCream",
       .type = ItemType::WaffleWhippedCream,
       .make = MakerOf(&WaffleWhippedCreamManager::whippedCreamProperties),
       .prefix = "AWaffle Cream_",
       .locks = false,
       .isNew = New::SeenOnly},
  };
  return kinds;
}

const Kind& KindNamed(const std::string& label) {
  for (const Kind& k : Kinds())
    if (label == k.label) return k;
  throw std::logic_error("no kind " + label);
}

// The seen key: toppings keep one per level kind ("Waffle Topping_" for any kind but the
// regular and cone levels, and without a level manager).
std::string SeenKey(const Kind& k, const std::string& name, LevelType level) {
  if (k.type == ItemType::Topping)
    return (level == LevelType::Regular        ? "Topping_"
            : level == LevelType::IceCreamCone ? "Ice Cream Topping_"
                                               : "Waffle Topping_") +
           name + "_New";
  return k.prefix + name + "_New";
}

class CatalogueKindTest : public CatalogueFixture, public ::testing::WithParamInterface<Kind> {};

TEST_P(CatalogueKindTest, RegistersAsItsKindAndReadsAsAbsentOnceDestroyed) {
  const Kind& k = GetParam();
  Catalogue* c = k.make({{"A"}});
  EXPECT_EQ(CatalogueRegistry::Get(k.type), c);
  EXPECT_EQ(c->itemType(), k.type);
  engine::Destroy(dynamic_cast<engine::Component*>(c)->gameObject());
  eng->Step();
  EXPECT_EQ(CatalogueRegistry::Get(k.type), nullptr);
}

TEST_P(CatalogueKindTest, DefaultUnlocksByTheKindsRuleAtTheKindsMoment) {
  const Kind& k = GetParam();
  // VIP first: "record 0" beats VIP under one rule, never under the other.
  const std::vector<ItemDesc> records = {
      {"V", true}, {"P"}, {"D", false, true}, {"R", false, false, RevengeType::Poop}, {"VD", true, true}};
  Keys want;
  for (const std::string& name : k.defaults) want[k.prefix + name] = 1;

  Catalogue* c = k.make(records);
  eng->Step();
  EXPECT_EQ(StoreKeys(), k.everyStart ? want : Keys{}) << "on the catalogue's first frame";

  engine::Prefs::DeleteAll();
  c->Init();
  EXPECT_EQ(StoreKeys(), want);
  for (int id = 0; id < 5; ++id)
    EXPECT_EQ(c->CheckItemUnlocked(id), !k.locks || k.defaults.count(records[id].name)) << records[id].name;
}

TEST_P(CatalogueKindTest, OlderKeysOverrideTheFirstRunUnlocksAndNothingElseIsCopied) {
  const Kind& k = GetParam();
  if (k.olderPrefix.empty()) {
    // Nothing carries over: older-looking keys stay where they are.
    Catalogue* c = k.make({{"A"}});
    Write({{"A" + k.prefix + "A", 1}, {"A" + k.prefix + "A_New", 1}});
    Keys before = StoreKeys();
    c->SetData();
    EXPECT_EQ(StoreKeys(), before);
    return;
  }
  const std::string& o = k.olderPrefix;
  // A is unlocked by Init under both rules; B, C and D are VIP and stay locked by it.
  Catalogue* c = k.make({{"A"}, {"B", true}, {"C", true}, {"D", true}});
  Keys stored = {{o + "A", 0},
                 {o + "A_New", 1},
                 {o + "B", 1},
                 {o + "BRVWatched", 1},
                 {o + "C_New", 1},
                 {k.prefix + "D", 1},
                 {k.prefix + "D_New", 1},
                 {k.prefix + "DRVWatched", 1}};
  stored.insert(k.olderExtra.begin(), k.olderExtra.end());
  Write(stored);

  c->Init();
  c->SetData();

  Keys want = stored;
  want.insert({{k.prefix + "A", 0}, {k.prefix + "A_New", 1}, {k.prefix + "B", 1}, {k.prefix + "C_New", 1}});
  want.insert(k.currentExtra.begin(), k.currentExtra.end());
  EXPECT_EQ(StoreKeys(), want) << "watched flags are never carried over; D had no older keys";
  EXPECT_FALSE(c->CheckItemUnlocked(0)) << "the older 0 wins over the first-run unlock";
  EXPECT_TRUE(c->CheckItemUnlocked(1));
  EXPECT_FALSE(c->CheckItemUnlocked(2));
}

TEST_P(CatalogueKindTest, IdsThatIndexNoRecordAreIgnoredAndReported) {
  const Kind& k = GetParam();
  Catalogue* c = k.make({{"A", false, false, RevengeType::Poop, false, false, 1}});
  engine::LogCapture log;
  for (int id : {-1, 1, INT_MAX, INT_MIN}) {
    c->SetItemUnlock(id, 1);
    c->Select(id);
    EXPECT_FALSE(c->CheckItemUnlocked(id)) << id;
    EXPECT_FALSE(c->IsNew(id)) << id;
    EXPECT_FALSE(c->IsRevenge(id)) << id;
    EXPECT_FALSE(c->IsRV(id)) << id;
    EXPECT_EQ(c->GetLocation(id), "") << id;
  }
  EXPECT_EQ(StoreKeys(), Keys{});
  // Each unlock and each pick of a bad id; liquids are picked through the liquid catalogue.
  EXPECT_EQ(log.Count("no item"), (k.locks ? 4 : 0) + (k.type == ItemType::LiquidUnlock ? 0 : 4));

  // Record type - 1, or by type for the cut shapes: type 0 and types past the list give none.
  for (int type : {0, 2, -1, INT_MAX, INT_MIN}) EXPECT_EQ(c->GetIcon(type), nullptr) << type;
  EXPECT_EQ(c->GetIcon(1), c->Offers(CatalogueOp::GoalIcon) ? c->RecordIcon(0) : nullptr);

  Catalogue* empty = k.make({});
  empty->Init();
  empty->SetData();
  empty->RVImpression();
  EXPECT_EQ(empty->GetOrder(), std::vector<int>{});
  EXPECT_EQ(StoreKeys(), Keys{});
}

// A record refused at load keeps its place without a name: it has no keys at all.
TEST_P(CatalogueKindTest, ARecordWithoutANameHasNoKeys) {
  const Kind& k = GetParam();
  Catalogue* c = k.make({{""}, {"B"}});
  c->Init();
  c->UnlockAll();
  c->SetItemUnlock(0, 1);
  c->ResetRVWatched();
  c->Select(0);
  for (const auto& [key, value] : StoreKeys()) EXPECT_NE(key.find('B'), std::string::npos) << key;
  EXPECT_EQ(c->CheckItemUnlocked(0), !k.locks);
  EXPECT_FALSE(c->IsNew(0));
  EXPECT_EQ(c->GetOrder(), c->Offers(CatalogueOp::Order) ? std::vector<int>{1} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Kinds, CatalogueKindTest, ::testing::ValuesIn(Kinds()),
                         [](const ::testing::TestParamInfo<Kind>& p) { return std::string(p.param.label); });

using CatalogueTest = CatalogueFixture;

// Granting a revenge ingredient marks it as seen, whatever the unlock value; the other
// catalogues write the unlock key only.
TEST_F(CatalogueTest, OnlyTheIngredientCatalogueMarksAGrantedRevengeItemAsSeen) {
  for (const Kind& k : Kinds()) {
    if (!k.locks || !k.revenge) continue;
    SCOPED_TRACE(k.label);
    Reset();
    Catalogue* c = k.make({{"P"}, {"R", false, false, RevengeType::Poop}});
    c->SetItemUnlock(1, 0);
    c->SetItemUnlock(0, 1);
    Keys want = {{k.prefix + "R", 0}, {k.prefix + "P", 1}};
    if (k.type == ItemType::Ingredient) want[k.prefix + "R_New"] = 1;
    EXPECT_EQ(StoreKeys(), want);
  }
}

// IsNew: never chosen, and, by kind, unlocked or a revenge item on a revenge level; unlocked;
// or nothing more (no locks).
TEST_F(CatalogueTest, IsNewOfEveryKind) {
  enum class At { NoLevelManager, Normal, Revenge, VipLevel };
  struct Case {
    At at;
    bool revenge, unlocked, seen;
    bool wantOrRevenge, wantUnlocked, wantSeenOnly;
  };
  const Case cases[] = {
      {At::Normal, false, true, false, true, true, true},
      {At::Normal, false, true, true, false, false, false},
      {At::Normal, false, false, false, false, false, true},
      {At::Revenge, false, false, false, false, false, true},
      {At::Normal, true, false, false, false, false, true},
      {At::NoLevelManager, true, false, false, false, false, true},
      // A VIP level is never a revenge level, even when the day's record says revenge.
      {At::VipLevel, true, false, false, false, false, true},
      {At::Revenge, true, false, false, true, false, true},
      {At::Revenge, true, false, true, false, false, false},
      {At::Revenge, true, true, false, true, true, true},
      {At::NoLevelManager, false, true, false, true, true, true},
  };
  for (const Kind& k : Kinds()) {
    for (const Case& cs : cases) {
      if (cs.revenge && !k.revenge) continue;
      SCOPED_TRACE(std::string(k.label) + " case " + std::to_string(&cs - cases));
      Reset();
      PlayLevel(
          {.levelManager = cs.at != At::NoLevelManager, .vip = cs.at == At::VipLevel, .revenge = cs.at != At::Normal});
      Catalogue* c = k.make({{"Filler"}, {"X", false, false, cs.revenge ? RevengeType::Poop : RevengeType::None}});
      // Written directly: granting a revenge ingredient would mark it as seen.
      if (cs.unlocked) engine::Prefs::SetInt(k.prefix + "X", 1);
      if (cs.seen)
        engine::Prefs::SetInt(SeenKey(k, "X", cs.at == At::NoLevelManager ? LevelType::None : LevelType::Regular), 1);
      bool want = k.isNew == New::UnlockedOrRevengeLevel ? cs.wantOrRevenge
                  : k.isNew == New::Unlocked             ? cs.wantUnlocked
                                                         : cs.wantSeenOnly;
      EXPECT_EQ(c->IsNew(1), want);
    }
  }
}

// IsRV: the record's own video or a VIP video (ingredients), the record's video until watched
// (toppings and the kinds with watched keys), nothing elsewhere.
TEST_F(CatalogueTest, IsRVOfEveryKind) {
  struct Case {
    bool recordRV, watched, vipRecord, vipLevel, rvSwitch;
    bool wantRecordOrVip, wantUnwatched;
  };
  const Case cases[] = {
      {true, false, false, false, false, true, true},  {true, true, false, false, false, true, false},
      {false, false, true, true, true, true, false},   {false, false, true, true, false, false, false},
      {false, false, true, false, true, false, false}, {false, false, false, true, true, false, false},
      {true, true, true, true, true, true, false},
  };
  for (const Kind& k : Kinds()) {
    for (const Case& cs : cases) {
      SCOPED_TRACE(std::string(k.label) + " case " + std::to_string(&cs - cases));
      Reset();
      PlayLevel({.vip = cs.vipLevel, .rvIngredientsVip = cs.rvSwitch});
      Catalogue* c = k.make({{"X", cs.vipRecord, false, RevengeType::None, cs.recordRV}});
      if (cs.watched) engine::Prefs::SetInt(k.prefix + "XRVWatched", 1);
      bool want = k.isRV == Video::RecordOrVipVideo  ? cs.wantRecordOrVip
                  : k.isRV == Video::RecordUnwatched ? cs.wantUnwatched
                                                     : false;
      EXPECT_EQ(c->IsRV(0), want);
      EXPECT_EQ(c->IsRVWatched(0), k.watched && cs.watched);
    }
  }
}

// The panels clear the watched flags at every opening: the ingredient catalogue only those of
// locked revenge items paid with a video, the others every record's; kinds without the flag
// write nothing.
TEST_F(CatalogueTest, ResetRVWatchedOfEveryKind) {
  const std::vector<ItemDesc> records = {{"LockedRevengeRV", false, false, RevengeType::Poop, true},
                                         {"UnlockedRevengeRV", false, false, RevengeType::Poop, true},
                                         {"PlainRV", false, false, RevengeType::None, true},
                                         {"Plain"}};
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.label);
    Reset();
    Catalogue* c = k.make(records);
    Keys stored;
    for (const ItemDesc& r : records) stored[k.prefix + r.name + "RVWatched"] = 1;
    stored[k.prefix + "UnlockedRevengeRV"] = 1;
    Write(stored);
    c->ResetRVWatched();
    Keys want = stored;
    if (k.type == ItemType::Ingredient) {
      want[k.prefix + "LockedRevengeRVRVWatched"] = 0;
    } else if (k.watched) {
      for (const ItemDesc& r : records) want[k.prefix + r.name + "RVWatched"] = 0;
    }
    EXPECT_EQ(StoreKeys(), want);
  }
}

// The rewarded-video placement and analytics location of an item, by its type and, for
// toppings, by the kind of level in play.
TEST_F(CatalogueTest, LocationNamesByKindTypeAndLevelKind) {
  struct Case {
    const char* kind;
    int type;
    LevelType level;
    const char* want;
  };
  const LevelType R = LevelType::Regular, C = LevelType::IceCreamCone, S = LevelType::SnowCone, W = LevelType::Waffle,
                  P = LevelType::Popsicle, N = LevelType::None;
  const Case cases[] = {
      {"Ingredient", 7, R, "vip_ingredient_hotdog"},
      {"Ingredient", 8, R, "vip_ingredient_cake"},
      {"Ingredient", 9, R, "revenge_ingredient_poop"},
      {"Ingredient", 14, R, "revenge_ingredient_hotpepper"},
      {"Ingredient", 1, R, ""},
      {"Ingredient", 13, R, ""},
      {"Liquid", 10, R, "vip_syrup_rainbow"},
      {"Liquid", 11, R, "vip_syrup_abstract1"},
      {"Liquid", 12, R, "vip_syrup_abstract2"},
      {"Liquid", 13, R, ""},
      {"CutType", 4, R, "vip_cut_poop"},
      {"CutType", 5, R, "vip_cut_flower"},
      {"CutType", 3, R, ""},
      {"Topping", 10, R, "vip_topping_petals"},
      {"Topping", 11, R, "vip_topping_pretzel"},
      {"Topping", 12, R, "revenge_topping_cockroach"},
      {"Topping", 13, R, "revenge_topping_nail"},
      {"Topping", 14, R, ""},
      {"Topping", 15, R, "revenge_topping_worm"},
      {"Topping", 16, R, "revenge_topping_hotpepper"},
      {"Topping", 0, R, ""},
      {"Topping", 10, C, "vip_cone_topping_petals"},
      {"Topping", 11, C, "vip_cone_topping_pretzel"},
      {"Topping", 12, C, "revenge_cone_topping_cockroach"},
      {"Topping", 13, C, "revenge_cone_topping_nail"},
      {"Topping", 14, C, ""},
      {"Topping", 15, C, "revenge_cone_topping_worm"},
      {"Topping", 16, C, "revenge_cone_topping_hotpepper"},
      {"Topping", 10, S, "vip_snowcone_topping_petals"},
      {"Topping", 11, S, "vip_snowcone_topping_pretzel"},
      {"Topping", 12, S, ""},
      {"Topping", 10, W, "vip_waffle_topping_petals"},
      {"Topping", 11, W, "vip_waffle_topping_pretzel"},
      {"Topping", 15, W, ""},
      {"Topping", 10, P, ""},
      {"Topping", 12, P, ""},
      {"Topping", 10, N, ""},
      {"IceCreamCone", 8, C, "vip_cone_banana"},
      {"IceCreamCone", 9, C, "vip_cone_eiffeltower"},
      {"IceCreamCone", 1, C, ""},
      {"IceCreamLiquid", 6, C, "vip_cone_syrup_rainbow"},
      {"IceCreamLiquid", 7, C, "vip_cone_syrup_abstract1"},
      {"IceCreamLiquid", 8, C, "vip_cone_syrup_abstract2"},
      {"IceCreamLiquid", 9, C, ""},
      {"IceCreamFilling", 9, C, "vip_cone_cream_rainbow"},
      {"IceCreamFilling", 10, C, "vip_cone_cream_multicolour"},
      {"IceCreamFilling", 11, C, "revenge_cone_cream_poop"},
      {"IceCreamFilling", 12, C, "revenge_cone_cream_fire"},
      {"IceCreamFilling", 1, C, ""},
      {"SnowConeSyrup", 1, S, ""},
      {"SnowConeSyrup", 9, S, ""},
      {"PopsicleMold", 9, P, "vip_popsicle_mold_butterfly"},
      {"PopsicleMold", 10, P, "vip_popsicle_mold_flower"},
      {"PopsicleMold", 1, P, ""},
      {"PopsicleIngredient", 7, P, "vip_popsicle_ingredient_pumpkincandy"},
      {"PopsicleIngredient", 8, P, "vip_popsicle_ingredient_rainbowcandy"},
      {"PopsicleIngredient", 11, P, ""},
      {"PopsicleSyrup", 10, P, "vip_popsicle_syrup_rainbow"},
      {"PopsicleSyrup", 11, P, "vip_popsicle_syrup_abstract1"},
      {"PopsicleSyrup", 12, P, "vip_popsicle_syrup_abstract2"},
      {"PopsicleSyrup", 13, P, "revenge_popsicle_syrup_disgusting"},
      {"PopsicleSyrup", 14, P, "revenge_popsicle_syrup_hotsauce"},
      {"PopsicleSyrup", 1, P, ""},
      {"PopsicleTopping", 7, P, "vip_popsicle_topping_petals"},
      {"PopsicleTopping", 8, P, "vip_popsicle_topping_pretzel"},
      {"PopsicleTopping", 9, P, "revenge_popsicle_topping_cockroach"},
      {"PopsicleTopping", 10, P, "revenge_popsicle_topping_nail"},
      {"PopsicleTopping", 11, P, ""},
      {"PopsicleTopping", 12, P, "revenge_popsicle_topping_worm"},
      {"PopsicleTopping", 13, P, "revenge_popsicle_topping_hotpepper"},
      {"WaffleIngredient", 7, W, ""},
      {"WaffleMold", 4, W, ""},
      {"WaffleSpread", 1, W, ""},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(std::string(cs.kind) + " type " + std::to_string(cs.type) + " on level kind " +
                 std::to_string(static_cast<int>(cs.level)));
    Reset();
    PlayLevel({.levelManager = cs.level != N, .kind = cs.level});
    Catalogue* c = KindNamed(cs.kind).make({{"X", false, false, RevengeType::None, false, false, cs.type}});
    EXPECT_EQ(c->GetLocation(0), cs.want);
  }
}

// The impressions of the offers a panel shows, with "RvIngredientsVIP" 1: an item's own video
// everywhere, a VIP item's video on a VIP level; the cones and molds report only the latter.
// The level number is the completed-level count, one less on a VIP level.
TEST_F(CatalogueTest, ImpressionsOfEveryKindOnVipAndOrdinaryLevels) {
  struct Row {
    const char* kind;
    int vipType;  // a type with a "vip_" location
    int rvType;   // a type with a "revenge_" location, or -1
  };
  const Row rows[] = {{"Ingredient", 7, 9},       {"Liquid", 10, -1},        {"CutType", 4, -1},
                      {"Topping", 10, 12},        {"IceCreamCone", 8, -1},   {"IceCreamLiquid", 6, -1},
                      {"IceCreamFilling", 9, 11}, {"PopsicleMold", 9, -1},   {"PopsicleIngredient", 7, -1},
                      {"PopsicleSyrup", 10, 13},  {"PopsicleTopping", 7, 9}, {"SnowConeSyrup", 1, -1},
                      {"WaffleMold", 1, -1}};
  for (const Row& row : rows) {
    const Kind& k = KindNamed(row.kind);
    for (bool vipLevel : {false, true}) {
      SCOPED_TRACE(std::string(row.kind) + (vipLevel ? " on a VIP level" : " on an ordinary level"));
      Reset();
      PlayLevel({.vip = vipLevel, .levelCount = 5, .rvIngredientsVip = true});
      std::vector<ItemDesc> records = {{"Vip", true, false, RevengeType::None, false, false, row.vipType},
                                       {"Unplaced", true, false, RevengeType::None, true, false, 1}};
      if (row.rvType >= 0) records.push_back({"Video", false, false, RevengeType::Poop, true, false, row.rvType});
      Catalogue* c = k.make(records);
      c->RVImpression();
      std::vector<std::string> want;
      if (k.impressions != Impressions::None) {
        if (vipLevel) want.push_back(c->GetLocation(0));
        if (row.rvType >= 0 && k.impressions == Impressions::RecordOrVipVideo) want.push_back(c->GetLocation(2));
      }
      std::vector<std::string> got;
      for (const auto& e : Events("rvImpression")) {
        got.push_back(e["location"]);
        EXPECT_EQ(e["lastMissionID"], vipLevel ? 5 : 6);
      }
      EXPECT_EQ(got, want);
    }
  }
}

TEST_F(CatalogueTest, TracksAndDailyRewardsReachTheCataloguesTheyName) {
  for (const Kind& k : Kinds()) k.make({{"A"}});
  struct Grant {
    UnlockType type;
    std::optional<ItemType> want;
  };
  const Grant grants[] = {{UnlockType::Ingredient, ItemType::Ingredient},
                          {UnlockType::Liquid, ItemType::LiquidUnlock},
                          {UnlockType::CutType, ItemType::CutType},
                          {UnlockType::ToppingsGameplay, std::nullopt},
                          {UnlockType::Upgrades, std::nullopt},
                          {UnlockType::PopsicleGameplay, std::nullopt},
                          {UnlockType::PopsicleMold, ItemType::PopsicleMold},
                          {UnlockType::IceCreamGameplay, std::nullopt},
                          {UnlockType::IceCreamConeType, ItemType::IceCreamCone},
                          {UnlockType::IceCreamDip, std::nullopt},
                          {UnlockType::PopsicleIngredient, ItemType::PopsicleIngredient},
                          {UnlockType::Topping, ItemType::Topping},
                          {UnlockType::PopsicleTopping, ItemType::PopsicleTopping},
                          {UnlockType::PopsicleSyrup, ItemType::PopsicleSyrup},
                          {UnlockType::IceCreamSyrup, ItemType::IceCreamLiquid},
                          {UnlockType::IceCreamFilling, ItemType::IceCreamFilling},
                          {UnlockType::SnowConeGameplay, std::nullopt},
                          {UnlockType::WaffleGameplay, std::nullopt},
                          {static_cast<UnlockType>(18), std::nullopt},
                          {static_cast<UnlockType>(-1), std::nullopt}};
  for (const Grant& g : grants) {
    SCOPED_TRACE("unlock type " + std::to_string(static_cast<int>(g.type)));
    Catalogue* c = CatalogueRegistry::ForGrant(g.type);
    ASSERT_EQ(c != nullptr, g.want.has_value());
    if (c) {
      EXPECT_EQ(c->itemType(), *g.want);
    }
  }
  struct Daily {
    DailyItemType type;
    std::optional<ItemType> want;
  };
  const Daily dailies[] = {{DailyItemType::Cash, std::nullopt},
                           {DailyItemType::Ingredient, ItemType::Ingredient},
                           {DailyItemType::Liquid, ItemType::LiquidUnlock},
                           {DailyItemType::CutType, ItemType::CutType},
                           {DailyItemType::PopsicleMold, ItemType::PopsicleMold},
                           {DailyItemType::PopsicleIngredient, ItemType::PopsicleIngredient},
                           {DailyItemType::PopsicleSyrup, ItemType::PopsicleSyrup},
                           {DailyItemType::IceCreamConeType, ItemType::IceCreamCone},
                           {DailyItemType::IceCreamSyrup, ItemType::IceCreamLiquid},
                           {DailyItemType::IceCreamFilling, ItemType::IceCreamFilling},
                           {DailyItemType::Topping, ItemType::Topping},
                           {DailyItemType::PopsicleTopping, ItemType::PopsicleTopping},
                           {DailyItemType::HandUpgrade, std::nullopt},
                           {DailyItemType::SpatulaUpgrade, std::nullopt},
                           {DailyItemType::CupUpgrade, std::nullopt}};
  for (const Daily& d : dailies) {
    SCOPED_TRACE("daily item type " + std::to_string(static_cast<int>(d.type)));
    Catalogue* c = CatalogueRegistry::ForDaily(d.type);
    ASSERT_EQ(c != nullptr, d.want.has_value());
    if (c) {
      EXPECT_EQ(c->itemType(), *d.want);
    }
  }
}

TEST_F(CatalogueTest, ARevengeIngredientGrantedOnARevengeLevelIsNotNew) {
  PlayLevel({.revenge = true});
  Catalogue* c = KindNamed("Ingredient").make({{"Jelly"}, {"Poop", false, false, RevengeType::Poop}});
  EXPECT_TRUE(c->IsNew(1)) << "offered on the revenge level before any grant";
  c->SetItemUnlock(1, 1);
  EXPECT_TRUE(c->CheckItemUnlocked(1));
  EXPECT_FALSE(c->IsNew(1));
}

// A liquid's lock is its registry entry: a locked one is never new on a normal level.
TEST_F(CatalogueTest, ALiquidLockedInItsRegistryIsNeverNew) {
  PlayLevel({});
  Catalogue* c = KindNamed("Liquid").make({{"Milk"}});
  EXPECT_FALSE(c->IsNew(0));
  CatalogueRegistry::Get(ItemType::LiquidUnlock)->SetItemUnlock(0, 1);
  EXPECT_TRUE(c->CheckItemUnlocked(0));
  EXPECT_TRUE(c->IsNew(0));
  EXPECT_EQ(ItemKeys(), (Keys{{"Liquid_Milk", 1}}));
}

// An older key that holds no number (another client wrote it, or the store is damaged) must not
// lock the item the first run just unlocked, and must be reported.
TEST_F(CatalogueTest, AnOlderKeyThatHoldsNoNumberKeepsTheFirstRunUnlock) {
  Catalogue* c = KindNamed("Ingredient").make({{"A"}});
  engine::Prefs::SetString("AIngredient_A", "1");
  engine::LogCapture log;
  c->Init();
  c->SetData();
  EXPECT_TRUE(c->CheckItemUnlocked(0));
  EXPECT_EQ(log.Count("AIngredient_A"), 1);
}

// Cut shapes find their icon by type, not by position; a type no record carries has none.
TEST_F(CatalogueTest, CutTypeIconsAreFoundByType) {
  CuttingManager* cm = engine::GameObject::Create("Cutting")->AddComponent<CuttingManager>();
  Icon star = std::make_shared<engine::Sprite>(), grid = std::make_shared<engine::Sprite>();
  cm->cutTypeProperties = {{"Star", CutType::Star, star}, {"Grid", CutType::Grid, grid}};
  EXPECT_EQ(cm->GetIcon(static_cast<int>(CutType::Grid)), grid);
  EXPECT_EQ(cm->GetIcon(static_cast<int>(CutType::Star)), star);
  EXPECT_EQ(cm->GetIcon(static_cast<int>(CutType::Heart)), nullptr);
  EXPECT_EQ(cm->GetIcon(-1), nullptr);
}

}  // namespace
}  // namespace game::testing
