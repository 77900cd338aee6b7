/*
 * Reads the consent state and opens the privacy screen through the platform once SNPCore has an
 * implementation.
 */
#include "game/core/SNPPrivacySettings.h"

#include "engine/services/Privacy.h"
#include "game/core/SNPCore.h"

namespace game {

ConsentType SNPPrivacySettings::CustomConsentGetConsent() {
  if (!SNPCore::hasImplementation()) return ConsentType::UNKNOWN;
  int c = engine::services::Privacy::Consent();
  // A number outside 0 to 4, such as 7, becomes UNKNOWN.
  return c >= 0 && c <= 4 ? static_cast<ConsentType>(c) : ConsentType::UNKNOWN;
}

void SNPPrivacySettings::ShowPrivacySettings(std::function<void()> action) {
  if (SNPCore::hasImplementation()) engine::services::Privacy::ShowPrivacyScreen(std::move(action));
}

}  // namespace game
