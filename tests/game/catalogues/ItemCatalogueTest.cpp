// The eleven item catalogues through one table: the keys each kind persists, its first-run
// unlocks, the carry-over of an older version's keys, the revenge seen flag, IsNew on a revenge
// level, and ids from data that index nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/store/Prefs.h"
#include "game/catalogues/CuttingManager.h"
#include "game/catalogues/IceCreamConeManager.h"
#include "game/catalogues/IceCreamFillingManager.h"
#include "game/catalogues/IceCreamLiquidManager.h"
#include "game/catalogues/IngredientManager.h"
#include "game/catalogues/LiquidUnlockManager.h"
#include "game/catalogues/PopsicleIngredientManager.h"
#include "game/catalogues/PopsicleLiquidManager.h"
#include "game/catalogues/PopsicleMoldManager.h"
#include "game/catalogues/PopsicleToppingManager.h"
#include "game/catalogues/ToppingManager.h"
#include "game/core/LevelManager.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using Keys = std::map<std::string, int>;

// One record as the tests see it; mapped onto whichever fields the kind's record has.
struct ItemDesc {
  std::string name;
  bool vip = false;
  bool byDefault = false;
  bool revenge = false;
};

// A catalogue behind one interface; the optional answers are absent where the kind does not
// offer the operation.
class Catalogue {
 public:
  virtual ~Catalogue() = default;
  virtual void Init() = 0;
  virtual void SetData() = 0;
  virtual void SetItemUnlock(int id, int unlock) = 0;
  virtual bool CheckItemUnlocked(int id) const = 0;
  virtual std::optional<bool> IsNew(int id) const = 0;
  virtual std::optional<bool> IsRevenge(int id) const = 0;
  virtual std::optional<Icon> GetIcon(int type) const = 0;
  virtual Icon RecordIcon(int id) const = 0;
};

template <class M, class R>
class CatalogueOf final : public Catalogue {
 public:
  CatalogueOf(std::vector<R> M::*records, const std::vector<ItemDesc>& items) {
    m_ = engine::GameObject::Create("Catalogue")->template AddComponent<M>();
    for (const ItemDesc& s : items) (m_->*records).push_back(Make(s));
    records_ = &(m_->*records);
  }
  void Init() override { m_->Init(); }
  void SetData() override { m_->SetData(); }
  void SetItemUnlock(int id, int unlock) override { m_->SetItemUnlock(id, unlock); }
  bool CheckItemUnlocked(int id) const override { return m_->CheckItemUnlocked(id); }
  std::optional<bool> IsNew(int id) const override {
    if constexpr (requires(const M& m) { m.IsNew(0); })
      return m_->IsNew(id);
    else
      return std::nullopt;
  }
  std::optional<bool> IsRevenge(int id) const override {
    if constexpr (requires(const M& m) { m.IsRevenge(0); })
      return m_->IsRevenge(id);
    else
      return std::nullopt;
  }
  std::optional<Icon> GetIcon(int type) const override {
    if constexpr (requires(const M& m) { m.GetIcon(0); })
      return m_->GetIcon(type);
    else
      return std::nullopt;
  }
  Icon RecordIcon(int id) const override {
    if constexpr (requires(const R& r) { r.icon; })
      return (*records_)[id].icon;
    else
      return nullptr;
  }

 private:
  static R Make(const ItemDesc& s) {
    R r;
    r.name = s.name;
    r.isVIP = s.vip;
    if constexpr (requires { r.defaultUnlock; }) r.defaultUnlock = s.byDefault;
    if constexpr (requires { r.revengeType; }) r.revengeType = s.revenge ? RevengeType::Poop : RevengeType::None;
    if constexpr (requires { r.isRevenge; }) r.isRevenge = s.revenge;
    if constexpr (requires { r.icon; }) r.icon = std::make_shared<engine::Sprite>();
    return r;
  }
  M* m_ = nullptr;
  const std::vector<R>* records_ = nullptr;
};

