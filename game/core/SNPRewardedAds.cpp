/*
 * Reports whether a rewarded ad is ready and shows it, passing the outcome to a callback tied to
 * its owner.
 */
#include "game/core/SNPRewardedAds.h"

#include "engine/services/Ads.h"
#include "game/core/AdCallbacks.h"
#include "game/core/SNPCore.h"

namespace game {

bool SNPRewardedAds::IsReady() { return SNPCore::hasImplementation() && engine::services::Ads::IsRewardedReady(); }

bool SNPRewardedAds::Show(const std::string& location, const engine::Object* owner,
                          std::function<void(bool)> onResultAction) {
  onResultAction = BoundToOwner(location, owner, std::move(onResultAction));
  if (SNPCore::hasImplementation()) return engine::services::Ads::ShowRewarded(location, std::move(onResultAction));
  // Without an implementation the callback gets false before Show returns, so no reward is
  // granted.
  if (onResultAction) onResultAction(false);
  return false;
}

}  // namespace game
