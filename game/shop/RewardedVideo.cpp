/*
 * Wraps a rewarded video in its click report, pause, resume and watch report, and falls back to an
 * alert when no video is ready. The reward itself is the caller's callback.
 */
#include "game/shop/RewardedVideo.h"

#include "game/core/AnalyticsManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SNPCore.h"
#include "game/core/SNPRewardedAds.h"
#include "game/shop/ShopUICash.h"

namespace game::RewardedVideo {

void ShowNoVideoAlert(engine::GameObject* alert) {
  ShowAlertText(alert, SNPCore::IsConnectedToTheInternet() ? ShopText("NO AD AVAILABLE", "available")
                                                           : ShopText("NO INTERNET CONNECTION", "internet_connection"));
}

void Show(const std::string& location, const engine::Object* owner, engine::GameObject* noVideoAlert,
          std::function<void()> onRewarded) {
  // Reported before the readiness check, so clicks that end in the alert count as well.
  AnalyticsManager::RVClicked(location, LevelManager::LastMission());
  if (!SNPRewardedAds::IsReady()) {
    ShowNoVideoAlert(noVideoAlert);
    return;
  }
  engine::Time::SetTimeScale(0);
  SNPRewardedAds::Show(location, owner, [location, onRewarded = std::move(onRewarded)](bool rewarded) {
    // Comes before the reward check so that an unrewarded video also resumes the game; the scale
    // becomes 1 whatever it was before.
    engine::Time::SetTimeScale(1);
    if (!rewarded) return;
    AnalyticsManager::RVWatched(location, LevelManager::LastMission());
    onRewarded();
  });
}

}  // namespace game::RewardedVideo
