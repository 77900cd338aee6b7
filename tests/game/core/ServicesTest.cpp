/*
 * Runs the game's wrappers for ads, haptics, consent, rating, analytics and remote config against
 * the engine's services. Configure() picks how ads behave: None shows nothing, Instant closes an
 * ad at once and grants the reward, and Window leaves a card open until a call, a button or the
 * countdown closes it. No ad is shown before Configure() has run. The ad helpers stop time before
 * the show and leave it to the callback to restart it, so a lost callback would leave the game
 * frozen. The services are shared state, so the order of calls within a test matters.
 */
#include <filesystem>
#include <fstream>
#include <functional>

#include "GameFixture.h"
#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "engine/services/Privacy.h"
#include "engine/services/RateUs.h"
#include "engine/services/Vibration.h"
#include "engine/store/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/HapticFeedbackController.h"
#include "game/core/MV_RemoteConfigHelper.h"
#include "game/core/PrivacySettingsManager.h"
#include "game/core/SNPAnalytics.h"
#include "game/core/SNPCore.h"
#include "game/core/SNPGameProgression.h"
#include "game/core/SNPInterstitials.h"
#include "game/core/SNPPrivacySettings.h"
#include "game/core/SNPRateUs.h"
#include "game/core/SNPRewardedAds.h"

namespace game::testing {
namespace {

namespace Ads = engine::services::Ads;
using engine::services::AdsMode;

// Cards the test closes by hand, as a player would in the window.
class RecordingPresenter : public Ads::Presenter {
 public:
  // The service takes ownership of the presenter, so the count lives in the test, where it can
  // still be read. That integer has to outlive the last Open().
  explicit RecordingPresenter(int* opened) : opened_(opened) {}
  void Open(const Ads::Card&) override { ++*opened_; }
  void Close() override {}

