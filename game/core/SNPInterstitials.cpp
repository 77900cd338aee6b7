/*
 * Shows an interstitial ad, or lets the game continue at once when there is no implementation to
 * show one.
 */
#include "game/core/SNPInterstitials.h"

#include "engine/services/Ads.h"
#include "game/core/AdCallbacks.h"
#include "game/core/SNPCore.h"

namespace game {

bool SNPInterstitials::Show(const std::string& location, const engine::Object* owner,
                            std::function<void()> onContinueAction) {
  // Bound before the branch, so the immediate call below is bound too.
  onContinueAction = BoundToOwner(location, owner, std::move(onContinueAction));
  if (SNPCore::hasImplementation())
    return engine::services::Ads::ShowInterstitial(location, std::move(onContinueAction));
  if (onContinueAction) onContinueAction();
  return false;
}

}  // namespace game
