// What the catalogue tests share: a fresh engine with a store file of its own (so that every key
// can be listed), services set up, records made from short descriptions, and the level in play.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/services/Analytics.h"
#include "engine/services/Services.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Prefs.h"
#include "game/catalogues/Catalogue.h"
#include "game/catalogues/CatalogueData.h"
#include "game/catalogues/CatalogueRegistry.h"
#include "game/catalogues/LiquidUnlockManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerData.h"
#include "game/core/RevengeLevelManager.h"
#include "game/core/SNPCore.h"

namespace game::testing {

using Keys = std::map<std::string, int>;

// One record as the tests see it; mapped onto whichever fields the kind's record has.
struct ItemDesc {
  std::string name;
  bool vip = false;
  bool byDefault = false;
  RevengeType revenge = RevengeType::None;
  bool rv = false;
  bool daily = false;
  int type = 0;  // the record's kind of item (ingredientType, cutType, ...)
  int day = 0;
};

template <class R>
R MakeRecord(const ItemDesc& d) {
  R r;
  r.name = d.name;
  if constexpr (requires { r.isVIP; }) r.isVIP = d.vip;
  if constexpr (requires { r.defaultUnlock; }) r.defaultUnlock = d.byDefault;
  if constexpr (requires { r.revengeType; }) r.revengeType = d.revenge;
  if constexpr (requires { r.isRevenge; }) r.isRevenge = d.revenge != RevengeType::None;
  if constexpr (requires { r.isRV; }) r.isRV = d.rv;
  if constexpr (requires { r.dailyUnlock; }) r.dailyUnlock = d.daily;
  if constexpr (requires { r.dayToUnlock; }) r.dayToUnlock = d.day;
  if constexpr (requires { r.icon; }) r.icon = std::make_shared<engine::Sprite>();
  auto setType = [&](auto& field) { field = static_cast<std::remove_reference_t<decltype(field)>>(d.type); };
  if constexpr (requires { r.ingredientType; }) setType(r.ingredientType);
  if constexpr (requires { r.liquidType; }) setType(r.liquidType);
  if constexpr (requires { r.cutType; }) setType(r.cutType);
  if constexpr (requires { r.toppingType; }) setType(r.toppingType);
  if constexpr (requires { r.scoopType; }) setType(r.scoopType);
  if constexpr (requires { r.coneType; }) setType(r.coneType);
  if constexpr (requires { r.fillingType; }) setType(r.fillingType);
  if constexpr (requires { r.syrupType; }) setType(r.syrupType);
  if constexpr (requires { r.moldType; }) setType(r.moldType);
  if constexpr (requires { r.spreadType; }) setType(r.spreadType);
  if constexpr (requires { r.creamType; }) setType(r.creamType);
  return r;
}

// Makes the catalogue of a kind, on an object of its own, with those records.
using Maker = std::function<Catalogue*(const std::vector<ItemDesc>&)>;

template <class M, class R>
Maker MakerOf(std::vector<R> M::*records) {
  return [records](const std::vector<ItemDesc>& items) -> Catalogue* {
    M* m = engine::GameObject::Create("Catalogue")->template AddComponent<M>();
    for (const ItemDesc& d : items) (m->*records).push_back(MakeRecord<R>(d));
    return m;
  };
}

// The liquids come with their unlock registry, made from them as the scene makes it.
inline Maker LiquidMaker() {
  return [](const std::vector<ItemDesc>& items) -> Catalogue* {
    LiquidManager* m = engine::GameObject::Create("Liquids")->AddComponent<LiquidManager>();
    for (const ItemDesc& d : items) m->liquidProperties.push_back(MakeRecord<LiquidProperties>(d));
    engine::GameObject::Create("LiquidUnlocks")->AddComponent<LiquidUnlockManager>()->liquidProperties =
        LiquidUnlockManager::FromLiquids(m->liquidProperties);
    return m;
  };
}

// The level in play.
struct Play {
  bool levelManager = true;  // false: no level manager at all
  bool vip = false;
  bool revenge = false;
  RevengeType revengeType = RevengeType::Poop;
  RevengeGoalType goalType = RevengeGoalType::None;
  std::string goal;
  LevelType kind = LevelType::Regular;
  int levelCount = 3;
  bool rvIngredientsVip = false;
};

class CatalogueFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("dessert-cat-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::DataPaths::SetGameDataDir(DESSERT_DATA_DIR);
    engine::services::ResetForTests();
    SNPCore::Shutdown();
    SNPCore::Setup();
    engine::Prefs::Open(dir_ / "prefs.db");
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    eng = std::make_unique<engine::Engine>();
  }
  void TearDown() override {
    eng.reset();
    engine::Prefs::Close();
    SNPCore::Shutdown();
    engine::services::ResetForTests();
    engine::Log::SetPrintLevel(engine::LogLevel::Info);
    std::filesystem::remove_all(dir_);
  }

  // A fresh engine and an empty store, within one test.
  void Reset() {
    eng.reset();
    eng = std::make_unique<engine::Engine>();
    engine::Prefs::DeleteAll();
    engine::services::Analytics::ResetForTests();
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
  // The store's keys without the level's own (what Play writes).
  Keys ItemKeys() const {
    Keys keys = StoreKeys();
    // The level set up by the test, and the haptics switch the screen controller stores when created.
    for (const char* k :
         {"NDay", "NLevel", "IsVipLevel", "NlevelCount", "RvIngredientsVIP", "RevengeLevelCount", "HapticsEnabled"})
      keys.erase(k);
    return keys;
  }
  static void Write(const Keys& keys) {
    for (auto& [k, v] : keys) engine::Prefs::SetInt(k, v);
  }

  static void PlayLevel(const Play& p) {
    LevelManager::ISVIPLEVEL.Set(p.vip ? 1 : 0);
    LevelManager::LEVELCOUNT.Set(p.levelCount);
    PlayerData::RVINGREDIENTSVIP.Set(p.rvIngredientsVip ? 1 : 0);
    if (!p.levelManager) return;
    auto* lm = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    lm->days = {{"Day 1", {Level{.isVIP = false, .isRevenge = p.revenge}}}};
    lm->currentLevelType = p.kind;
    LevelManager::CURRENTDAY.Set(0);
    LevelManager::CURRENTLEVEL.Set(0);
    LevelManager::REVENGELEVELCOUNT.Set(0);
    auto* revenge = engine::GameObject::Create("RevengeLevels")->AddComponent<RevengeLevelManager>();
    revenge->revengeLevels = {
        RevengeLevel{.revengeLevelType = p.kind, .revengeType = p.revengeType, .goalType = p.goalType, .goal = p.goal}};
  }

  // The analytics events of that name, oldest first.
  static std::vector<nlohmann::json> Events(const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& e : engine::services::Analytics::Events())
      if (e.name == name) out.push_back(e.params);
    return out;
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> eng;
};

}  // namespace game::testing
