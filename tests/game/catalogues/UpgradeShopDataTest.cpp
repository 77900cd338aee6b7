// The tool-skin and shop tables: the shipped files pass their checks and their models match
// them one to one; malformed tables are reported by file, place and field, and keep what they
// can.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "UpgradeTestFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "game/core/HandController.h"
#include "game/progression/UpgradeItem.h"
#include "game/progression/UpgradeManager.h"
#include "game/shop/ShopData.h"
#include "game/shop/ShopUpgrade.h"

namespace game::testing {
namespace {

using nlohmann::json;
using T = UpgradeItemType;

// The shared fixture under a name of its own, because gtest names a suite after its class. The two
// parameterised suites further down derive from it too, so every test here starts from the same
// set-up.
class DataTest : public UpgradeFixture {};

TEST_F(DataTest, ShippedUpgradesPassTheirChecks) {
  engine::LogCapture log;
  UpgradeCatalogue catalogue = UpgradeCatalogue::Load();
  EXPECT_EQ(log.Errors(), 0);
  // The group sizes are pinned here, so adding or removing a shipped model means changing this
  // table together with the data.
  const std::pair<T, size_t> sizes[] = {{T::Spatula, 5}, {T::Hand, 6}, {T::Cup, 5}};
  // One set serves all three groups: a name shared by a spatula and a cup fails just like one used
  // twice within a group.
  std::set<std::string> names;
  for (auto [type, size] : sizes) {
    const auto& group = catalogue.of(type);
    // A wrong size ends the test here, since dereferencing orders.begin() below needs at least one
    // entry.
    ASSERT_EQ(group.size(), size) << UpgradeItemTypeName(type);
    std::set<int> orders;
    for (size_t i = 0; i < group.size(); ++i) {
      EXPECT_EQ(group[i].id, static_cast<int>(i));
      EXPECT_TRUE(names.insert(group[i].name).second) << group[i].name;
      // Model 0 is left out because it takes no part in the purchase order.
      if (i > 0) orders.insert(group[i].orderToUnlock);
    }
    // Models 1..n-1 come in a purchase order of their own, 1..n-1.
    EXPECT_EQ(orders.size(), size - 1);
    // With size - 1 distinct whole numbers, a smallest of 1 and a largest of size - 1 leave no
    // room for a gap. The five spatulas must therefore use 1, 2, 3 and 4, in whatever sequence.
    EXPECT_EQ(*orders.begin(), 1);
    EXPECT_EQ(*orders.rbegin(), static_cast<int>(size) - 1);
  }
  EXPECT_EQ(catalogue.of(T::Hand).front().look, "bare");
}

TEST_F(DataTest, EveryHolderHasAModelPerRecordAndOnlyTheEquippedOneShows) {
  UpgradeCatalogue catalogue = UpgradeCatalogue::Load();
  // The equipped indices are stored before the prefabs are instantiated. The three values differ,
  // so a holder that read another type's key would show the wrong model; 4 and 5 are also the last
  // indices of their groups.
  engine::Prefs::SetInt("Spatula", 4);
  engine::Prefs::SetInt("Cup", 2);
  engine::Prefs::SetInt("Hand", 5);
  // The hand models have no holder prefab of their own here; their parent is reached through the
  // HandController of the level's hands.
  engine::GameObject* hands = engine::Instantiate(engine::Prefabs::Load("LevelScene/Hands"));
  const std::tuple<T, engine::Transform*, int> holders[] = {
      {T::Spatula, engine::Instantiate(engine::Prefabs::Load("Upgrades/SpatulaHolder"))->transform(), 4},
      {T::Cup, engine::Instantiate(engine::Prefabs::Load("Upgrades/CupHolder"))->transform(), 2},
      {T::Hand, hands->GetComponent<HandController>()->HandsParent.get(), 5}};
  // Capture starts once the prefabs exist, so only errors logged from here on count, and the
  // holders are examined after one frame.
  engine::LogCapture log;
  eng->Step();
  EXPECT_EQ(log.Errors(), 0) << "every look is known";
  for (auto [type, holder, equipped] : holders) {
    auto* item = holder->gameObject()->GetComponent<UpgradeItem>();
    ASSERT_TRUE(item) << UpgradeItemTypeName(type);
    EXPECT_EQ(item->itemType, type);
    ASSERT_EQ(holder->childCount(), static_cast<int>(catalogue.of(type).size())) << UpgradeItemTypeName(type);
    for (int i = 0; i < holder->childCount(); ++i)
      EXPECT_EQ(holder->GetChild(i)->gameObject()->activeSelf(), i == equipped) << UpgradeItemTypeName(type) << i;
  }
}

TEST_F(DataTest, TheLevelScenesManagerHasTheShippedRecordsWithIcons) {
  engine::GameObject* go = engine::Instantiate(engine::Prefabs::Load("LevelScene/UpgradeManager"));
  auto* manager = go->GetComponent<UpgradeManager>();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->spatulas.size(), 5u);
  EXPECT_EQ(manager->hands.size(), 6u);
  EXPECT_EQ(manager->cups.size(), 5u);
  // An icon must be set and have a texture as well; the && keeps the texture from being read
  // through an unset icon.
  for (auto* group : {&manager->spatulas, &manager->hands, &manager->cups})
    for (const auto& record : *group) EXPECT_TRUE(record.Icon && record.Icon->texture) << record.name;
}

// One malformed table with the message it must cause and the state in which its first spatula must
// survive.
struct BadUpgrades {
  const char* name;
  const char* doc;
  const char* error;      // part of the one logged line
  std::string firstName;  // the first spatula's name as read
  // Stays 0 in each case, even where the document says 3, because the expected id is the record's
  // index and not the number that was read.
  int firstId = 0;
};

// gtest finds this by argument-dependent lookup when it prints a parameter; without it the struct
// would appear as raw bytes.
void PrintTo(const BadUpgrades& c, std::ostream* os) { *os << c.name; }

class MalformedUpgrades : public DataTest, public ::testing::WithParamInterface<BadUpgrades> {};

TEST_P(MalformedUpgrades, AreReportedWhereTheyAreAndKeepTheirPlace) {
  const BadUpgrades& c = GetParam();
  engine::LogCapture log;
  // Each document is valid JSON, so parse does not throw and only the reading of the fields is
  // under test. The second argument is the file name that the messages begin with.
  UpgradeCatalogue catalogue = UpgradeCatalogue::FromJson(json::parse(c.doc), "upgrades.json");
  EXPECT_EQ(log.Count(c.error), 1) << (log.lines().empty() ? "" : log.lines().front().text);
  ASSERT_FALSE(catalogue.of(T::Spatula).empty());
  EXPECT_EQ(catalogue.of(T::Spatula)[0].name, c.firstName);
  EXPECT_EQ(catalogue.of(T::Spatula)[0].id, c.firstId);
  // The faulty record is repaired or replaced but not dropped. Dropping it would move "B" to index
  // 0, where its id of 1 would no longer match its place.
  EXPECT_EQ(catalogue.of(T::Spatula).size(), 2u);
}

// Puts the given record in front of a good record "B" by joining adjacent string literals, so the
// argument must itself be a literal. The commas inside a raw string do not split the macro
// argument, as the literal is a single token.
#define SPATULAS(first) \
  "{\"hands\": [], \"cups\": [], \"spatulas\": [" first ", {\"name\": \"B\", \"id\": 1, \"orderToUnlock\": 1}]}"
// A name that cannot be used gives way to one built from the group and index, such as
// "UpgradeSpatula0", while a wrong number leaves the name alone. A repeat is reported at the later
// record, hence spatulas[1]. The final lambda turns each case's name into its test name, so it may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Data, MalformedUpgrades,
    ::testing::Values(BadUpgrades{"WrongId", SPATULAS(R"({"name": "A", "id": 3, "orderToUnlock": 0})"),
                                  "upgrades.json: spatulas[0].id: is 3", "A", 0},
                      BadUpgrades{"NameOfAnotherKey",
                                  SPATULAS(R"({"name": "NCashCount", "id": 0, "orderToUnlock": 0})"),
                                  "spatulas[0].name: 'NCashCount' is another key", "UpgradeSpatula0", 0},
                      BadUpgrades{"NameOfAKeyFamily", SPATULAS(R"({"name": "Topping_1", "id": 0, "orderToUnlock": 0})"),
                                  "spatulas[0].name: 'Topping_1' is not a bare key", "UpgradeSpatula0", 0},
                      BadUpgrades{"RepeatedName", SPATULAS(R"({"name": "B", "id": 0, "orderToUnlock": 0})"),
                                  "spatulas[1].name: 'B' is repeated", "B", 0},
                      BadUpgrades{"FirstModelWithATurn", SPATULAS(R"({"name": "A", "id": 0, "orderToUnlock": 1})"),
                                  "spatulas[0].orderToUnlock: 1 is outside 0", "A", 0},
                      BadUpgrades{"NotANumber", SPATULAS(R"({"name": "A", "id": "zero", "orderToUnlock": 0})"),
                                  "spatulas[0].id: not a whole number", "A", 0},
                      BadUpgrades{"NotARecord", SPATULAS("7"), "spatulas[0]: not an object", "UpgradeSpatula0", 0}),
    [](const auto& info) { return std::string(info.param.name); });
