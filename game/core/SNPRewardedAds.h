#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace game {

class SNPRewardedAds {
 public:
  static bool IsReady();
  // Like SNPInterstitials::Show; the result is true only when the reward was earned.
  static bool Show(const std::string& location, const engine::Object* owner, std::function<void(bool)> onResultAction);
};

}  // namespace game
