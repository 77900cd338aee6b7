/*
 * Implements the SDK's static entry points on top of the engine's services. Setup raises the setUp
 * flag, relays the ads' sound takeover to PauseGameMusicEvent and fetches the remote
 * configuration; the entry points test that flag before they reach a service. Ad callbacks pass
 * through BoundTo first, so one that arrives late cannot run for a destroyed owner. Mission and
 * level events are built here and sent through SNPAnalytics::LogEvent. Shutdown undoes the relay
 * and clears the flag and the level.
 */
#include "game/core/ServicesSdk.h"

#include "engine/core/Log.h"
#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "engine/services/Privacy.h"
#include "engine/services/RateUs.h"
#include "engine/services/Services.h"

namespace game {
namespace {
// Stands for the implementation itself: hasImplementation returns it.
bool setUp = false;
int sdkLevel = 0;
int audioRelay = 0;  // subscription that forwards the ads' sound takeover
}  // namespace

void SNPCore::Setup() {
  // A second pass would subscribe again, so a sound change would be relayed twice, and audioRelay
  // would lose the first subscription's id.
  if (setUp) {
    engine::Log::Warning("services SDK: Setup was already called");
    return;
  }
  setUp = true;
  audioRelay =
      engine::services::Ads::AudioPauseChanged().Subscribe([](bool pause) { PauseGameMusicEvent.Invoke(pause); });
  engine::services::Analytics::FetchRemoteConfig();
}

bool SNPCore::hasImplementation() { return setUp; }

// Reads as offline before Setup, whatever the device's real connection.
bool SNPCore::IsConnectedToTheInternet() { return setUp && engine::services::IsConnectedToTheInternet(); }

void SNPCore::Shutdown() {
  // audioRelay holds a live subscription only while setUp is true, so the flag is tested before it
  // is cleared.
  if (setUp) engine::services::Ads::AudioPauseChanged().Unsubscribe(audioRelay);
  setUp = false;
  sdkLevel = 0;
}

void SNPBanners::Show() {
  if (setUp) engine::services::Ads::ShowBanner();
}

namespace {
// Wraps a callback so that it runs only while its owner lives.
template <class... A>
std::function<void(A...)> BoundTo(const std::string& location, const engine::Object* owner,
                                  std::function<void(A...)> fn) {
  // An empty callback is returned unwrapped: a wrapper would count as non-empty, pass the callers'
  // null test and throw when it called fn.
  if (!owner || !fn) return fn;
  // Weak, so a pending ad does not prolong the owner's life record; the raw owner pointer is not
  // kept.
  std::weak_ptr<engine::detail::Life> life = owner->life();
  return [location, life, fn = std::move(fn)](A... a) {
    auto l = life.lock();
    // The record may be gone, or still held elsewhere but marked dead; both mean the owner is
    // destroyed.
    if (!l || !l->alive) {
      engine::Log::Info("ad '" + location + "' closed after its owner was destroyed; callback dropped");
      return;
    }
    fn(a...);
  };
}
}  // namespace

bool SNPInterstitials::Show(const std::string& location, const engine::Object* owner,
                            std::function<void()> onContinueAction) {
  onContinueAction = BoundTo(location, owner, std::move(onContinueAction));
  if (setUp) return engine::services::Ads::ShowInterstitial(location, std::move(onContinueAction));
  // Runs before Show returns, so the caller must be ready for it during the call.
  if (onContinueAction) onContinueAction();
  return false;
}

bool SNPRewardedAds::IsReady() { return setUp && engine::services::Ads::IsRewardedReady(); }

bool SNPRewardedAds::Show(const std::string& location, const engine::Object* owner,
                          std::function<void(bool)> onResultAction) {
  onResultAction = BoundTo(location, owner, std::move(onResultAction));
  if (setUp) return engine::services::Ads::ShowRewarded(location, std::move(onResultAction));
  if (onResultAction) onResultAction(false);
  return false;
}

void SNPAnalytics::LogEvent(std::int64_t targets, const std::string& eventName, const EventParams& eventParams, bool,
                            bool) {
  // targets is a bit mask: 6 contains bit 4 and is sent, 3 does not and is dropped. The two
  // unnamed flags have no effect here.
  if (!setUp || (targets & AnalyticsTargets::ANALYTICS_TARGET_FIREBASE) == 0) return;
  engine::services::Analytics::Log(eventName, eventParams);
}

void SNPGameProgression::FirebaseEvents::MissionStarted(int missionID, const EventParams& additionalParams) {
  engine::Log::Warning("FirebaseEvents:MissionStarted: missionID=" + std::to_string(missionID));
  // Copies the caller's parameters, or starts from an empty object if they are not one, then sets
  // missionID over any value of that name.
  EventParams p = additionalParams.is_object() ? additionalParams : EventParams::object();
  p["missionID"] = missionID;
  SNPAnalytics::LogEvent(AnalyticsTargets::ANALYTICS_TARGET_FIREBASE, "missionStarted", p, false, true);
}

void SNPGameProgression::FirebaseEvents::MissionComplete(const EventParams& additionalParams) {
  engine::Log::Warning("FirebaseEvents:MissionComplete:");
  SNPAnalytics::LogEvent(AnalyticsTargets::ANALYTICS_TARGET_FIREBASE, "missionComplete",
                         additionalParams.is_object() ? additionalParams : EventParams::object(), false, true);
}

void SNPGameProgression::FirebaseEvents::LevelUp(int level, const EventParams& additionalParams) {
  engine::Log::Warning("FirebaseEvents:LevelUp: level=" + std::to_string(level));
  // Stored even before Setup, when the event itself is dropped.
  sdkLevel = level;
  EventParams p = additionalParams.is_object() ? additionalParams : EventParams::object();
  p["level"] = level;
  SNPAnalytics::LogEvent(AnalyticsTargets::ANALYTICS_TARGET_FIREBASE, "levelUp", p, false, true);
}

int SNPGameProgression::FirebaseEvents::currentLevel() { return sdkLevel; }

ConsentType SNPPrivacySettings::CustomConsentGetConsent() {
  if (!setUp) return ConsentType::UNKNOWN;
  int c = engine::services::Privacy::Consent();
  // The range check keeps an unlisted number, such as -1 or 5, from becoming a ConsentType without
  // a name.
  return c >= 0 && c <= 4 ? static_cast<ConsentType>(c) : ConsentType::UNKNOWN;
}

void SNPPrivacySettings::ShowPrivacySettings(std::function<void()> action) {
  // Without an implementation action is dropped and never runs, so game flow must not depend on
  // it.
  if (setUp) engine::services::Privacy::ShowPrivacyScreen(std::move(action));
}

void SNPRateUs::Popup() {
  if (!setUp || !ratingEnabled) return;
  engine::services::RateUs::ShowPrompt();
}

void SNPRateUs::Button() {
  if (!setUp || !ratingEnabled) return;
  if (SNPCore::IsConnectedToTheInternet()) {
    engine::services::RateUs::OpenStorePage();
    return;
  }
  engine::services::Analytics::Log("rateUsButton", {{"popup", "no_internet"}});
  engine::services::RateUs::ShowNoConnection();
}

}  // namespace game