#undef SPATULAS

TEST_F(DataTest, ShippedShopPassesItsChecks) {
  engine::LogCapture log;
  ShopData data = ShopData::Load();
  EXPECT_EQ(log.Errors(), 0);
  ASSERT_EQ(data.upgrades.size(), 3u);
  const std::tuple<ShopUpgradeType, int, int, std::set<ShopItemType>> expected[] = {
      {ShopUpgradeType::Interior,
       100,
       50,
       {ShopItemType::Chair, ShopItemType::Table, ShopItemType::Light, ShopItemType::Plant, ShopItemType::Decoration}},
      {ShopUpgradeType::FloorAndWalls, 250, 100, {ShopItemType::Floor, ShopItemType::Wall, ShopItemType::WallPoster}},
      {ShopUpgradeType::IceCreamCart, 400, 150, {ShopItemType::Cart, ShopItemType::Freezer}}};
  for (size_t i = 0; i < data.upgrades.size(); ++i) {
    const auto& u = data.upgrades[i];
    auto [type, first, step, pieces] = expected[i];
    EXPECT_EQ(u.type, type);
    // Comparing sets makes the order of the pieces in the data irrelevant.
    std::set<ShopItemType> got;
    for (const auto& p : u.pieces) {
      got.insert(p.type);
      EXPECT_GE(p.looks.size(), 3u);
      EXPECT_LE(p.looks.size(), 5u);
    }
    EXPECT_EQ(got, pieces);
    // Stops the test before the loop can index past the end of the prices.
    ASSERT_EQ(static_cast<int>(u.cashAmount.size()), u.MaxLevel()) << "a price per level";
    // Prices rise by a fixed step within a category: Interior costs 100, 150, 200 and so on, and
    // FloorAndWalls 250, 350, 450.
    for (int l = 0; l < u.MaxLevel(); ++l) EXPECT_EQ(u.cashAmount[l], first + step * l);
  }
}

