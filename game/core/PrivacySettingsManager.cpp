/*
 * Offers the screen for the NPA and PA answers and for no other value.
 */
#include "game/core/PrivacySettingsManager.h"

#include "game/core/SNPPrivacySettings.h"

namespace game {

bool PrivacySettingsManager::ShouldShowPrivacySettings() {
  ConsentType c = SNPPrivacySettings::CustomConsentGetConsent();
  return c == ConsentType::NPA || c == ConsentType::PA;
}

}  // namespace game
