// The consent state and the privacy screen. On the desktop nobody has been asked, so the
// consent reads unknown, and there is no privacy screen to open.
#pragma once
#include <functional>

namespace engine::services::Privacy {

// The values of the platform's consent kinds: 0 UA, 1 NPA, 2 PA, 3 NE, 4 unknown.
constexpr int kConsentUnknown = 4;
int Consent();
// Logs that the screen was asked for, then runs action (when given) as if it had closed.
void ShowPrivacyScreen(std::function<void()> action);
int privacyScreensShown();

void ResetForTests();

}  // namespace engine::services::Privacy