using Maker = std::function<std::unique_ptr<Catalogue>(const std::vector<ItemDesc>&)>;
template <class M, class R>
Maker MakerOf(std::vector<R> M::*records) {
  return [records](const std::vector<ItemDesc>& items) { return std::make_unique<CatalogueOf<M, R>>(records, items); };
}

// What each kind persists and unlocks, as the game's saves have it.
struct Kind {
  const char* label;
  std::string prefix;       // before the record name in the unlock key
  std::string olderPrefix;  // the older version's
  FirstRunUnlock firstRun;
  Maker make;
  Keys olderExtra = {};    // further older keys this kind reads...
  Keys currentExtra = {};  // ...and what they become
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.label; }

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"Ingredient", "Ingredient_", "AIngredient_", FirstRunUnlock::FirstAndDefaults,
       MakerOf(&IngredientManager::ingredientProperties)},
      // The cut type's key is its bare name; its older keys did have a prefix, so "A" + name
      // must stay untouched.
      {"CutType",
       "",
       "ACutType_",
       FirstRunUnlock::FirstAndDefaults,
       MakerOf(&CuttingManager::cutTypeProperties),
       {{"AC", 1}, {"AC_New", 1}}},
      // The cone level's seen flag of a topping had its own older key; its unlock key did not.
      {"Topping",
       "Topping_",
       "ATopping_",
       FirstRunUnlock::AllButPremium,
       MakerOf(&ToppingManager::toppingProperties),
       {{"AIceCreamTopping_A_New", 1}, {"AIceCreamTopping_B", 1}},
       {{"Ice Cream Topping_A_New", 1}}},
      {"PopsicleMold", "Mold_", "AMold_", FirstRunUnlock::FirstAndDefaults,
       MakerOf(&PopsicleMoldManager::moldProperties)},
      {"PopsicleIngredient", "Popsicle Ingredient_", "APopsicle Ingredient_", FirstRunUnlock::AllButPremium,
       MakerOf(&PopsicleIngredientManager::ingredientProperties)},
      {"PopsicleSyrup", "Popsicle Syrup_", "APopsicle Syrup_", FirstRunUnlock::AllButPremium,
       MakerOf(&PopsicleLiquidManager::liquidProperties)},
      {"PopsicleTopping", "Popsicle Topping_", "APopsicle Topping_", FirstRunUnlock::AllButPremium,
       MakerOf(&PopsicleToppingManager::toppingProperties)},
      {"IceCreamCone", "Ice Cream Cone_", "AIce Cream Cone_", FirstRunUnlock::FirstAndDefaults,
       MakerOf(&IceCreamConeManager::coneProperties)},
      {"IceCreamFilling", "Ice Cream Filling_", "AIce Cream Filling_", FirstRunUnlock::AllButPremium,
       MakerOf(&IceCreamFillingManager::fillingProperties)},
      {"IceCreamLiquid", "Ice Cream Liquid_", "AIce Cream Liquid_", FirstRunUnlock::AllButPremium,
       MakerOf(&IceCreamLiquidManager::liquidProperties)},
      {"Liquid", "Liquid_", "ALiquid_", FirstRunUnlock::AllButPremium, MakerOf(&LiquidUnlockManager::liquidProperties)},
  };
  return kinds;
}

const Kind& KindNamed(const std::string& label) {
  for (const Kind& k : Kinds())
    if (label == k.label) return k;
  throw std::logic_error("no kind " + label);
}

