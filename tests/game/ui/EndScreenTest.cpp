// The end of a level on the real "Level" scene, from a fixture dessert served at the counter: the
// interstitial, the record of the level, the dessert on display, the stars, the reward and its
// tripling, the unlock screens and the hand-back to the next customer.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioSource.h"
#include "engine/store/DataPaths.h"
#include "game/core/CameraManager.h"
#include "game/core/CustomerData.h"
#include "game/core/ScreenshotManager.h"
#include "game/core/SoundType.h"
#include "game/progression/RevengeUnlockManager.h"
#include "game/progression/UnlockItemLoading.h"
#include "game/progression/UnlockManager.h"
#include "game/progression/VIPUnlockManager.h"
#include "tests/game/ui/FixtureDessert.h"
#include "tests/game/ui/ScreenFixture.h"
#include "tests/game/ui/TextFit.h"

namespace game::testing {
namespace {

using engine::services::AdsMode;
namespace Ads = engine::services::Ads;
namespace fs = std::filesystem;

class EndScreenTest : public ScreenFixture {
 protected:
  void TearDown() override {
    engine::DataPaths::SetDataDir({});
    if (!folder.empty()) fs::remove_all(folder);
    ScreenFixture::TearDown();
  }

  // A fresh game on a fresh store, as a new test would have it.
  void Fresh() {
    TearDown();
    SetUp();
  }

  // The player's files in a folder of the test's own (pictures, the analytics file).
  void OwnFolder() {
    folder = fs::temp_directory_path() / ("dessert-end-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::DataPaths::SetDataDir(folder);
  }

  // Boots at the count with the customer standing at the counter and the start screen closed,
  // as Play leaves it; setup runs once the scene has started (switches written 0 at start).
  void AtCounter(int count, const std::function<void()>& setup = {}) {
    Boot(count);
    ASSERT_TRUE(StepUntil(
        [] {
          CustomerManager* c = CustomerManager::Instance();
          return c && c->customer && CustomerData::CURRENTCUSTOMERSTATE.Get() == CustomerData::CustomerState::Stand;
        },
        900));
    served = CM().customer;
    if (setup) setup();
    UI().ToggleMainMenuScreen(true, true);  // the start screen draws what VIP and revenge levels promise
    UI().ToggleMainMenuScreen(false, false);
  }

  // Serves a fixture dessert of the kind and steps until the end screen shows.
  void EndLevel(LevelType kind = LevelType::Regular, ConeMoldType mold = ConeMoldType::Regular) {
    dessert = MakeFixtureDessert(kind, mold);
    ServeFixtureDessert(dessert, kind, mold);
    ASSERT_TRUE(StepUntil([] { return Shown(UI().EndScreen); }, 1200));
  }
  // The bar's fill (1 s) and the stars (3 x 0.25 s), with room to spare.
  void ThroughStars() { Seconds(2.2f); }
  // The coins' delay and count (1.2 s) and the wait after them (0.5 s).
  void ThroughCollecting() { Seconds(1.9f); }

  bool NextCustomerArrives() {
    return StepUntil([this] { return CM().customer && CM().customer.get() != served.get(); }, 900);
  }

  static CustomerManager& CM() { return *CustomerManager::Instance(); }
  static int Coins() { return PlayerData::CASHCOUNT.Get(); }
  static int Placements(const std::string& placement) {
    const auto& shown = Ads::History();
    return static_cast<int>(
        std::count_if(shown.begin(), shown.end(), [&](const auto& s) { return s.placement == placement; }));
  }
  static bool Usable(const engine::Ref<engine::Button>& b) { return Shown(b) && b->interactable; }
  // Every shown text of the screen fits and is covered by nothing drawn after it.
  static void ExpectEveryTextClear(const std::string& state) {
    engine::GameObject* canvas = UI().EndScreen->transform()->parent()->gameObject();
    for (const std::string& fault : TextFaults(canvas, [](engine::GameObject*) { return false; }))
      ADD_FAILURE() << state << ": " << fault;
  }
  static std::string EndScreenState() {
    return UI().EndScreen->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name;
  }
  static int CameraShown() { return CameraManager::Instance()->activeCamera(); }
  static engine::Transform* Mount(int index) { return UI().sceneEndScreen->transform()->GetChild(index); }
  static bool StarShown(int i) {
    const auto& star = UI().stars[static_cast<size_t>(i)];
    return star->GetComponent<engine::Animator>()->enabled() || star->transform()->localScale().x > 0;
  }
  // Pooled sound objects of the type playing now.
  static int Playing(SoundType type) {
    int n = 0;
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>())
      n += source->gameObject()->name == SoundTypeName(type) && source->isPlaying();
    return n;
  }
  static std::string Param(const char* event, const char* name) {
    const nlohmann::json* p = LastParams(event);
    return p && p->contains(name) ? (*p)[name].dump() : "";
  }

