// The rewarded video behind a button that pays with one, in the shop and on the screens alike:
// the click reported, the no-video alert while none is ready, else the video at time scale 0;
// the watch reported and the reward given only when the reward was earned.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Core.h"

namespace game::RewardedVideo {

// "NO AD AVAILABLE" online, "NO INTERNET CONNECTION" offline (or their localized texts) written
// into the alert, which restarts.
void ShowNoVideoAlert(engine::GameObject* alert);
// The video at the location for owner; onRewarded runs only for a reward.
void Show(const std::string& location, const engine::Object* owner, engine::GameObject* noVideoAlert,
          std::function<void()> onRewarded);

}  // namespace game::RewardedVideo