TEST_F(DataTest, TheShopSceneBuildsEveryLookOfTheData) {
  ShopData data = ShopData::Load();
  // Capture begins after the test's own load, so only what the scene logs is counted.
  engine::LogCapture log;
  engine::SceneManager::LoadScene("Shop");
  Frames(3);
  EXPECT_EQ(log.Errors(), 0) << (log.lines().empty() ? "" : log.lines().front().text);
  for (const auto& u : data.upgrades)
    for (const auto& p : u.pieces) {
      // Pieces are looked up by the name of their type, so the scene has to name its objects
      // accordingly and give each one child per look.
      engine::GameObject* piece = engine::GameObject::Find(ShopItemTypeName(p.type));
      ASSERT_TRUE(piece) << ShopItemTypeName(p.type);
      EXPECT_EQ(piece->transform()->childCount(), static_cast<int>(p.looks.size()));
      EXPECT_TRUE(piece->GetComponent<ShopItem>()->upgradeSprite);
    }
}

// One malformed shop, the message it must cause, and what must be left of it: the number of
// categories, then the pieces and prices of the first.
struct BadShop {
  const char* name;
  const char* doc;
  const char* error;
  size_t categories;
  size_t piecesOfFirst;
  std::vector<int> pricesOfFirst;
};

void PrintTo(const BadShop& c, std::ostream* os) { *os << c.name; }

