// The per-frame polling of video readiness: one flag served a frame in a fixed order, tints that
// follow readiness, and impressions only when a video becomes ready.
#include "ScreenFixture.h"
#include "game/progression/VIPUnlockManager.h"

namespace game::testing {
namespace {

using engine::services::AdsMode;

// Boots the level screen at three completed levels and then drives the controller by hand: a test
// sets check flags and an ads mode, steps the engine one frame, and reads the tints and the
// analytics count. The flags, tints and remembered readiness live on the one shared UIController,
// so each round has to reset what the round before it left there.
class PollingTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    Boot(3);
    // Bare, hidden objects take the place of the scene's tints, so activeSelf() tells only what
    // the polling did. This has to follow Boot, which brings up the controller that owns these
    // fields.
    for (auto* tint : {&UI().Cash3XTint, &UI().freeCoinsButtonTint, &UI().VIPTint, &UI().dailyRewardRVTint}) {
      *tint = engine::GameObject::Create("Tint");
      (*tint)->SetActive(false);
    }
  }
  // Clears the requests to poll, not the remembered readiness such as VIPRVAvailable, which a test
  // sets itself.
  static void ClearFlags() {
    UI().checkRVAvailable = UI().checkFreeCoinsRVAvailable = UI().checkVIPRVAvailable = false;
    UI().checkScrollBarRVAvailable = UI().checkDailyRVAvailable = false;
  }
};

TEST_F(PollingTest, OnlyTheFirstSetFlagIsServedEachFrame) {
  // With no video a served flag turns its tint on, which makes the tint the sign of who was
  // served.
  SetAds(AdsMode::None);
  struct Case {
    const char* name;
    bool* flag;
    engine::Ref<engine::GameObject> UIController::*tint;
  };
  const Case order[] = {{"3x", &UI().checkRVAvailable, &UIController::Cash3XTint},
                        {"free coins", &UI().checkFreeCoinsRVAvailable, &UIController::freeCoinsButtonTint},
                        {"vip", &UI().checkVIPRVAvailable, &UIController::VIPTint},
                        {"daily", &UI().checkDailyRVAvailable, &UIController::dailyRewardRVTint}};
  // With the flags of a case and of every later case set, only that case's tint shows.
  for (size_t served = 0; served < std::size(order); ++served) {
    SCOPED_TRACE(order[served].name);
    ClearFlags();
    // A tint shown in the previous round would otherwise still be active and look like a second
    // flag served.
    for (const Case& c : order) (UI().*c.tint)->SetActive(false);
    for (size_t i = served; i < std::size(order); ++i) *order[i].flag = true;
    // Starts the VIP entry from ready, so that the lack of a video is a change for it.
    UI().VIPRVAvailable = true;
    eng->Step();
    // For served = 1 the last three flags are set, yet the expected tints are off, on, off, off.
    for (size_t i = 0; i < std::size(order); ++i)
      EXPECT_EQ((UI().*order[i].tint)->activeSelf(), i == served) << order[i].name;
  }
}

TEST_F(PollingTest, ImpressionsOnlyWhenAVideoBecomesReady) {
  struct Case {
    const char* name;
    bool UIController::*flag;
    // The readiness remembered from the previous poll, against which a change is judged.
    bool UIController::*last;
    engine::Ref<engine::GameObject> UIController::*tint;
    std::string location;
  };
  const Case cases[] = {
      {"free coins", &UIController::checkFreeCoinsRVAvailable, &UIController::freeCointRVAvailable,
       &UIController::freeCoinsButtonTint, "free_coins_shop"},
      {"vip", &UIController::checkVIPRVAvailable, &UIController::VIPRVAvailable, &UIController::VIPTint, "vip_level_"},
      {"daily", &UIController::checkDailyRVAvailable, &UIController::dailyRVAvailable, &UIController::dailyRewardRVTint,
       "daily_reward"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearFlags();
    UI().*c.flag = true;
    UI().*c.last = true;
    SetAds(AdsMode::None);
    // The count is compared relative to this value because the earlier cases have already logged
    // impressions.
    int before = Events("rvImpression");
    eng->Step();
    EXPECT_TRUE((UI().*c.tint)->activeSelf()) << "no video: tinted";
    EXPECT_EQ(Events("rvImpression"), before) << "turning unready is no impression";
    // A second frame without a video changes nothing; an impression logged here would make the
    // count below before + 2.
    eng->Step();
    SetAds(AdsMode::Instant);
    eng->Step();
    EXPECT_FALSE((UI().*c.tint)->activeSelf());
    // Must stop the test on failure, since LastParams returns null when no such event was logged.
    ASSERT_EQ(Events("rvImpression"), before + 1);
    const nlohmann::json& p = *LastParams("rvImpression");
    // The VIP placement names the VIP track's current entry.
    std::string location =
        c.location == "vip_level_" ? VIPUnlockManager::Instance()->GetVIPLevelString(c.location) : c.location;
    EXPECT_EQ(p["location"], location);
    EXPECT_EQ(p["adReady"], true);
    EXPECT_EQ(p["lastMissionID"], 3) << "the completed-level count minus 1, sent plus 1";
    for (int i = 0; i < 5; ++i) eng->Step();
    EXPECT_EQ(Events("rvImpression"), before + 1) << "once per change, not every frame";
  }
}

TEST_F(PollingTest, AnOpenPanelRefreshesItsVideoBadgesOnEveryChange) {
  // A panel of two item buttons, each with the video badge at child 5 and its tint below it.
  engine::GameObject* panel = engine::UI::NewScrollView("Panel", nullptr, {0, 0}, {600, 200}, true)->gameObject();
  std::vector<engine::GameObject*> tints;
  for (int b = 0; b < 2; ++b) {
    engine::GameObject* button =
        engine::GameObject::Create("Button", panel->GetComponentInChildren<engine::ScrollRect>()->content->transform());
    // Six children put the last one at index 5, where the badge is looked up.
    for (int i = 0; i < 6; ++i) engine::GameObject::Create("Slot", button->transform());
    engine::Transform* badge = button->transform()->GetChild(5);
    engine::GameObject* holder = engine::GameObject::Create("Holder", badge);
    tints.push_back(engine::GameObject::Create("Tint", holder->transform()));
  }
  int impressions = 0;
  // Only one flag is served a frame, so no other may compete with the scroll bar's.
  ClearFlags();
  UI().checkScrollBarRVAvailable = true;
  UI().currentPanel = panel;
  UI().currentAction = [&] { ++impressions; };
  SetAds(AdsMode::Instant);
  // Opened while a video is ready, so the later switch to no video is a change.
  UI().UpdateRVButtons(panel, UI().currentAction, true, true);
  EXPECT_EQ(impressions, 1) << "the opening's report";
  SetAds(AdsMode::None);
  eng->Step();
  for (auto* t : tints) EXPECT_TRUE(t->activeSelf());
  EXPECT_EQ(impressions, 1);
  eng->Step();
  // Ready again after two frames without a video: the tints go off and the count rises from 1 to
  // 2.
  SetAds(AdsMode::Instant);
  eng->Step();
  for (auto* t : tints) EXPECT_FALSE(t->activeSelf());
  EXPECT_EQ(impressions, 2) << "a video became ready";
}

}  // namespace
}  // namespace game::testing
