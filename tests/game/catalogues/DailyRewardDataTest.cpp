// The daily rewards' file: the shipped list passes its checks and holds what the game promises
// (rising coins, the daily-only ingredients, items ahead of the level track, a tool per group),
// each picture comes from what the entry grants, and damaged entries keep their places.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../core/GameFixture.h"
#include "content/catalogues/Catalogues.h"
#include "content/daily/DailyRewards.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/store/Json.h"
#include "game/catalogues/CatalogueData.h"
#include "game/catalogues/CatalogueRegistry.h"
#include "game/progression/DailyItem.h"
#include "game/progression/UpgradeManager.h"

namespace game::testing {
namespace {

using nlohmann::json;

class DailyRewardDataTest : public GameFixture {};

TEST_F(DailyRewardDataTest, TheShippedRewardsPassTheirChecksAndKeepTheirPromises) {
  engine::LogCapture log;
  std::vector<DailyItem> items = content::daily::LoadDailyItems();
  EXPECT_EQ(log.Errors(), 0);
  ASSERT_GE(items.size(), 12u);
  ASSERT_LE(items.size(), 16u);

  std::vector<int> coins;
  std::map<UpgradeItemType, int> tools;
  std::set<int> dailyIngredients;
  int ahead = 0;
  auto ingredients = CatalogueData::Load<IngredientProperties>();
  UpgradeCatalogue upgrades = UpgradeCatalogue::Load();
  for (const DailyItem& item : items) {
    SCOPED_TRACE(item.name);
    if (item.itemType == DailyItemType::Cash) {
      coins.push_back(item.value);
      continue;
    }
    // What the item pays once owned sits among the coin rewards around it.
    coins.push_back(item.coins);
    EXPECT_EQ(item.coinsSprite, content::daily::CoinsIcon(item.coins));
    if (std::optional<UpgradeItemType> tool = ToolOf(item.itemType)) {
      // The model last in its group's purchase order, so a reward takes the least from the roulette.
      const auto& group = upgrades.of(*tool);
      auto last = std::max_element(group.begin(), group.end(),
                                   [](const auto& a, const auto& b) { return a.orderToUnlock < b.orderToUnlock; });
      EXPECT_EQ(item.value, last->id);
      ++tools[*tool];
      continue;
    }
    if (item.itemType == DailyItemType::Ingredient && ingredients[item.value].dailyUnlock) {
      dailyIngredients.insert(item.value);
      continue;
    }
    ++ahead;  // an item the level track grants on a later day
  }
  ASSERT_FALSE(coins.empty());
  EXPECT_EQ(coins.front(), 100);
  EXPECT_EQ(coins.back(), 500);
  EXPECT_TRUE(std::is_sorted(coins.begin(), coins.end())) << "coins rise";
  EXPECT_EQ(tools, (std::map<UpgradeItemType, int>{
                       {UpgradeItemType::Spatula, 1}, {UpgradeItemType::Hand, 1}, {UpgradeItemType::Cup, 1}}));
  EXPECT_EQ(ahead, 2);
  // Every daily-only ingredient but the scoop levels' record, which no reward gives.
  std::set<int> dailyOnly;
  for (int i = 0; i < static_cast<int>(ingredients.size()); ++i)
    if (ingredients[i].dailyUnlock && ingredients[i].ingredientType != IngredientType::Scoop) dailyOnly.insert(i);
  EXPECT_EQ(dailyIngredients, dailyOnly);
}

// The entries' pictures are those of what they grant: the item's icon in its live catalogue, the
// coin stack of the amount, the tool model's icon.
TEST_F(DailyRewardDataTest, EachPictureComesFromTheGrant) {
  content::AddCatalogues();
  engine::Instantiate(engine::Prefabs::Load("LevelScene/UpgradeManager"));
  std::vector<DailyItem> items = content::daily::LoadDailyItems();
  for (const DailyItem& item : items) {
    SCOPED_TRACE(item.name);
    ASSERT_TRUE(item.itemSprite);
    EXPECT_NE(item.itemSprite, engine::Assets<engine::Sprite>::Fallback());
    if (item.itemType == DailyItemType::Cash) {
      EXPECT_EQ(item.itemSprite, content::daily::CoinsIcon(item.value));
    } else if (std::optional<UpgradeItemType> tool = ToolOf(item.itemType)) {
      EXPECT_EQ(item.itemSprite, (*UpgradeManager::Instance()->GetItemProperties(*tool))[item.value].Icon);
    } else {
      Catalogue* catalogue = CatalogueRegistry::ForDaily(item.itemType);
      ASSERT_TRUE(catalogue);
      EXPECT_EQ(item.itemSprite, catalogue->RecordIcon(item.value));
      EXPECT_EQ(item.name, catalogue->RecordName(item.value));
    }
  }
  // Bigger amounts, bigger stacks; the largest from 500 on.
  const std::pair<int, std::string> stacks[] = {{0, "Icons/Daily/Coins1"},   {100, "Icons/Daily/Coins1"},
                                                {150, "Icons/Daily/Coins2"}, {300, "Icons/Daily/Coins3"},
                                                {500, "Icons/Daily/Coins5"}, {INT_MAX, "Icons/Daily/Coins5"}};
  for (const auto& [amount, path] : stacks) EXPECT_EQ(content::daily::CoinsIcon(amount)->name, path) << amount;
}

// Every kind a reward can name reads its catalogue's file: record 1 of each is accepted with its
// icon and name.
TEST_F(DailyRewardDataTest, EveryKindOfRewardFindsItsRecords) {
  content::AddCatalogues();
  for (int t = 1; t < kDailyItemTypeCount; ++t) {
    auto type = static_cast<DailyItemType>(t);
    SCOPED_TRACE(DailyItemTypeName(type));
    if (ToolOf(type)) continue;
    json doc = {{"dailyItems", {{{"itemType", DailyItemTypeName(type)}, {"value", 1}}}}};
    engine::LogCapture log;
    std::vector<DailyItem> items = DailyRewards::FromJson(doc, "test.json", content::daily::Pictures());
    EXPECT_EQ(log.Errors(), 0);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].itemType, type);
    // A liquid is granted through its unlock registry and pictured as the liquid.
    Catalogue* catalogue =
        type == DailyItemType::Liquid ? CatalogueRegistry::Get(ItemType::Liquid) : CatalogueRegistry::ForDaily(type);
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(items[0].name, catalogue->RecordName(1));
    EXPECT_EQ(items[0].itemSprite, catalogue->RecordIcon(1));
  }
}

