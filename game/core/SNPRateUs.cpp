/*
 * Asks for a rating by prompt or store page, but only with an implementation and ratingEnabled on.
 */
#include "game/core/SNPRateUs.h"

#include "engine/services/Analytics.h"
#include "engine/services/RateUs.h"
#include "game/core/SNPCore.h"

namespace game {

void SNPRateUs::Popup() {
  if (!SNPCore::hasImplementation() || !ratingEnabled) return;
  engine::services::RateUs::ShowPrompt();
}

void SNPRateUs::Button() {
  if (!SNPCore::hasImplementation() || !ratingEnabled) return;
  if (SNPCore::IsConnectedToTheInternet()) {
    engine::services::RateUs::OpenStorePage();
    return;
  }
  // Offline, the tap is logged and a notice replaces the store page.
  engine::services::Analytics::Log("rateUsButton", {{"popup", "no_internet"}});
  engine::services::RateUs::ShowNoConnection();
}

}  // namespace game
