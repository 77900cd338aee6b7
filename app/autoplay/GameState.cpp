/*
 * Answers the autoplay player's questions by reading the game's managers, stored counters and
 * screens afresh on each call. The one thing kept here is a tally of level starts, filled by a
 * subscription to the level manager's event and tied to that manager's instance id. Managers,
 * screens and the scene are tested for null before use, so a question asked without them gets 0,
 * false, None, an empty string or -1.
 */
#include "app/autoplay/GameState.h"

#include <charconv>

#include "engine/core/Scene.h"
#include "game/core/CustomerManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SNPRewardedAds.h"
#include "game/ui/UIController.h"

namespace autoplay::GameState {

bool Open(const engine::Ref<engine::GameObject>& screen) { return screen && screen->activeInHierarchy(); }

using game::LevelManager;
using game::PlayerData;

namespace {
// The player counts the starts itself; a new level manager (a new game) starts again from 0.
struct LevelStarts {
  std::uint64_t manager = 0;
  int count = 0;
};
LevelStarts levelStarts;
const int levelStartsSubscription = LevelManager::onLevelStarted.Subscribe([] {
  LevelManager* levels = LevelManager::Instance();
  const std::uint64_t manager = levels ? levels->instanceId() : 0;
  // The reset comes before the increment, so a new manager's first start counts as 1 rather than
  // adding to the old total.
  if (manager != levelStarts.manager) levelStarts = {manager, 0};
  ++levelStarts.count;
});
}  // namespace

int LevelsStarted() {
  LevelManager* levels = LevelManager::Instance();
  // After three starts under one manager, a new one reads 0 here until its own first start.
  return levels && levels->instanceId() == levelStarts.manager ? levelStarts.count : 0;
}

game::LevelType LevelKind() {
  LevelManager* levels = LevelManager::Instance();
  return levels ? levels->currentLevelType : game::LevelType::None;
}

bool VipLevel() { return LevelManager::ISVIPLEVEL.Get() == 1; }

bool RevengeLevel() {
  LevelManager* levels = LevelManager::Instance();
  return levels && levels->IsRevengeLevel();
}

std::string RevengeGoal() {
  LevelManager* levels = LevelManager::Instance();
  const game::RevengeLevel* revenge = levels && levels->IsRevengeLevel() ? levels->GetCurrentRevengeLevel() : nullptr;
  return revenge ? revenge->goal : "";
}

bool ScoopLevel() {
  LevelManager* levels = LevelManager::Instance();
  return levels && levels->currentLevelType == game::LevelType::Regular && levels->IsScoopLevel();
}

// The stored count begins at 0, so a stored 0 reads as day 1.
int Day() { return LevelManager::DAYCOUNT.Get() + 1; }
int LevelCount() { return LevelManager::LEVELCOUNT.Get(); }
// A VIP level moves only its own counter, so the sum is what tells SeeLevelOut that a level of
// either sort was recorded.
int LevelsRecorded() { return LevelManager::LEVELCOUNT.Get() + LevelManager::VIPLEVELCOUNT.Get(); }
int Coins() { return PlayerData::CASHCOUNT.Get(); }

int Stars() {
  // The end screen's own count: once it has recorded the level, the level manager already looks
  // at the next one, and a revenge level's stars would be read as an ordinary level's.
  if (game::UIController* ui = game::UIController::Instance(); ui && ui->starCount > 0) return ui->starCount;
  LevelManager* levels = LevelManager::Instance();
  return levels ? levels->GetStars() : 0;
}

bool KindUnlocked(game::LevelType kind) {
  switch (kind) {
    case game::LevelType::Regular: return true;
    case game::LevelType::Popsicle: return PlayerData::POPSICLEUNLOCKED.Get() == 1;
    case game::LevelType::IceCreamCone: return PlayerData::CONEUNLOCKED.Get() == 1;
    case game::LevelType::SnowCone: return PlayerData::SNOWCONEUNLOCKED.Get() == 1;
    case game::LevelType::Waffle: return PlayerData::WAFFLEUNLOCKED.Get() == 1;
    case game::LevelType::None: return false;
  }
  // Reached only by a value outside the enumerators, since the switch has no default.
  return false;
}

bool VideoReady() { return game::SNPRewardedAds::IsReady(); }

std::uint64_t CustomerAtCounter() {
  game::CustomerManager* customers = game::CustomerManager::Instance();
  return customers && customers->customer ? customers->customer->instanceId() : 0;
}

int UpgradePrice() {
  game::UIController* ui = game::UIController::Instance();
  if (!ui || !ui->upgradeCashText) return -1;
  const std::string& text = ui->upgradeCashText->text;
  int price = -1;
  // The whole label has to be digits: "250" gives 250, but "1,200" stops at the comma and an empty
  // label does not parse, so both give -1.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
  return error == std::errc{} && end == text.data() + text.size() ? price : -1;
}

std::string SceneName() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene ? scene->name() : "";
}

}  // namespace autoplay::GameState