  FixtureDessert dessert;
  engine::Ref<Customer> served;
  fs::path folder;
};

TEST_F(EndScreenTest, TheLevelIsRecordedOnceJustBeforeTheButtonsShow) {
  for (AdsMode ads : {AdsMode::Instant, AdsMode::None}) {
    SCOPED_TRACE(ads == AdsMode::Instant ? "instant ads" : "no ads");
    Fresh();
    AtCounter(3);
    SetAds(ads);
    const int count = LevelManager::LEVELCOUNT.Get();
    const int impressions = Events("rvImpression");
    dessert = MakeFixtureDessert(LevelType::Regular);
    ServeFixtureDessert(dessert, LevelType::Regular);
    ASSERT_TRUE(StepUntil([] { return UI().checkRVAvailable; }, 1200)) << "the end screen begins";
    const double began = engine::Time::time();
    double recorded = -1, buttons = -1;
    bool buttonsBeforeRecord = false;
    for (int i = 0; i < 30; ++i) {
      eng->Step();
      if (recorded < 0 && LevelManager::LEVELCOUNT.Get() != count) {
        recorded = engine::Time::time();
        buttonsBeforeRecord = Shown(UI().Cash3XButton) || Shown(UI().CashDeclineButton);
      }
      if (buttons < 0 && Usable(UI().Cash3XButton) && Usable(UI().CashDeclineButton)) buttons = engine::Time::time();
    }
    EXPECT_EQ(LevelManager::LEVELCOUNT.Get(), count + 1) << "once";
    EXPECT_GE(recorded - began, 0.01);
    EXPECT_LT(recorded - began, 0.04);
    EXPECT_FALSE(buttonsBeforeRecord);
    EXPECT_GT(buttons, recorded);
    EXPECT_EQ(Events("rvImpression"), impressions + 1);
    EXPECT_EQ(Param("rvImpression", "location"), "\"3x_coins_postlevel\"");
    EXPECT_EQ(Param("rvImpression", "lastMissionID"), std::to_string(count + 1));
    EXPECT_TRUE(Shown(UI().EndScreen));
    EXPECT_TRUE(Shown(UI().sceneEndScreen));
    EXPECT_EQ(EndScreenState(), "Idle");
    EXPECT_EQ(CameraShown(), 15);
    EXPECT_EQ(Placements("post_level"), ads == AdsMode::Instant ? 1 : 0);
  }
}

TEST_F(EndScreenTest, ThePostLevelInterstitialHoldsTimeUntilItCloses) {
  AtCounter(3);
  SetAds(AdsMode::Window);
  const int count = LevelManager::LEVELCOUNT.Get();
  dessert = MakeFixtureDessert(LevelType::Regular);
  ServeFixtureDessert(dessert, LevelType::Regular);
  ASSERT_TRUE(StepUntil([] { return Ads::isShowing(); }, 1200));
  EXPECT_EQ(Ads::History().back().placement, "post_level");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  Seconds(1);
  EXPECT_FALSE(Shown(UI().EndScreen));
  EXPECT_EQ(LevelManager::LEVELCOUNT.Get(), count);
  Ads::ContinueInterstitial();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  Seconds(0.1f);
  EXPECT_TRUE(Shown(UI().EndScreen));
  EXPECT_EQ(LevelManager::LEVELCOUNT.Get(), count + 1);
}

TEST_F(EndScreenTest, TheDessertTurnsOnTheMountOfItsKind) {
  struct Case {
    LevelType kind;
    ConeMoldType mold;
    int mount;
    int warnings;  // about the cone's mold type
  };
  const Case cases[] = {
      {LevelType::Regular, ConeMoldType::Regular, 1, 0},      {LevelType::Popsicle, ConeMoldType::Regular, 2, 0},
      {LevelType::IceCreamCone, ConeMoldType::Regular, 3, 0}, {LevelType::IceCreamCone, ConeMoldType::Filled, 4, 0},
      {LevelType::IceCreamCone, ConeMoldType::None, 3, 1},    {LevelType::Waffle, ConeMoldType::Regular, 5, 0},
      {LevelType::SnowCone, ConeMoldType::Regular, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)) + " mold " +
                 std::to_string(static_cast<int>(c.mold)));
    Fresh();
    AtCounter(3);
    engine::LogCapture log;
    EndLevel(c.kind, c.mold);
    EXPECT_EQ(log.Count("mold type"), c.warnings);
    ASSERT_EQ(UI().EndScreenMount(), Mount(c.mount));
    // Popsicles and cones sit on a child of their mount, all at the mount's place; a popsicle
    // stands on its stick there, raised so that the stick's end rests on it.
    engine::Transform* t = dessert.served->transform();
    engine::Vec3 offset = t->position() - Mount(c.mount)->position();
    if (c.kind == LevelType::Popsicle) {
      EXPECT_GE(offset.y, -1e-4f);
      offset.y = 0;
    }
    EXPECT_LT(glm::length(offset), 1e-4f);
    EXPECT_LT(glm::distance(t->lossyScale(), Mount(c.mount)->lossyScale()), 1e-4f);
    EXPECT_TRUE(served->canRotate);
  }
}