// A fresh engine and a store file of its own, whose every key the tests can list.
class CatalogueFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dessert-cat-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::Prefs::Open(dir_ / "prefs.db");
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    eng_ = std::make_unique<engine::Engine>();
  }
  void TearDown() override {
    eng_.reset();
    engine::Prefs::Close();
    engine::Log::SetPrintLevel(engine::LogLevel::Info);
    fs::remove_all(dir_);
  }

  // Every key of the store with its int value; a key of another kind reads as INT_MIN.
  Keys StoreKeys() const {
    Keys out;
    sqlite3* db = nullptr;
    std::string file = (dir_ / "prefs.db").string();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << "cannot read " << file;
      sqlite3_close(db);
      return out;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
      std::string kind = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
          kind == "int" ? sqlite3_column_int(st, 2) : INT_MIN;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
  }
  static void Write(const Keys& keys) {
    for (auto& [k, v] : keys) engine::Prefs::SetInt(k, v);
  }

  // The level in play: a revenge level, unless vip makes it a VIP level (which is never revenge).
  static void PlayRevengeLevel(bool revenge, bool vip = false) {
    auto* lm = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    lm->days = {{"Day 1", {Level{.isVIP = false, .isRevenge = revenge}}}};
    LevelManager::CURRENTDAY.Set(0);
    LevelManager::CURRENTLEVEL.Set(0);
    LevelManager::ISVIPLEVEL.Set(vip ? 1 : 0);
  }

  fs::path dir_;
  std::unique_ptr<engine::Engine> eng_;
};

class CatalogueKindTest : public CatalogueFixture, public ::testing::WithParamInterface<Kind> {};

TEST_P(CatalogueKindTest, FirstRunUnlocksByTheKindsRuleAndWritesNothingElse) {
  const Kind& k = GetParam();
  // VIP first: "record 0" beats VIP under one rule, never under the other.
  auto c = k.make({{"V", true}, {"P"}, {"D", false, true}, {"R", false, false, true}, {"VD", true, true}});
  c->Init();

  Keys want = k.firstRun == FirstRunUnlock::FirstAndDefaults
                  ? Keys{{k.prefix + "V", 1}, {k.prefix + "D", 1}, {k.prefix + "VD", 1}}
                  : Keys{{k.prefix + "P", 1}, {k.prefix + "D", 1}};
  EXPECT_EQ(StoreKeys(), want);
  std::vector<bool> unlocked;
  for (int id = 0; id < 5; ++id) unlocked.push_back(c->CheckItemUnlocked(id));
  EXPECT_EQ(unlocked, k.firstRun == FirstRunUnlock::FirstAndDefaults
                          ? std::vector<bool>({true, false, true, false, true})
                          : std::vector<bool>({false, true, true, false, false}));
}

TEST_P(CatalogueKindTest, OlderKeysOverrideTheFirstRunUnlocksAndNothingElseIsCopied) {
  const Kind& k = GetParam();
  const std::string& o = k.olderPrefix;
  // A is unlocked by Init under both rules; B, C and D are VIP and stay locked by it.
  auto c = k.make({{"A"}, {"B", true}, {"C", true}, {"D", true}});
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
  auto c = k.make({{"A", false, false, true}});
  engine::LogCapture log;
  for (int id : {-1, 1, INT_MAX, INT_MIN}) {
    c->SetItemUnlock(id, 1);
    EXPECT_FALSE(c->CheckItemUnlocked(id)) << id;
    EXPECT_NE(c->IsNew(id), std::optional<bool>(true)) << id;
    EXPECT_NE(c->IsRevenge(id), std::optional<bool>(true)) << id;
  }
  EXPECT_EQ(StoreKeys(), Keys{});
  EXPECT_EQ(log.Count("no item"), 4);

  if (std::string(k.label) != "CutType") {  // cut types look their icon up by type
    for (int type : {0, 2, -1, INT_MAX}) EXPECT_EQ(c->GetIcon(type).value_or(nullptr), nullptr) << type;
    if (auto icon = c->GetIcon(1)) {
      EXPECT_EQ(*icon, c->RecordIcon(0));
    }
  }

  auto empty = k.make({});
  empty->Init();
  empty->SetData();
  EXPECT_EQ(StoreKeys(), Keys{});
}

INSTANTIATE_TEST_SUITE_P(Kinds, CatalogueKindTest, ::testing::ValuesIn(Kinds()),
                         [](const ::testing::TestParamInfo<Kind>& p) { return std::string(p.param.label); });

using CatalogueTest = CatalogueFixture;

