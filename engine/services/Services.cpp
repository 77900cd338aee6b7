/*
 * Holds the current config, which Configure replaces as a whole, and passes a test reset on to the
 * service modules.
 */
#include "engine/services/Services.h"

#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "engine/services/Privacy.h"
#include "engine/services/RateUs.h"
#include "engine/services/ShareSheet.h"
#include "engine/services/Vibration.h"
#include "engine/services/WebPage.h"

namespace engine::services {
namespace {
Config current;
}

void Configure(const Config& config) {
  current = config;
  Analytics::WriteToDataFolder();
}

const Config& CurrentConfig() { return current; }

bool IsConnectedToTheInternet() { return current.online; }

void ResetForTests() {
  // The default is online with instant ads, so a reset also undoes an earlier offline or windowed
  // setup.
  current = Config{};
  Ads::ResetForTests();
  Analytics::ResetForTests();
  RateUs::ResetForTests();
  Vibration::ResetForTests();
  Privacy::ResetForTests();
  ShareSheet::ResetForTests();
  WebPage::ResetForTests();
}

}  // namespace engine::services
