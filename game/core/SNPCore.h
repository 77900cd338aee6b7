// The services SDK's core: Setup creates the platform implementation that every entry point of
// the SDK (SNPAnalytics, SNPBanners, SNPInterstitials, SNPRewardedAds, SNPGameProgression,
// SNPPrivacySettings, SNPRateUs) forwards to; without one, each behaves as a platform with no
// services (no ads, unknown consent).
#pragma once
#include "engine/core/Event.h"

namespace game {

class SNPCore {
 public:
  // Once per process; a second call only warns.
  static void Setup();
  static bool hasImplementation();
  static bool IsConnectedToTheInternet();
  // True when the SDK takes the sound over for an ad, false when it gives it back.
  static inline engine::Event<bool> PauseGameMusicEvent;
  // Drops the implementation again (tests of a platform without services).
  static void Shutdown();
};

}  // namespace game
