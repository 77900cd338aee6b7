// Local notifications. Stand-in until the notifications are built: it keeps the reward
// notification's set-up flag and records each call the daily rewards make in `calls`
// ("CancelRewardNotification(1)", "InitRewardNotifications"); nothing is scheduled.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/core/PersistedProperty.h"
#include "game/core/Singleton.h"

namespace game {

class NotificationManager : public engine::Component, public Singleton<NotificationManager> {
 public:
  // 1 once the daily reward notification was set up.
  static inline PersistedInt REWARDNOTIFICATIONSET{"RewardNotificationSet"};

  std::vector<std::string> calls;

  // Cancels the daily reward notification and, when asked, schedules it again from tomorrow.
  void CancelRewardNotification(bool scheduleNext) {
    calls.push_back("CancelRewardNotification(" + std::to_string(scheduleNext ? 1 : 0) + ")");
  }
  // Sets the flag and schedules the daily reward notification for the first time.
  void InitRewardNotifications() {
    REWARDNOTIFICATIONSET.Set(1);
    calls.push_back("InitRewardNotifications");
  }

  void OnCreated() override {
    if (!AssignInstance(this, InstancePolicy::KeepFirstRemoveComponent)) return;
    engine::DontDestroyOnLoad(gameObject());
  }
};

}  // namespace game