// Granting a revenge ingredient marks it as seen, whatever the unlock value; the regular
// level's other catalogues write the unlock key only.
TEST_F(CatalogueTest, OnlyTheIngredientCatalogueMarksAGrantedRevengeItemAsSeen) {
  struct Case {
    const char* kind;
    bool marksSeen;
  };
  for (Case cs : {Case{"Ingredient", true}, Case{"CutType", false}, Case{"Topping", false}, Case{"Liquid", false}}) {
    SCOPED_TRACE(cs.kind);
    engine::Prefs::DeleteAll();
    const Kind& k = KindNamed(cs.kind);
    auto c = k.make({{"P"}, {"R", false, false, true}});
    c->SetItemUnlock(1, 0);
    c->SetItemUnlock(0, 1);
    Keys want = {{k.prefix + "R", 0}, {k.prefix + "P", 1}};
    if (cs.marksSeen) want[k.prefix + "R_New"] = 1;
    EXPECT_EQ(StoreKeys(), want);
  }
}

// IsNew: unlocked and never chosen, or a revenge item on a revenge level and never chosen.
TEST_F(CatalogueTest, IsNewOfTheCataloguesThatOfferIt) {
  enum class Play { NoLevelManager, Normal, Revenge, VipOnRevengeRecord };
  struct Case {
    Play play;
    bool revenge, unlocked, seen, want;
  };
  const Case cases[] = {
      {Play::Normal, false, true, false, true},
      {Play::Normal, false, true, true, false},
      {Play::Normal, false, false, false, false},
      {Play::Revenge, false, false, false, false},
      {Play::Normal, true, false, false, false},
      {Play::NoLevelManager, true, false, false, false},
      {Play::VipOnRevengeRecord, true, false, false, false},
      {Play::Revenge, true, false, false, true},
      {Play::Revenge, true, false, true, false},
      {Play::Revenge, true, true, false, true},
      {Play::Normal, true, true, false, true},
  };
  for (const char* kind : {"Ingredient", "CutType", "PopsicleMold", "IceCreamCone"}) {
    const Kind& k = KindNamed(kind);
    bool hasRevenge = std::string(kind) == "Ingredient" || std::string(kind) == "CutType";
    for (const Case& cs : cases) {
      if (cs.revenge && !hasRevenge) continue;
      SCOPED_TRACE(std::string(kind) + " case " + std::to_string(&cs - cases));
      eng_.reset();
      eng_ = std::make_unique<engine::Engine>();
      engine::Prefs::DeleteAll();
      if (cs.play != Play::NoLevelManager)
        PlayRevengeLevel(cs.play != Play::Normal, cs.play == Play::VipOnRevengeRecord);
      auto c = k.make({{"Filler"}, {"X", false, false, cs.revenge}});
      // Written directly: granting a revenge ingredient would mark it as seen.
      if (cs.unlocked) engine::Prefs::SetInt(k.prefix + "X", 1);
      if (cs.seen) engine::Prefs::SetInt(k.prefix + "X_New", 1);
      EXPECT_EQ(c->IsNew(1), std::optional<bool>(cs.want));
    }
  }
}

TEST_F(CatalogueTest, ARevengeIngredientGrantedOnARevengeLevelIsNotNew) {
  PlayRevengeLevel(true);
  IngredientManager* im = engine::GameObject::Create("Ingredients")->AddComponent<IngredientManager>();
  im->ingredientProperties = {{"Jelly"}, {"Poop", IngredientType::Poop, nullptr, false, false, RevengeType::Poop}};
  EXPECT_TRUE(im->IsNew(1)) << "offered on the revenge level before any grant";
  im->SetItemUnlock(1, 1);
  EXPECT_TRUE(im->CheckItemUnlocked(1));
  EXPECT_FALSE(im->IsNew(1));
}

// An older key that holds no number (another client wrote it, or the store is damaged) must not
// lock the item the first run just unlocked, and must be reported.
TEST_F(CatalogueTest, AnOlderKeyThatHoldsNoNumberKeepsTheFirstRunUnlock) {
  // A text under the older key once read as 0 and silently locked record 0.
  auto c = KindNamed("Ingredient").make({{"A"}});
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