 private:
  int* opened_;
};

class ServicesTest : public GameFixture {
 protected:
  // The empty path given to SetFile() replaces any earlier one, so a test that reads the events
  // file has to call SetFile() after this. The mode and the connection state are set before
  // SNPCore::Setup(), which starts the game's side with them.
  void Configure(AdsMode mode, bool online = true) {
    engine::services::Configure({mode, online});
    engine::services::Analytics::SetFile({});
    SNPCore::Setup();
  }
  // The callers' pattern: stop time, show, and let the callback restart it.
  bool ShowInterstitial(int* continued) {
    // The result tells whether an ad was shown. The callback runs in both cases, at once if there
    // is none, so callers must not continue a second time when they get false.
    engine::Time::SetTimeScale(0);
    return SNPInterstitials::Show("post_level", nullptr, [continued] {
      engine::Time::SetTimeScale(1);
      ++*continued;
    });
  }
  // `results` counts the calls and `rewarded` keeps the last answer, so a test can tell a callback
  // that never came from one that said no.
  bool ShowVideo(int* results, bool* rewarded) {
    engine::Time::SetTimeScale(0);
    return SNPRewardedAds::Show("daily_reward", nullptr, [results, rewarded](bool r) {
      engine::Time::SetTimeScale(1);
      ++*results;
      *rewarded = r;
    });
  }
  HapticFeedbackController* Haptics() {
    engine::GameObject::Create("Haptics")->AddComponent<HapticFeedbackController>();
    return HapticFeedbackController::Instance();
  }
};

TEST_F(ServicesTest, AnInterstitialWithoutAnAdContinuesAtOnceAndRestoresTime) {
  // The round without any setup has to come first, as Configure() is not undone between the
  // rounds.
  for (bool setUp : {false, true}) {
    if (setUp) Configure(AdsMode::None);
    int continued = 0;
    EXPECT_FALSE(ShowInterstitial(&continued));
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(SNPRewardedAds::IsReady());
  }
}

TEST_F(ServicesTest, InstantAdsCloseAtOnceAndReward) {
  Configure(AdsMode::Instant);
  int continued = 0, results = 0;
  bool rewarded = false;
  EXPECT_TRUE(ShowInterstitial(&continued));
  EXPECT_EQ(continued, 1);
  EXPECT_TRUE(SNPRewardedAds::IsReady());
  EXPECT_TRUE(ShowVideo(&results, &rewarded));
  EXPECT_EQ(results, 1);
  EXPECT_TRUE(rewarded);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(ServicesTest, ACallbackWhoseOwnerIsGoneWhenTheAdClosesIsDroppedNotCalled) {
  Configure(AdsMode::Window);
  int opened = 0;
  Ads::SetPresenter(std::make_unique<RecordingPresenter>(&opened));
  auto* owner = engine::GameObject::Create("Owner");
  int continued = 0, results = 0;
  ASSERT_TRUE(SNPInterstitials::Show("post_level", owner, [&] { ++continued; }));
  engine::Destroy(owner);
  // Destroy() takes effect at the end of the frame, so without this step the owner would still be
  // there when the ad closes.
  eng->Step();
  engine::LogCapture log;
  Ads::ContinueInterstitial();
  EXPECT_EQ(continued, 0);
  // The dropped callback leaves one log entry that names the placement.
  EXPECT_EQ(log.Count("post_level"), 1);

  // The counterpart: with its owner still alive, the callback is called.
  auto* live = engine::GameObject::Create("Live");
  ASSERT_TRUE(SNPRewardedAds::Show("daily_reward", live, [&](bool) { ++results; }));
  Ads::CloseRewarded(true);
  EXPECT_EQ(results, 1);
}

TEST_F(ServicesTest, AVideoClosedEarlyPaysNothingAndOneWatchedToTheEndPays) {
  Configure(AdsMode::Window);
  int opened = 0;
  Ads::SetPresenter(std::make_unique<RecordingPresenter>(&opened));
  int results = 0;
  // Starts as true so that the false further down can only have come from the callback.
  bool rewarded = true;
  ASSERT_TRUE(ShowVideo(&results, &rewarded));
  eng->RunFrames(60);  // time scale 0: the countdown runs in real time
  EXPECT_EQ(results, 0);
  Ads::CloseRewarded(false);
  EXPECT_EQ(results, 1);
  EXPECT_FALSE(rewarded);
  EXPECT_EQ(engine::Time::timeScale(), 1);

  ASSERT_TRUE(ShowVideo(&results, &rewarded));
  // Sixty frames for each second of the countdown, plus two so that rounding can't leave it just
  // short of the end. Nobody closes this card: running out is what pays the reward.
  eng->RunFrames(static_cast<int>(Ads::kRewardedSeconds * 60) + 2);
  EXPECT_EQ(results, 2);
  EXPECT_TRUE(rewarded);
  EXPECT_EQ(opened, 2);
}

TEST_F(ServicesTest, ASecondShowWhileAnAdIsOpenIsRefusedAndNoCallbackIsLost) {
  Configure(AdsMode::Window);
  int opened = 0;
  Ads::SetPresenter(std::make_unique<RecordingPresenter>(&opened));
  engine::LogCapture log;
  int first = 0, second = 0, results = 0;
  bool rewarded = true;
  ASSERT_TRUE(ShowInterstitial(&first));
  // The refused call still restarts time through its own callback, although the first card is
  // open.
  EXPECT_FALSE(ShowInterstitial(&second));
  EXPECT_EQ(second, 1) << "the refused one continues at once";
  EXPECT_FALSE(ShowVideo(&results, &rewarded));
  EXPECT_EQ(results, 1);
  EXPECT_FALSE(rewarded);
  // One refusal for the interstitial and one for the video: an open card blocks both kinds.
  EXPECT_EQ(log.Count("refused"), 2);
  EXPECT_EQ(first, 0) << "the open card still waits for the player";
  Ads::ContinueInterstitial();
  EXPECT_EQ(first, 1);
  // No card is open any more, so this call finds no callback left to run.
  Ads::ContinueInterstitial();
  EXPECT_EQ(first, 1) << "exactly once";
  EXPECT_EQ(opened, 1);
}

TEST_F(ServicesTest, TheWindowsCardsAreClosedWithTheirButtons) {
  Configure(AdsMode::Window);
  // No presenter is set in this test, so the cards are real objects in the scene, found by their
  // path. A failed assertion leaves only the lambda, not the test.
  auto press = [](const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    ASSERT_NE(go, nullptr) << path;
    go->GetComponent<engine::Button>()->Press();
  };
  int continued = 0, results = 0;
  bool rewarded = true;
  ASSERT_TRUE(ShowInterstitial(&continued));
  eng->Step();
  press("AdCard/Panel/Continue");
  EXPECT_EQ(continued, 1);
  // The closed card is removed by the end of the frame, so it can be looked up as gone only after
  // a step.
  eng->Step();
  EXPECT_EQ(engine::GameObject::Find("AdCard"), nullptr);

  ASSERT_TRUE(ShowVideo(&results, &rewarded));
  // One frame more than a second, so the first second has surely passed and the countdown shows 4.
  eng->RunFrames(61);
  EXPECT_EQ(engine::GameObject::Find("AdCard/Panel/Countdown")->GetComponent<engine::Text>()->text, "Reward in 4");
  press("AdCard/Panel/Skip");
  EXPECT_EQ(results, 1);
  EXPECT_FALSE(rewarded);
}

TEST_F(ServicesTest, HapticsAreThrottledAndPausedWhileAnAdHasTheSound) {
  Configure(AdsMode::Window);
  int opened = 0;
  Ads::SetPresenter(std::make_unique<RecordingPresenter>(&opened));
  // A reference to the service's own list, so the sizes below grow with each vibration that is
  // played.
  auto& played = engine::services::Vibration::Played();
  Haptics();
  HapticFeedbackController::TriggerHaptics(HapticKind::Selection);
  HapticFeedbackController::TriggerHaptics(HapticKind::Success);
  EXPECT_EQ(played, std::vector<HapticKind>{HapticKind::Selection}) << "two requests within 0.1 s play once";
  HapticFeedbackController::TriggerHaptics(HapticKind::LightImpact, true);
  EXPECT_EQ(played.size(), 2u) << "a forced one always plays";
  engine::Time::SetTimeScale(0);  // the settings menu stops time
  // Seven frames of 1/60 s are about 0.117 s, just past the 0.1 s wait. Six would land right on
  // the limit.
  eng->RunFrames(7);
  HapticFeedbackController::TriggerHaptics(HapticKind::Warning);
  EXPECT_EQ(played.size(), 3u) << "the wait counts in real time";

  int continued = 0;
  ASSERT_TRUE(ShowInterstitial(&continued));
  eng->RunFrames(7);
  // Forcing skips the wait between two vibrations, but neither the pause during an ad nor the
  // switch tested at the end.
  HapticFeedbackController::TriggerHaptics(HapticKind::MediumImpact, true);
  EXPECT_EQ(played.size(), 3u) << "paused while the ad has the sound";
  Ads::ContinueInterstitial();
  HapticFeedbackController::TriggerHaptics(HapticKind::MediumImpact, true);
  EXPECT_EQ(played.size(), 4u);

  HapticFeedbackController::ToggleHaptics(false);
  HapticFeedbackController::TriggerHaptics(HapticKind::HeavyImpact, true);
  EXPECT_EQ(played.size(), 4u) << "off";
}

TEST_F(ServicesTest, HapticsAreSwitchedOnAtEveryStart) {
  engine::Prefs::SetInt("HapticsEnabled", 0);
  bool announced = false;
  // Subscribed before the controller exists, because the announcement is made while it is being
  // created. The event is static and the lambda refers to a local variable, so Clear() has to run
  // before the test returns.
  HapticFeedbackController::OnHapticsEnabledChanged.Subscribe([&](bool on) { announced = on; });
  EXPECT_TRUE(Haptics()->_currentlyActive);
  EXPECT_EQ(engine::Prefs::GetInt("HapticsEnabled"), 1);
  EXPECT_TRUE(announced);
  HapticFeedbackController::OnHapticsEnabledChanged.Clear();
}

TEST_F(ServicesTest, ConsentIsUnknownSoThePrivacyLinksAreShownInstead) {
  EXPECT_EQ(SNPPrivacySettings::CustomConsentGetConsent(), ConsentType::UNKNOWN);
  EXPECT_FALSE(PrivacySettingsManager::ShouldShowPrivacySettings());
  // Consent is asked for before and after the setup, since setting up the services must not turn
  // the unknown answer into a known one.
  Configure(AdsMode::Instant);
  EXPECT_EQ(SNPPrivacySettings::CustomConsentGetConsent(), ConsentType::UNKNOWN);
  EXPECT_FALSE(PrivacySettingsManager::ShouldShowPrivacySettings());
  bool closed = false;
  SNPPrivacySettings::ShowPrivacySettings([&] { closed = true; });
  EXPECT_TRUE(closed);
}

TEST_F(ServicesTest, RateUsOpensTheStorePageOnlyWhenOnlineAndOtherwiseTellsThePlayer) {
  namespace RateUs = engine::services::RateUs;
  // In the window, so that the notice is a card the player sees and closes.
  eng.reset();
  eng = std::make_unique<engine::Engine>(engine::EngineConfig{false, 1.0f / 60, false});
  Configure(AdsMode::Window, false);
  EXPECT_FALSE(SNPCore::IsConnectedToTheInternet());
  SNPRateUs::Button();
  EXPECT_EQ(RateUs::storePagesOpened(), 0);
  // The press is logged even though there is no connection and no store page is opened.
  EXPECT_EQ(engine::services::Analytics::Count("rateUsButton"), 1);
  EXPECT_EQ(RateUs::noConnectionNoticesShown(), 1);
  eng->Step();
  engine::GameObject* title = engine::GameObject::Find("AdCard/Panel/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<engine::Text>()->text, "No internet connection");
  engine::GameObject::Find("AdCard/Panel/OK")->GetComponent<engine::Button>()->Press();
  eng->Step();
  EXPECT_EQ(engine::GameObject::Find("AdCard"), nullptr);
  SNPRateUs::Popup();
  EXPECT_EQ(RateUs::promptsShown(), 1);

  // Ends the offline setup so that the Configure() below starts again with a connection.
  SNPCore::Shutdown();
  Configure(AdsMode::Instant, true);
  SNPRateUs::Button();
  EXPECT_EQ(RateUs::storePagesOpened(), 1);
  // Still the one notice from the offline part; the counters run on across the second setup.
  EXPECT_EQ(RateUs::noConnectionNoticesShown(), 1) << "online, the player goes to the store";
}

TEST_F(ServicesTest, AnalyticsEventsGoToMemoryAndToAJsonLinesFile) {
  Configure(AdsMode::Instant);
  auto file = std::filesystem::temp_directory_path() / ("analytics-" + std::to_string(::getpid()) + ".jsonl");
  std::filesystem::remove(file);
  engine::services::Analytics::SetFile(file);
  SNPAnalytics::LogEvent(AnalyticsTargets::ANALYTICS_TARGET_FIREBASE, "rvClicked",
                         {{"location", "daily_reward"}, {"lastMissionID", 3}}, false, false);
  // A target of 0 selects no receiver, so this event reaches neither memory nor the file. The two
  // events counted below are rvClicked and the level-up.
  SNPAnalytics::LogEvent(0, "ignored", EventParams::object(), false, false);
  SNPGameProgression::FirebaseEvents::LevelUp(2);
  EXPECT_EQ(SNPGameProgression::FirebaseEvents::currentLevel(), 2);
  ASSERT_EQ(engine::services::Analytics::Events().size(), 2u);
  std::ifstream in(file);
  std::string line;
  std::vector<nlohmann::json> lines;
  while (std::getline(in, line)) lines.push_back(*engine::ParseJson(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "rvClicked");
  EXPECT_EQ(lines[0]["params"]["lastMissionID"], 3);
  EXPECT_EQ(lines[1]["params"]["level"], 2);
  std::filesystem::remove(file);
}

// A soak logs thousands of events, ads and vibrations: memory keeps only the newest of each, in
// order, while the file still gets every event.
TEST_F(ServicesTest, ALongRunKeepsOnlyTheNewestRecordsInMemory) {
  namespace Analytics = engine::services::Analytics;
  namespace Vibration = engine::services::Vibration;
  Configure(AdsMode::Instant);
  auto file = std::filesystem::temp_directory_path() / ("analytics-long-" + std::to_string(::getpid()) + ".jsonl");
  std::filesystem::remove(file);
  Analytics::SetFile(file);
  // One row per kind of record. `add` stores the running number inside the record and `kept` reads
  // it back, so a single loop can check the order of all three.
  struct Log {
    const char* what;
    std::function<void(int)> add;
    std::function<std::vector<int>()> kept;  // the numbers of what is kept, oldest first
    std::size_t limit;
  };
  const std::vector<Log> logs = {
      {"analytics events",
       [](int i) {
         Analytics::Log("soak", {{"i", i}});
       },
       [] {
         std::vector<int> out;
         for (const auto& e : Analytics::Events()) out.push_back(e.params.value("i", -1));
         return out;
       },
       256},
      {"shown ads", [](int i) { Ads::ShowInterstitial("p" + std::to_string(i), [] {}); },
       [] {
         std::vector<int> out;
         // The placement is the letter p and the number, so "p17" gives 17.
         for (const auto& a : Ads::History()) out.push_back(std::stoi(a.placement.substr(1)));
         return out;
       },
       1024},
      {"vibrations", [](int i) { Vibration::Play(static_cast<HapticKind>(i)); },
       [] {
         std::vector<int> out;
         for (HapticKind kind : Vibration::Played()) out.push_back(static_cast<int>(kind));
         return out;
       },
       1024},
  };
  constexpr int kLogged = 5000;
  for (const Log& log : logs) {
    for (int i = 0; i < kLogged; ++i) log.add(i);
    std::vector<int> kept = log.kept();
    // A list may drop old records in batches, so any size from half the limit up to the limit will
    // do: 128 to 256 for the events.
    EXPECT_GE(kept.size(), log.limit / 2) << log.what;
    EXPECT_LE(kept.size(), log.limit) << log.what;
    // The kept numbers must be the last ones, without a gap. With 200 kept, entry 0 is 5000 - 200
    // = 4800 and entry 199 is 4999. The loop stops at the first mismatch, since one shift would
    // make each later entry fail too.
    for (size_t k = 0; k < kept.size(); ++k)
      if (kept[k] != kLogged - static_cast<int>(kept.size() - k)) {
        ADD_FAILURE() << log.what << ": entry " << k << " of the kept is " << kept[k];
        break;
      }
  }
  std::ifstream in(file);
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  // The ads and vibrations of this test add no lines of their own, or the count would be higher.
  EXPECT_EQ(lines, kLogged) << "the file keeps every event";
  std::filesystem::remove(file);
}

TEST_F(ServicesTest, RemoteReadyIsAnnouncedOnceWhenOnline) {
  int ready = 0;
  MV_RemoteConfigHelper::OnRemoteReady.Subscribe([&] { ++ready; });
  // The helper is created before the setup so that it is already listening when the first fetch
  // completes.
  engine::GameObject::Create("Remote")->AddComponent<MV_RemoteConfigHelper>();
  EXPECT_EQ(ready, 0) << "nothing fetched yet";
  Configure(AdsMode::Instant);
  EXPECT_EQ(ready, 1);
  // A second completed fetch must not be announced again.
  engine::services::Analytics::RemoteFetchCompleted().Invoke(true);
  EXPECT_EQ(ready, 1);
  // The static event would otherwise keep a lambda that refers to this test's local counter.
  MV_RemoteConfigHelper::OnRemoteReady.Clear();
}

}  // namespace
}  // namespace game::testing
