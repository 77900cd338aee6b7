/*
 * Passes the banner request on once SNPCore is set up; before that, Show does nothing.
 */
#include "game/core/SNPBanners.h"

#include "engine/services/Ads.h"
#include "game/core/SNPCore.h"

namespace game {

void SNPBanners::Show() {
  if (SNPCore::hasImplementation()) engine::services::Ads::ShowBanner();
}

}  // namespace game
