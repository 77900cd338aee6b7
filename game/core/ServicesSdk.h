// The services SDK's entry points: advertising, analytics, mission events, consent, rate-us
// and connectivity. Each forwards to the platform implementation that Setup creates; without
// one, every entry point behaves as a platform with no services (no ads, unknown consent).
#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game {

// String-to-value parameters of an analytics event (an object).
using EventParams = nlohmann::json;

namespace AnalyticsTargets {
inline constexpr std::int64_t ANALYTICS_TARGET_FIREBASE = 4;
}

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

class SNPBanners {
 public:
  static void Show();
};

class SNPInterstitials {
 public:
  // True when an ad is shown: onContinueAction runs once when it closes. False when none is:
  // onContinueAction has already run. The callback is bound to `owner` (null: to nothing): once
  // the owner is destroyed it is dropped with a log line, never called.
  static bool Show(const std::string& location, const engine::Object* owner, std::function<void()> onContinueAction);
};

class SNPRewardedAds {
 public:
  static bool IsReady();
  // Like SNPInterstitials::Show; the result is true only when the reward was earned.
  static bool Show(const std::string& location, const engine::Object* owner, std::function<void(bool)> onResultAction);
};

class SNPAnalytics {
 public:
  static void LogEvent(std::int64_t targets, const std::string& eventName, const EventParams& eventParams, bool timed,
                       bool internalEvent);
};

class SNPGameProgression {
 public:
  class FirebaseEvents {
   public:
    static void MissionStarted(int missionID, const EventParams& additionalParams);
    static void MissionComplete(const EventParams& additionalParams);
    static void LevelUp(int level, const EventParams& additionalParams = EventParams::object());
    static int currentLevel();
  };
};

enum class ConsentType { UA = 0, NPA = 1, PA = 2, NE = 3, UNKNOWN = 4 };

class SNPPrivacySettings {
 public:
  static ConsentType CustomConsentGetConsent();
  static void ShowPrivacySettings(std::function<void()> action = {});
};

class SNPRateUs {
 public:
  static void Popup();
  static void Button();
  // The SDK's own switch for rating prompts.
  static inline bool ratingEnabled = true;
};

}  // namespace game
