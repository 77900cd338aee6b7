// The real "Level" scene with its screens, booted headless over a preset store: a player in the
// middle of day 2 unless a test changes the counts, no daily reward due.
#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "engine/services/Services.h"
#include "engine/ui/UI.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerData.h"
#include "game/progression/DailyUnlockManager.h"
#include "game/ui/UIController.h"
#include "tests/game/core/GameFixture.h"

namespace game::testing {

class ScreenFixture : public GameFixture {
 protected:
  void TearDown() override {
    engine::Application::SetSystemLanguage("");
    GameFixture::TearDown();
  }

  static UIController& UI() { return *UIController::Instance(); }
  static LevelManager& LM() { return *LevelManager::Instance(); }

  // count completed levels (day 2, its first level, when count is 3), no migrations to run.
  static void Progress(int count, int day = 1, int level = 0) {
    engine::Prefs::SetInt("LevelDataSet", 1);
    engine::Prefs::SetInt("RevengeCountSet", 1);
    LevelManager::LEVELCOUNT.Set(count);
    LevelManager::CURRENTDAY.Set(day);
    LevelManager::DAYCOUNT.Set(day);
    LevelManager::CURRENTLEVEL.Set(level);
    LevelManager::TOTALLEVELCOUNT.Set(level);
  }

  // Boots with the given progress; language is a short form ("ja"), as --lang gives it.
  void Boot(int count, const std::string& language = "") {
    Progress(count);
    if (!language.empty()) engine::Application::SetSystemLanguage(language);
    // No daily rewards at all, so none is due and none is left.
    ASSERT_TRUE(BootToLevel([] { DailyUnlockManager::Instance()->dailyItems.clear(); }));
    ASSERT_TRUE(UIController::Instance());
    // The customer's arrival, a frame after the level's start-up on a first run.
    eng->Step();
    eng->Step();
  }

  static void SetAds(engine::services::AdsMode mode, bool online = true) {
    engine::services::Config c;
    c.ads = mode;
    c.online = online;
    engine::services::Configure(c);
  }

  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& c) {
    return c && c->gameObject()->activeSelf();
  }
  static std::string FirstText(const engine::Ref<engine::GameObject>& go) {
    engine::Text* t = go ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
    return t ? t->text : "<no text>";
  }
  static int Events(const char* name) { return engine::services::Analytics::Count(name); }
  static const nlohmann::json* LastParams(const char* name) {
    const auto* r = engine::services::Analytics::Last(name);
    return r ? &r->params : nullptr;
  }

  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) eng->Step();
  }
};

}  // namespace game::testing
