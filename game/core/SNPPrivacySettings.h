/*
 * Declares the consent query and privacy screen call; ConsentType's numbers match the platform's
 * integer.
 */
#pragma once
#include <functional>

namespace game {

enum class ConsentType { UA = 0, NPA = 1, PA = 2, NE = 3, UNKNOWN = 4 };

class SNPPrivacySettings {
 public:
  static ConsentType CustomConsentGetConsent();
  static void ShowPrivacySettings(std::function<void()> action = {});
};

}  // namespace game
