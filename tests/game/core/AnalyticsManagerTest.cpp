// Each analytics operation as the event and parameters that reach the services: ids sent one or
// two higher, no value for a level of -1, the video's readiness at the call, the mission end
// before the level-up, and the mini missions of the first ten non-VIP levels only.
#include "GameFixture.h"
#include "engine/services/Analytics.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/LevelManager.h"

namespace game::testing {
namespace {

using engine::services::AdsMode;
using nlohmann::json;

// Lets a test set up the services, make calls and read back just the events those calls produced.
class AnalyticsManagerTest : public GameFixture {
 protected:
  // Configures the services before SNPCore::Setup, in the same order as UpgradeFixture. The second
  // field is the online flag, kept true so that the ads mode is all that varies between tests.
  void Configure(AdsMode mode) {
    engine::services::Configure({mode, true});
    engine::services::Analytics::SetFile({});
    SNPCore::Setup();
  }
  // The events sent since the last call, as (name, parameters).
  std::vector<std::pair<std::string, json>> Sent() {
    // Copies the events from seen_ to the end of the list and then moves seen_ there. If two were
    // already read and the list holds three, only the third is returned.
    std::vector<std::pair<std::string, json>> out;
    const auto& events = engine::services::Analytics::Events();
    for (size_t i = seen_; i < events.size(); ++i) out.emplace_back(events[i].name, events[i].params);
    seen_ = events.size();
    return out;
  }
  // Index of the first event not yet returned; it has to go back to 0 whenever the event list is
  // emptied.
  size_t seen_ = 0;
};

TEST_F(AnalyticsManagerTest, OperationsToEventsAndParameters) {
  Configure(AdsMode::Instant);
  using Events = std::vector<std::pair<std::string, json>>;
  // A call and the full list of events it must send, in order.
  struct Case {
    const char* what;
    std::function<void()> call;
    Events want;
  };
  // Level indices count from 0 and are sent from 1, so level 3 goes out as missionID 4, while
  // finishing level 0 reports level 2, the one reached. Optional level ids shift by one as well,
  // but the stage number of a mini mission is sent as given. A last level of -1 becomes null and
  // not 0.
  const Case cases[] = {
      {"the first level starts",
       [] { AnalyticsManager::LevelStart(0, "popsicle", "new"); },
       {{"missionStarted", {{"missionID", 1}, {"missionType", "popsicle"}, {"missionStartedType", "new"}}}}},
      {"the first level ends: the mission, then the level-up",
       [] { AnalyticsManager::LevelEnd(0, "popsicle", "new"); },
       {{"missionComplete", {{"missionType", "popsicle"}, {"missionStartedType", "new"}}},
        {"levelUp", {{"level", 2}}}}},
      {"a VIP level starts",
       [] { AnalyticsManager::OptionalLevelStart(4, 0, "vip_unicorn"); },
       {{"optionalMissionStarted",
         {{"lastMissionID", 5}, {"optionalLevelID", 1}, {"optionalLevelName", "vip_unicorn"}}}}},
      {"a VIP level ends",
       [] { AnalyticsManager::OptionalLevelEnd(4, 2, "vip_unicorn"); },
       {{"optionalLevelCompleted",
         {{"lastMissionID", 5}, {"optionalLevelID", 3}, {"optionalLevelName", "vip_unicorn"}}}}},
      {"a VIP level fails",
       [] { AnalyticsManager::OptionalLevelFailed(4, 2, "vip_unicorn"); },
       {{"optionalLevelFailed", {{"lastMissionID", 5}, {"optionalLevelID", 3}, {"optionalLevelName", "vip_unicorn"}}}}},
      {"a stage starts",
       [] { AnalyticsManager::MiniLevelStart(3, 1, "regular_pour", "new"); },
       {{"miniLevelStarted",
         {{"missionID", 4},
          {"miniMissionID", 1},
          {"miniMissionName", "regular_pour"},
          {"missionStartedType", "new"}}}}},
      {"a stage ends",
       [] { AnalyticsManager::MiniLevelEnd(3, 2, "regular_smash", "new"); },
       {{"miniLevelCompleted",
         {{"missionID", 4},
          {"miniMissionID", 2},
          {"miniMissionName", "regular_smash"},
          {"missionStartedType", "new"}}}}},
      {"an offer is shown",
       [] { AnalyticsManager::RVImpression("vip_cut_poop", 3); },
       {{"rvImpression", {{"location", "vip_cut_poop"}, {"adReady", true}, {"lastMissionID", 4}}}}},
      {"an offer before any level",
       [] { AnalyticsManager::RVImpression("daily_reward", -1); },
       {{"rvImpression", {{"location", "daily_reward"}, {"adReady", true}, {"lastMissionID", nullptr}}}}},
      {"an offer is pressed",
       [] { AnalyticsManager::RVClicked("3x_coins_postlevel", -1); },
       {{"rvClicked", {{"location", "3x_coins_postlevel"}, {"adReady", true}, {"lastMissionID", nullptr}}}}},
      {"a video pays",
       [] { AnalyticsManager::RVWatched("free_coins_shop", 0); },
       {{"rvWatched", {{"location", "free_coins_shop"}, {"lastMissionID", 1}}}}},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.what);
    cs.call();
    // Whole lists are compared, so an extra event, a missing parameter or a levelUp ahead of its
    // missionComplete fails the case.
    EXPECT_EQ(Sent(), cs.want);
  }
}

TEST_F(AnalyticsManagerTest, ReadinessIsTheVideosAtTheCall) {
  for (AdsMode mode : {AdsMode::None, AdsMode::Instant}) {
    SCOPED_TRACE(mode == AdsMode::None ? "no ads" : "instant ads");
    // Each round starts from fresh services: the old state is reset and SNPCore shut down before
    // Configure sets both up again in the other mode.
    engine::services::ResetForTests();
    SNPCore::Shutdown();
    // Left at 3 after the first round, this would make Sent() skip the three events of the second.
    seen_ = 0;
    Configure(mode);
    AnalyticsManager::RVImpression("vip_cone_banana", 2);
    AnalyticsManager::RVClicked("vip_cone_banana", 2);
    AnalyticsManager::RVWatched("vip_cone_banana", 2);
    auto sent = Sent();
    // The checks below index three entries, so a wrong count must end the test here.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].second["adReady"], mode == AdsMode::Instant);
    EXPECT_EQ(sent[1].second["adReady"], mode == AdsMode::Instant);
    // A watched video reports no readiness, so the key must be absent altogether and not merely
    // false.
    EXPECT_FALSE(sent[2].second.contains("adReady"));
  }
}

// Mini missions go out while the completed-level count is at most 9 and the level is no VIP level.
TEST_F(AnalyticsManagerTest, MiniMissionsOnlyOnTheFirstTenNonVipLevels) {
  Configure(AdsMode::Instant);
  struct Case {
    int levelCount;
    bool vip;
    bool sent;
  };
  // 9 and 10 sit on either side of the limit. The VIP case uses a count of 3, which would be sent
  // otherwise, so only the VIP flag can hold it back.
  for (Case cs : {Case{0, false, true}, Case{9, false, true}, Case{10, false, false}, Case{3, true, false}}) {
    SCOPED_TRACE("level count " + std::to_string(cs.levelCount) + (cs.vip ? " on a VIP level" : ""));
    // The stored count and VIP flag are set before the calls, since they decide whether mini
    // missions go out.
    LevelManager::LEVELCOUNT.Set(cs.levelCount);
    LevelManager::ISVIPLEVEL.Set(cs.vip ? 1 : 0);
    AnalyticsManager::MiniLevelStart(cs.levelCount, 1, "popsicle_mold", "new");
    AnalyticsManager::MiniLevelEnd(cs.levelCount, 1, "popsicle_mold", "new");
    auto sent = Sent();
    // Two events are one start and one end; a suppressed level must send neither.
    EXPECT_EQ(sent.size(), cs.sent ? 2u : 0u);
  }
}

}  // namespace
}  // namespace game::testing