class MalformedShop : public DataTest, public ::testing::WithParamInterface<BadShop> {};

TEST_P(MalformedShop, IsReportedAndKeepsWhatItCan) {
  const BadShop& c = GetParam();
  engine::LogCapture log;
  ShopData data = ShopData::FromJson(json::parse(c.doc), "shop.json");
  EXPECT_EQ(log.Count(c.error), 1) << (log.lines().empty() ? "" : log.lines().front().text);
  // Each case keeps at least one category, which the two lines below rely on when they index the
  // first.
  ASSERT_EQ(data.upgrades.size(), c.categories);
  EXPECT_EQ(data.upgrades[0].pieces.size(), c.piecesOfFirst);
  EXPECT_EQ(data.upgrades[0].cashAmount, c.pricesOfFirst);
}

// Repeated or unknown categories are dropped, so with "Garden" gone Interior becomes the first.
// Three looks mean two upgrades, the first look being free, so one price is too few, yet the list
// stays {5} and is not padded. A bad price takes the one before it, turning {5, -2, 9} into {5, 5,
// 9}, which keeps 9 at its own level.
INSTANTIATE_TEST_SUITE_P(
    Data, MalformedShop,
    ::testing::Values(
        BadShop{
            "RepeatedCategory",
            R"({"upgrades": [{"type": "Interior", "cashAmount": [1], "pieces": [{"type": "Chair", "looks": ["a", "b"]}]},
                                 {"type": "Interior", "cashAmount": [1], "pieces": []}]})",
            "shop.json: upgrades[1].type: Interior is repeated",
            1,
            1,
            {1}},
        BadShop{
            "PieceTypeTwice",
            R"({"upgrades": [{"type": "Interior", "cashAmount": [1], "pieces": [{"type": "Chair", "looks": ["a", "b"]}]},
                                 {"type": "IceCreamCart", "cashAmount": [], "pieces": [{"type": "Chair", "looks": ["a"]}]}]})",
            "upgrades[1].pieces[0].type: Chair is another piece's type",
            2,
            1,
            {1}},
        BadShop{
            "TooFewPrices",
            R"({"upgrades": [{"type": "Interior", "cashAmount": [5], "pieces": [{"type": "Chair", "looks": ["a", "b", "c"]}]}]})",
            "upgrades[0].cashAmount: 1 prices for 2 upgrades",
            1,
            1,
            {5}},
        BadShop{
            "PriceThatIsNoPrice",
            R"({"upgrades": [{"type": "Interior", "cashAmount": [5, -2, 9], "pieces": [{"type": "Chair", "looks": ["a", "b", "c", "d"]}]}]})",
            "upgrades[0].cashAmount[1]: not a price",
            1,
            1,
            {5, 5, 9}},
        BadShop{"PieceWithoutLooks",
                R"({"upgrades": [{"type": "Interior", "cashAmount": [], "pieces": [{"type": "Chair", "looks": []}]}]})",
                "upgrades[0].pieces[0].looks: no look",
                1,
                0,
                {}},
        BadShop{"UnknownCategory",
                R"({"upgrades": [{"type": "Garden"}, {"type": "Interior", "cashAmount": [], "pieces": []}]})",
                "upgrades[0].type: not a category",
                1,
                0,
                {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataTest, AMissingPriceCostsTheLastOneGiven) {
  auto* go = engine::GameObject::Create("Interior");
  auto* category = go->AddComponent<ShopUpgrade>();
  category->cashAmount = {100, 150};
  // Level 5 lies past the two prices at indices 0 and 1, so the last one, 150, is charged and the
  // gap is logged.
  category->level = 5;
  engine::LogCapture log;
  EXPECT_EQ(category->GetCash(), 150);
  EXPECT_EQ(log.Count("no price for level 5"), 1);
  // With no price at all there is no last one to fall back on, and the result is the kNoPrice
  // constant.
  category->cashAmount.clear();
  EXPECT_EQ(category->GetCash(), kNoPrice);
}

}  // namespace
}  // namespace game::testing
