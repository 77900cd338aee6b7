/*
 * Answers the consent query with a constant, and counts and logs each request for the privacy
 * screen before running the caller's action synchronously.
 */
#include "engine/services/Privacy.h"

#include "engine/core/Log.h"

namespace engine::services::Privacy {
namespace {
int shown = 0;
}

int Consent() { return kConsentUnknown; }

void ShowPrivacyScreen(std::function<void()> action) {
  ++shown;
  Log::Info("privacy settings asked for: the desktop has no consent screen");
  if (action) action();
}

int privacyScreensShown() { return shown; }

void ResetForTests() { shown = 0; }

}  // namespace engine::services::Privacy