TEST_F(EndScreenTest, AHalvedRewardGoesToTheEvenNeighbour) {
  struct Case {
    int drawn, stars, paid;
  };
  const Case cases[] = {{126, 2, 63},  {127, 2, 64},  {129, 2, 64},  {131, 2, 66}, {150, 2, 75},
                        {126, 3, 126}, {150, 3, 150}, {351, 2, 176}, {0, 2, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(UIController::LevelReward(c.drawn, c.stars), c.paid) << c.drawn << " at " << c.stars << " stars";
}

TEST_F(EndScreenTest, ALevelPaysByItsStarsAndKindWhatTheStartScreenShowed) {
  struct Case {
    const char* name;
    std::function<void()> setup;  // once the scene has started
    bool satisfied;
    int low, high;  // the reward paid; 0, 0: the amount the start screen promised
    bool countsUp;  // the completed-level count moves on (not on VIP levels)
    bool vipCount;  // the VIP level count moves on
  };
  auto revengeLevel = [] {
    LevelManager::CURRENTDAY.Set(2);
    LevelManager::CURRENTLEVEL.Set(2);
  };
  const Case cases[] = {
      {"ordinary, 3 stars", nullptr, true, 126, 150, true, false},
      {"ordinary, 2 stars", nullptr, false, 63, 75, true, false},
      {"VIP, 3 stars", [] { LevelManager::ISVIPLEVEL.Set(1); }, true, 0, 0, false, true},
      {"VIP, 2 stars", [] { LevelManager::ISVIPLEVEL.Set(1); }, false, 0, 0, false, true},
      {"revenge with items left", revengeLevel, true, 0, 0, true, false},
      {"revenge after its track",
       [revengeLevel] {
         revengeLevel();
         RevengeUnlockManager::Instance()->unlockProperties.clear();
       },
       true, 126, 150, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    AtCounter(3, c.setup);
    const int promised = UI().currentCashAmount;
    const int count = LevelManager::LEVELCOUNT.Get(), vipCount = LevelManager::VIPLEVELCOUNT.Get();
    const bool revenge = LM().IsRevengeLevel();
    if (!c.satisfied) LM().UpdateCustomerSatisfaction();
    if (revenge && c.satisfied) LM().UpdateRevengeCustomerSatisfaction();
    EndLevel(revenge ? LM().GetRevengeLevelType() : LevelType::Regular);
    const int reward = UI().currentCashAmount;
    if (c.high == 0) {
      EXPECT_GT(promised, 0) << "the start screen promised an amount";
      EXPECT_EQ(reward, UIController::LevelReward(promised, c.satisfied ? 3 : 2));
    } else {
      EXPECT_GE(reward, c.low);
      EXPECT_LE(reward, c.high);
    }
    EXPECT_EQ(UI().rewardCashText->text, std::to_string(reward));
    EXPECT_EQ(UI().multipliedCashText->text, std::to_string(3 * reward));
    EXPECT_EQ(UI().normalCashText->text, "GET " + std::to_string(reward));
    EXPECT_EQ(LevelManager::LEVELCOUNT.Get(), count + (c.countsUp ? 1 : 0));
    EXPECT_EQ(LevelManager::VIPLEVELCOUNT.Get(), vipCount + (c.vipCount ? 1 : 0));
    EXPECT_EQ(UI().starCount, c.satisfied ? 3 : 2);
    const int coins = Coins();
    ThroughStars();
    UI().GetMoney(false);
    ThroughCollecting();
    EXPECT_EQ(Coins(), coins + reward);
  }
}

TEST_F(EndScreenTest, TriplingPaysThreeTimesOnlyForAWatchedVideo) {
  struct Case {
    const char* name;
    AdsMode ads;
    bool closedEarly;  // a video in the window, closed before its reward
    bool paid;
  };
  const Case cases[] = {
      {"watched", AdsMode::Instant, false, true},
      {"no video", AdsMode::None, false, false},
      {"closed early", AdsMode::Window, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    AtCounter(3);
    EndLevel();
    SetAds(c.ads);
    ThroughStars();
    const int reward = UI().currentCashAmount, coins = Coins();
    const int clicked = Events("rvClicked"), watched = Events("rvWatched");
    UI().GetMoney(true);
    EXPECT_EQ(Events("rvClicked"), clicked + 1);
    EXPECT_EQ(Param("rvClicked", "location"), "\"3x_coins_postlevel\"");
    if (c.closedEarly) {
      EXPECT_EQ(engine::Time::timeScale(), 0) << "while the video plays";
      Ads::CloseRewarded(false);
      EXPECT_EQ(engine::Time::timeScale(), 1);
    }
    ThroughCollecting();
    EXPECT_EQ(Events("rvWatched"), watched + (c.paid ? 1 : 0));
    EXPECT_EQ(Shown(UI().alertReward), c.ads == AdsMode::None);
    if (c.paid) {
      EXPECT_EQ(Coins(), coins + 3 * reward);
      EXPECT_EQ(UI().rewardCashText->text, std::to_string(3 * reward));
      EXPECT_FALSE(Shown(UI().CashDeclineButton));
      EXPECT_FALSE(UI().checkRVAvailable);
      continue;
    }
    EXPECT_EQ(Coins(), coins) << "nothing paid";
    EXPECT_TRUE(Usable(UI().Cash3XButton));
    EXPECT_TRUE(Usable(UI().CashDeclineButton));
    if (c.ads == AdsMode::None) {
      EXPECT_EQ(FirstText(UI().alertReward), "NO AD AVAILABLE");
    }
    UI().GetMoney(false);
    ThroughCollecting();
    EXPECT_EQ(Coins(), coins + reward) << "the decline pays the reward once";
    EXPECT_FALSE(Shown(UI().Cash3XButton));
  }
}

TEST_F(EndScreenTest, TheStarsPopAQuarterSecondApartAfterTheBarWithTheirSound) {
  AtCounter(3);
  EndLevel();
  ASSERT_TRUE(Shown(UI().unlockItemLoading));
  const double shown = engine::Time::time();
  double at[3] = {-1, -1, -1};
  int loudest = 0;
  for (int frame = 0; frame < 150; ++frame) {
    eng->Step();
    for (int i = 0; i < 3; ++i)
      if (at[i] < 0 && StarShown(i)) at[i] = engine::Time::time();
    loudest = std::max(loudest, Playing(SoundType::Star));
  }
  EXPECT_NEAR(at[0] - shown, UI().unlockItemLoading->fillTime, 0.05) << "after the bar's fill";
  EXPECT_NEAR(at[1] - at[0], 0.25, 0.02);
  EXPECT_NEAR(at[2] - at[1], 0.25, 0.02);
  EXPECT_EQ(loudest, 3) << "a Star sound for each star, none cut short";
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(UI().stars[static_cast<size_t>(i)]->transform()->localScale().x, UI().starsDefaultScale.x, 1e-3);
  EXPECT_EQ(UI().unlockItemLoading->Fill->fillAmount(), UI().unlockItemLoading->amountToFill);
}

TEST_F(EndScreenTest, AChoiceDuringTheFillOrTheStarsShowsTheFinalStarsAtOnce) {
  struct Case {
    const char* name;
    float after;  // seconds after the end screen shows
    bool satisfied;
  };
  const Case cases[] = {{"during the fill", 0.4f, true}, {"during the stars", 1.1f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    AtCounter(3);
    if (!c.satisfied) LM().UpdateCustomerSatisfaction();
    EndLevel();
    Seconds(c.after);
    UnlockItemLoading& bar = *UI().unlockItemLoading;
    const bool filling = static_cast<bool>(bar.sound);
    EXPECT_EQ(filling, c.after < bar.fillTime);
    UI().GetMoney(false);
    EXPECT_EQ(bar.Fill->fillAmount(), bar.amountToFill) << "the bar at its target";
    EXPECT_FALSE(bar.sound) << "its sound returned";
    for (int frames = 0; frames < 2; ++frames) {
      for (int i = 0; i < 3; ++i) {
        const auto& star = UI().stars[static_cast<size_t>(i)];
        EXPECT_FALSE(star->GetComponent<engine::Animator>()->enabled());
        EXPECT_EQ(star->transform()->localScale(), i < UI().starCount ? UI().starsDefaultScale : engine::Vec3(0))
            << "star " << i;
      }
      Seconds(1);  // and nothing pops later
    }
  }
}

TEST_F(EndScreenTest, TheUnlockScreenOfEachTrackClosesOnceByItsTimerOrAFingersTap) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    const char* state;
    bool tap;  // the finish button, a second before the timer would
  };
  const Case cases[] = {
      {"level track, timer", nullptr, "Unlock New Item", false},
      {"level track, tap", nullptr, "Unlock New Item", true},
      {"VIP track", [] { LevelManager::ISVIPLEVEL.Set(1); }, "Unlock New VIP Item", true},
      {"revenge track",
       [] {
         LevelManager::CURRENTDAY.Set(2);
         LevelManager::CURRENTLEVEL.Set(2);
         // Its first entry counts once its goal ingredient's video was watched (it is picked).
         RevengeUnlockManager& track = *RevengeUnlockManager::Instance();
         track.unlockProperties.erase(track.unlockProperties.begin());
       },
       "Unlock New Revenge Item", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    AtCounter(3, c.setup);
    const bool revenge = LM().IsRevengeLevel();
    if (revenge) LM().UpdateRevengeCustomerSatisfaction();
    EndLevel(revenge ? LM().GetRevengeLevelType() : LevelType::Regular);
    ASSERT_TRUE(UI().itemUnlocked);
    ThroughStars();
    ExpectEveryTextClear("the coins");
    UI().GetMoney(false);
    ThroughCollecting();
    EXPECT_EQ(EndScreenState(), c.state);
    Seconds(0.5f);  // the card's pop
    ExpectEveryTextClear(c.state);
    EXPECT_TRUE(Usable(UI().finishButton));
    EXPECT_FALSE(Shown(UI().rewardText));
    EXPECT_FALSE(Shown(UI().Cash3XButton));
    EXPECT_FALSE(Shown(UI().CashDeclineButton));
    EXPECT_EQ(Playing(SoundType::LevelCompletion), 1);
    const int before = Placements("post_unlock_screen");
    if (c.tap) {
      Seconds(0.5f);
      UI().finishButton->Press();
    } else {
      Seconds(1.6f);
    }
    EXPECT_EQ(Placements("post_unlock_screen"), before + 1);
    EXPECT_FALSE(Shown(UI().EndScreen));
    EXPECT_FALSE(Shown(UI().sceneEndScreen));
    EXPECT_EQ(CameraShown(), 0);
    UI().FinishUnlockScreen();  // a tap that comes too late
    Seconds(2.5f);
    EXPECT_EQ(Placements("post_unlock_screen"), before + 1) << "one interstitial";
    ASSERT_TRUE(NextCustomerArrives());
  }
}

// A complete level track shows no bar and unlocks nothing: the coins lead to the hand-back.
TEST_F(EndScreenTest, WithoutAnUnlockTheCoinsLeadStraightToTheNextCustomer) {
  AtCounter(3, [] { UnlockManager::Instance()->unlockProperties.clear(); });
  EndLevel();
  EXPECT_FALSE(Shown(UI().unlockItemLoading));
  EXPECT_FALSE(UI().itemUnlocked);
  Seconds(1);
  EXPECT_TRUE(StarShown(2)) << "no fill to wait for";
  UI().GetMoney(false);
  ThroughCollecting();
  EXPECT_FALSE(Shown(UI().EndScreen));
  EXPECT_EQ(CameraShown(), 0);
  EXPECT_FALSE(served->canRotate) << "the dessert went back to the customer";
  EXPECT_EQ(Placements("post_unlock_screen"), 0);
  ASSERT_TRUE(NextCustomerArrives());
}

// With the switch on the picture is taken once the dessert is on display and before the stars;
// the gallery then has a cell for it.
TEST_F(EndScreenTest, SaveCreationKeepsAPictureOfTheDessertForTheGallery) {
  for (int saveCreation : {0, 1}) {
    SCOPED_TRACE("SaveCreation " + std::to_string(saveCreation));
    Fresh();
    OwnFolder();
    AtCounter(3, [saveCreation] { PlayerData::SAVECREATION.Set(saveCreation); });
    dessert = MakeFixtureDessert(LevelType::Regular);
    ServeFixtureDessert(dessert, LevelType::Regular);
    bool onDisplay = false, starsBefore = false;
    ASSERT_TRUE(StepUntil(
        [&] {
          if (ScreenshotManager::SCREENSHOTINDEX.Get() == 1 && !onDisplay) {
            onDisplay = served->canRotate;
            starsBefore = StarShown(0);
          }
          return Shown(UI().EndScreen);
        },
        1200));
    ThroughStars();
    EXPECT_EQ(ScreenshotManager::SCREENSHOTINDEX.Get(), saveCreation);
    EXPECT_EQ(fs::exists(ScreenshotManager::ScreenshotPath(0)), saveCreation == 1);
    EXPECT_EQ(fs::exists(ScreenshotManager::ThumbnailPath(0)), saveCreation == 1);
    EXPECT_FALSE(ScreenshotManager::Instance()->screenshotCamera->enabled());
    if (saveCreation == 0) continue;
    EXPECT_TRUE(onDisplay) << "taken with the dessert on display";
    EXPECT_FALSE(starsBefore) << "and before the stars";

    UI().GetMoney(false);
    ThroughCollecting();
    Seconds(2.1f);  // an unlock screen, if any
    ASSERT_TRUE(NextCustomerArrives());
    UI().ToggleScreenshotScreen(true);
    engine::GameObject* cell = UI().screenshotPanel->transform()->GetChild(0)->gameObject();
    EXPECT_TRUE(cell->activeSelf());
    auto* picture = cell->transform()->GetChild(0)->GetChild(0)->GetComponent<engine::Image>();
    ASSERT_TRUE(picture && picture->sprite && picture->sprite->texture);
    EXPECT_EQ(picture->sprite->texture->width(), 128) << "the thumbnail";
    EXPECT_FALSE(UI().screenshotPanel->transform()->GetChild(1)->gameObject()->activeSelf());
  }
}

// Chooses on the end screen at the end of the frame the buttons came in: after the screen
// routine asked for the picture and before the picture is read.
class ChooseAtOnce : public engine::Component {
 public:
  bool chose = false;
  void OnLateFrame() override {
    if (chose || !UIController::Instance()->Cash3XButton->gameObject()->activeSelf()) return;
    chose = true;
    UIController::Instance()->GetMoney(false);
  }
};

TEST_F(EndScreenTest, AChoiceWhileThePictureIsTakenStillKeepsItAndFinishesTheReactions) {
  OwnFolder();
  AtCounter(3, [] { PlayerData::SAVECREATION.Set(1); });
  auto* chooser = engine::GameObject::Create("Chooser")->AddComponent<ChooseAtOnce>();
  EndLevel();
  ASSERT_TRUE(chooser->chose);
  EXPECT_EQ(ScreenshotManager::SCREENSHOTINDEX.Get(), 1) << "the picture was kept";
  EXPECT_TRUE(fs::exists(ScreenshotManager::ThumbnailPath(0)));
  EXPECT_EQ(CameraShown(), 15) << "the camera step ran";
  EXPECT_FALSE(ScreenshotManager::Instance()->screenshotCamera->enabled());
  EXPECT_FALSE(ScreenshotManager::Instance()->thumbnailCamera->enabled());
}

// The reactions finished on the end screen are those of the level just played, told before its
// record: a revenge level after its track still ends as a revenge level for its customers.
TEST_F(EndScreenTest, TheReactionsFinishedAreThoseOfTheLevelPlayed) {
  struct Case {
    const char* name;
    bool revenge;
    bool satisfied;
    bool vomitFinish;  // the customer at the counter plays "Vomit Finish"
  };
  const Case cases[] = {
      {"ordinary level, not satisfied", false, false, true},
      {"ordinary level, satisfied", false, true, false},
      {"revenge level after its track, not satisfied", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    AtCounter(3, [&c] {
      if (!c.revenge) return;
      LevelManager::CURRENTDAY.Set(2);
      LevelManager::CURRENTLEVEL.Set(2);
      RevengeUnlockManager::Instance()->unlockProperties.clear();
    });
    ASSERT_EQ(LM().IsRevengeLevel(), c.revenge);
    if (!c.satisfied && !c.revenge) LM().UpdateCustomerSatisfaction();
    EndLevel(c.revenge ? LM().GetRevengeLevelType() : LevelType::Regular);
    EXPECT_FALSE(UI().isRevenge) << "no revenge reward";
    Seconds(0.2f);
    const std::string state = served->animator()->GetCurrentAnimatorStateInfo(0).name;
    EXPECT_EQ(state == "Vomit Finish", c.vomitFinish) << state;
  }
}

// Big screens in other languages: the reward's title and the bar's title get the sizes the
// languages' texts fit in.
TEST_F(EndScreenTest, OtherLanguagesFitTheTitlesOfTheEndScreen) {
  struct Case {
    const char* language;
    float reward, nextToUnlock;
  };
  const Case cases[] = {{"ja", 50, 130}, {"de", 50, 90}, {"es_ES", 50, 90}, {"ru", 50, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Fresh();
    Boot(3, c.language);
    ASSERT_TRUE(StepUntil(
        [] {
          return CustomerManager::Instance()->customer &&
                 CustomerData::CURRENTCUSTOMERSTATE.Get() == CustomerData::CustomerState::Stand;
        },
        900));
    served = CM().customer;
    UI().ToggleMainMenuScreen(false, false);
    EndLevel();
    EXPECT_EQ(UI().rewardAtEndText->fontSizeMax, c.reward);
    EXPECT_EQ(UI().nextToUnlock->fontSizeMax, c.nextToUnlock);
  }
}

// A new player's first level, the popsicle level that starts by itself, ends as the store and the
// analytics file tell: one level, one step along the level track, the coins tripled with a video
// (the reward itself after the decline without one).
TEST_F(EndScreenTest, ANewPlayersFirstLevelEndsWithItsRecordCoinsAndAnalytics) {
  for (AdsMode ads : {AdsMode::Instant, AdsMode::None}) {
    SCOPED_TRACE(ads == AdsMode::Instant ? "instant ads" : "no ads");
    Fresh();
    OwnFolder();
    SetAds(ads);  // also opens the analytics file in the player's folder
    int started = 0;
    struct Watch {
      int& started;
      int id = LevelManager::onLevelStarted.Subscribe([this] { ++started; });
      ~Watch() { LevelManager::onLevelStarted.Unsubscribe(id); }
    } watch{started};
    ASSERT_TRUE(BootToLevel([] { DailyUnlockManager::Instance()->dailyItems.clear(); }));
    ASSERT_TRUE(StepUntil([&] { return started == 1; }, 900)) << "the first level starts by itself";
    ASSERT_EQ(LM().currentLevelType, LevelType::Popsicle);
    served = CM().customer;
    const int coins = Coins();
    EndLevel(LevelType::Popsicle);
    ThroughStars();
    const int reward = UI().currentCashAmount;
    UI().GetMoney(true);
    if (ads == AdsMode::None) UI().GetMoney(false);
    ThroughCollecting();
    EXPECT_EQ(engine::Prefs::GetInt("NlevelCount"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("NCurrentUnlockProgress"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("NCashCount"), coins + (ads == AdsMode::Instant ? 3 : 1) * reward);
    std::ifstream file(folder / "analytics.jsonl");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("3x_coins_postlevel"), std::string::npos);
  }
}

}  // namespace
}  // namespace game::testing