struct DamageCase {
  const char* name;
  const char* entry;  // the JSON of entry 1, between two good ones
  const char* field;  // the field its error line names
  bool refused;       // kept in place as coins of 0
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedEntry : public DailyRewardDataTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedEntry, IsLoggedWithItsPlaceAndKeepsIt) {
  const DamageCase& c = GetParam();
  std::string text = std::string(R"({"dailyItems": [{"itemType": "Cash", "value": 100}, )") + c.entry +
                     R"(, {"name": "Pizza", "itemType": "Ingredient", "value": 10}]})";
  auto doc = engine::ParseJson(text);
  ASSERT_TRUE(doc) << text;
  engine::LogCapture log;
  std::vector<DailyItem> items = DailyRewards::FromJson(*doc, "test.json", content::daily::Pictures());
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_EQ(log.Count(std::string("test.json: dailyItems[1]") + c.field), 1) << c.field;
  ASSERT_EQ(items.size(), 3u) << "every entry keeps its place";
  EXPECT_EQ(items[0].value, 100);
  EXPECT_EQ(items[2].itemType, DailyItemType::Ingredient);
  EXPECT_EQ(items[2].value, 10);
  if (c.refused) {
    EXPECT_EQ(log.Count("grants nothing"), 1);
    EXPECT_EQ(items[1].itemType, DailyItemType::Cash);
    EXPECT_EQ(items[1].value, 0);
    EXPECT_EQ(items[1].itemSprite, content::daily::CoinsIcon(0));
  } else {
    EXPECT_NE(items[1].itemType, DailyItemType::Cash);
    if (std::string(c.field) == ".coins") {
      EXPECT_EQ(items[1].coins, DailyRewards::kOwnedItemCoins);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    DailyRewards, DamagedEntry,
    ::testing::Values(DamageCase{"NotAnObject", "5", ":", true},
                      DamageCase{"NoType", R"({"value": 3})", ".itemType", true},
                      DamageCase{"UnknownType", R"({"itemType": "Waffle", "value": 3})", ".itemType", true},
                      DamageCase{"TypeAsNumber", R"({"itemType": 1, "value": 3})", ".itemType", true},
                      DamageCase{"NoValue", R"({"itemType": "Cash"})", ".value", true},
                      DamageCase{"NegativeCoins", R"({"itemType": "Cash", "value": -100})", ".value", true},
                      DamageCase{"NoCoins", R"({"itemType": "Cash", "value": 0})", ".value", true},
                      DamageCase{"TooManyCoins", R"({"itemType": "Cash", "value": 2000000})", ".value", true},
                      DamageCase{"FractionalId", R"({"itemType": "Topping", "value": 2.5})", ".value", true},
                      DamageCase{"IdAsText", R"({"itemType": "Topping", "value": "2"})", ".value", true},
                      DamageCase{"NoSuchIngredient", R"({"itemType": "Ingredient", "value": 99})", ".value", true},
                      DamageCase{"NoSuchHands", R"({"itemType": "HandUpgrade", "value": 6})", ".value", true},
                      DamageCase{"NoSuchCup", R"({"itemType": "CupUpgrade", "value": 5})", ".value", true},
                      DamageCase{"NameOfAnotherRecord", R"({"name": "Pizza", "itemType": "Ingredient", "value": 9})",
                                 ".name", false},
                      DamageCase{"NameNotAText", R"({"name": 7, "itemType": "CutType", "value": 6})", ".name", false},
                      DamageCase{"OwnedCoinsAsText", R"({"itemType": "CutType", "value": 6, "coins": "300"})",
                                 ".coins", false},
                      DamageCase{"NoOwnedCoins", R"({"itemType": "CutType", "value": 6, "coins": 0})", ".coins",
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardDataTest, AFileWithoutItsListGivesNoRewards) {
  const char* texts[] = {"[]", "{}", R"({"dailyItems": {}})", R"({"dailyItems": 3})"};
  for (const char* text : texts) {
    engine::LogCapture log;
    EXPECT_TRUE(DailyRewards::FromJson(*engine::ParseJson(text), "test.json", content::daily::Pictures()).empty())
        << text;
    EXPECT_EQ(log.Count("test.json: no list 'dailyItems'"), 1) << text;
  }
  engine::LogCapture log;
  EXPECT_TRUE(DailyRewards::Load(content::daily::Pictures(), "catalogues/no_such_file.json").empty());
  EXPECT_GE(log.Count("catalogues/no_such_file.json: missing or unreadable"), 1);
}

}  // namespace
}  // namespace game::testing
