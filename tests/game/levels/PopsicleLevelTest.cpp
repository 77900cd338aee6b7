// The popsicle level of the real game played through by finger: its stage ends (analytics steps,
// interstitials, time stopped only inside the ones that pause, camera), the ingredient picks, the
// syrup's fill, the topping shaker's flip and finish, and the serving on the customer's mount.
#include <cmath>
#include <set>

#include "KindLevelFixture.h"
#include "engine/render/Camera.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "game/core/CustomerManager.h"
#include "game/levels/regular/Topping.h"

namespace game::testing {
namespace {

// The helpers chain: ToToppings runs ToSyrup and Pour, and ToSyrup runs ToIngredients. All of them
// wait through Watch, so an interstitial held open on the way is closed and noted. The notes add
// up over a whole test, and a test that plays several levels must clear them between runs.
class PopsicleLevelTest : public KindLevelFixture {
 protected:
  // Frames until pred holds. Meanwhile an interstitial held open (with holdAds) is put down under
  // its placement when time stands still behind it, then closed; a frame with time stopped and
  // no interstitial open is counted.
  void Watch(const std::function<bool()>& pred, const std::string& what, int maxFrames = 1800) {
    for (int i = 0; i < maxFrames; ++i) {
      // Tested before the frame runs, so a condition that already holds costs no frame.
      if (pred()) return;
      Frames(1);
      namespace ads = engine::services::Ads;
      if (ads::isShowing()) {
        // The newest placement is taken as the one on screen, and being a set it keeps each name
        // once.
        if (engine::Time::timeScale() == 0) pausedUnder.insert(Placements().back());
        // Held interstitials wait for this call; without it the level would stay behind the first
        // one until the frames ran out.
        ads::ContinueInterstitial();
      } else if (engine::Time::timeScale() == 0) {
        // Counts frames, not stops: time standing still for three frames adds three.
        ++stoppedWithoutAd;
      }
    }
    // FAIL returns from Watch alone. The calling test goes on with the failure recorded, so later
    // failures may only follow from this one.
    FAIL() << "never: " << what;
  }
  // Interstitials wait for their close, as in the window.
  static void HoldAds() {
    engine::services::Config c;
    c.ads = engine::services::AdsMode::Window;
    engine::services::Configure(c);
  }
  bool In(PopsicleLevelStates s) const { return popsicle->currentLevelState == s; }

  void ToIngredients(const std::string& mold) {
    PickMold(mold);
    Watch([&] { return In(PopsicleLevelStates::INGREDIENTS); }, "the ingredient stage");
  }
  void ToSyrup(const std::string& mold) {
    ToIngredients(mold);
    for (const char* ingredient : {"Kiwi", "Banana", "Blackberry"}) {
      // Read before the pick, so the wait below is for this pick's own rise in the count, 0 to 1
      // for the Kiwi, and not for a fixed number.
      const int before = popsicle->currentIngredientCount;
      PickIngredient(ingredient);
      Watch([&] { return popsicle->currentIngredientCount > before; }, ingredient);
    }
    // The state alone is not enough: the controller must also hold its mold before a syrup is
    // picked.
    Watch([&] { return In(PopsicleLevelStates::SYRUP) && popsicle->syrupController->mold; }, "the syrup stage");
  }
  // The syrup poured with the finger held until the freezer comes.
  void Pour(const std::string& syrup = "Milk") {
    PickSyrup(syrup);
    Frames(2);
    Down(270, 600);
    Watch([&] { return !In(PopsicleLevelStates::SYRUP); }, "the full mold", 1800);
    Up(270, 600);
  }
  void ToToppings(const std::string& mold) {
    ToSyrup(mold);
    Pour();
    // Waits for the panel and not for the state, since the callers go on to use what the panel
    // offers.
    Watch([&] { return ToppingPanelOpen(); }, "the topping panel", 1200);
  }
  static bool ToppingPanelOpen() { return UI().PopsicleToppingMenu->activeInHierarchy(); }
  PopsicleToppingController* Shaker() const { return popsicle->popsicleToppingController.get(); }
  // Null without a manager or a customer, so the waits test it before they read the item.
  static Customer* Served() {
    CustomerManager* customers = CustomerManager::Instance();
    return customers ? customers->customer.get() : nullptr;
  }

  std::set<std::string> pausedUnder;
  int stoppedWithoutAd = 0;
};

TEST_F(PopsicleLevelTest, EveryStageEndsWithItsStepInterstitialAndCameraAndTheMoldIsServed) {
  struct Case {
    int toppings, bar;
    const char* mold;
    bool turned;  // served upside down
  };
  // A bar value of 1 hides the bar and shows Done. The 5 checks that other values count as bar on:
  // with 5 the bar shows and Done stays hidden, just as with 0.
  const Case cases[] = {{0, 0, "Bar", false},
                        {1, 0, "Mouse Ears", false},
                        {1, 1, "Butterfly", true},
                        {1, 5, "Gummy Bear", true},
                        {0, 0, "Unicorn", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mold) + " toppings " + std::to_string(c.toppings) + " bar " + std::to_string(c.bar));
    // Each case gets a fresh scene. The first one repeats the SetUp the test framework has already
    // run, and the framework's own TearDown closes the last.
    TearDown();
    SetUp();
    pausedUnder.clear();
    stoppedWithoutAd = 0;
    HoldAds();
    StartPopsicle([&] {
      PlayerData::TOPPINGSUNLOCKED.Set(c.toppings);
      PlayerData::TOPPINGBARDISABLED.Set(c.bar);
      engine::Prefs::SetInt(std::string("Mold_") + c.mold, 1);
    });
    ToSyrup(c.mold);
    EXPECT_EQ(popsicle->mold->moldType, popsicle->moldType);
    Pour();
    std::vector<std::string> steps = {"start popsicle_mold 1",       "end popsicle_mold 1",
                                      "start popsicle_ingredient 2", "end popsicle_ingredient 2",
                                      "start popsicle_pour 3",       "end popsicle_pour 3"};
    std::vector<std::string> ads = {"post_mold_popsicle", "post_ingredient_popsicle", "post_syrup_pour_popsicle"};
    // Only a run with toppings has a fourth step and placement: eight step lines and four ads,
    // against six and three without.
    if (c.toppings) {
      Watch([&] { return ToppingPanelOpen(); }, "the topping panel", 1200);
      EXPECT_EQ(Camera(), 14);
      EXPECT_EQ(UI().progressBar->gameObject()->activeSelf(), c.bar != 1) << "the bar is off only at 1";
      EXPECT_EQ(UI().DoneButton->activeSelf(), c.bar == 1);
      PickTopping("Sprinkles");
      Frames(2);
      Down(270, 600);
      Watch([&] { return In(PopsicleLevelStates::SERVING); }, "the shaker's end", 2400);
      Up(270, 600);
      // The finger is still down when the stage ends, so a shaker that went on counting past its
      // mark would show here.
      EXPECT_EQ(Shaker()->currentToppingCount, Shaker()->finishToppingCount);
      EXPECT_GT(popsicle->mold->GetComponentsInChildren<Topping>().size(), 0u) << "no topping stuck to the popsicle";
      steps.insert(steps.end(), {"start popsicle_topping 4", "end popsicle_topping 4"});
      ads.push_back("post_topping");
    }
    Watch([&] { return Served() && Served()->item; }, "the serving", 600);
    // Leaves time for a late or repeated step or ad to be recorded; the lists below are compared
    // whole, so one extra entry fails them.
    Seconds(2);
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(Placements(), ads);
    // With toppings on, post_topping is among the placements but not in this set, because time
    // keeps running behind it.
    EXPECT_EQ(pausedUnder,
              (std::set<std::string>{"post_mold_popsicle", "post_ingredient_popsicle", "post_syrup_pour_popsicle"}))
        << "time stops in the three stage interstitials only";
    EXPECT_EQ(stoppedWithoutAd, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Camera(), 0);
    ASSERT_TRUE(Served() && Served()->item);
    // Compared by pointer: the customer must hold the mold's own object, not a copy.
    EXPECT_EQ(Served()->item.get(), popsicle->mold->gameObject());
    EXPECT_EQ(Served()->itemType, LevelType::Popsicle);
    EXPECT_EQ(Served()->item->transform()->parent(), Served()->GetParent(LevelType::Popsicle, ConeMoldType::None));
    // The upside-down molds are served turned half round about z.
    const engine::Vec3 up = Served()->item->transform()->localRotation() * engine::Vec3(0, 1, 0);
    // A half turn about z takes the up axis (0, 1, 0) to (0, -1, 0), so the sign of y tells a
    // turned mold from an upright one.
    EXPECT_EQ(up.y < 0, c.turned) << up.x << " " << up.y << " " << up.z;
  }
}

TEST_F(PopsicleLevelTest, APickDropsItsPiecesApartWithTheButtonsOffAndFillsAThirdOfTheBar) {
  StartPopsicle([] { engine::Prefs::SetInt("Popsicle Ingredient_Poop", 1); });
  ToIngredients("Bar");
  auto buttonsOn = [] {
    return UI().PopsicleIngredientMenu->GetComponentsInChildren<engine::Button>().front()->interactable;
  };
  struct Case {
    const char* ingredient;
    bool atThePoint;
  };
  // Kiwi and Banana come in several pieces, the poop alone.
  const Case cases[] = {{"Kiwi", false}, {"Poop", true}, {"Banana", false}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.ingredient);
    const size_t before = popsicle->ingredients.size();
    PickIngredient(c.ingredient);
    EXPECT_FALSE(buttonsOn()) << "no second pick while the pieces fall";
    const int count = popsicle->lastIngredient.count;
    // The checks below rest on this: a lone piece must land at the spawn point, several must
    // differ in x. If an ingredient's piece count changes, the case stops here.
    ASSERT_EQ(count > 1, !c.atThePoint);
    Frames(1);
    EXPECT_EQ(popsicle->ingredients.size(), before + 1);
    Seconds(0.2f);
    // One piece falls at once and the next within 0.2 s, so a pick of several has added two by
    // now, while the poop stays at min(1, 2) = 1.
    EXPECT_EQ(popsicle->ingredients.size(), before + std::min(count, 2)) << "0.2 s apart";
    // This counts finished picks, not pieces: it passes 0 after the first pick, however many
    // pieces that pick dropped.
    Watch([&] { return popsicle->currentIngredientCount > static_cast<int>(i); }, "the last piece");
    const engine::Vec3 first = popsicle->ingredients[before]->transform()->position();
    if (c.atThePoint) {
      EXPECT_NEAR(first.x, popsicle->mold->ingredientSpawnPoint->bounds().center.x, 0.05f);
    } else {
      bool apart = false;
      // One piece more than 0.001 away from the first in x is enough.
      for (size_t p = before + 1; p < popsicle->ingredients.size(); ++p)
        apart |= std::abs(popsicle->ingredients[p]->transform()->position().x - first.x) > 1e-3f;
      EXPECT_TRUE(apart) << "random x";
    }
    Seconds(0.5f);
    // The half second lets the bar settle at 0.33, 0.67 and then 1.
    EXPECT_NEAR(UI().progressBar->fill(), static_cast<float>(i + 1) / 3, 0.02f);
    if (i + 1 < std::size(cases)) {
      EXPECT_TRUE(buttonsOn());
    } else {
      EXPECT_FALSE(UI().PopsicleIngredientMenu->activeInHierarchy()) << "closed at the third";
    }
  }
  PickIngredient("Kiwi");
  EXPECT_EQ(popsicle->currentIngredientCount, 3) << "a fourth pick is not taken";
}

TEST_F(PopsicleLevelTest, TheSyrupFillsByLandedDropsInLayersAndAFullMoldEndsThePourOnce) {
  StartPopsicle();
  ToSyrup("Bar");
  PopsicleMold* mold = popsicle->mold.get();
  // Input outside 0 to 1 is held to the nearer end: -1 gives the value of 0, and 2 the value of 1.
  EXPECT_EQ(mold->GetFillValue(-1), mold->GetFillValue(0));
  EXPECT_EQ(mold->GetFillValue(2), mold->GetFillValue(1));
  EXPECT_LT(mold->GetFillValue(0), mold->GetFillValue(1));
  PickSyrup("Milk");
  Frames(2);
  Seconds(1);
  EXPECT_EQ(popsicle->syrupController->progress, 0) << "nothing pours without the finger";
  Down(270, 600);
  Seconds(1.5f);
  const float half = popsicle->syrupController->progress;
  EXPECT_GT(half, 0);
  engine::GameObject* firstLayer = popsicle->syrupController->currentLiquid.get();
  // A null first layer would let the later comparison pass with any layer at all.
  ASSERT_NE(firstLayer, nullptr);
  // The finger stays down through the change of syrup, so the new layer starts in the middle of a
  // pour.
  PickSyrup("Mango Juice");
  Seconds(0.5f);
  EXPECT_NE(popsicle->syrupController->currentLiquid.get(), firstLayer) << "a new colour starts a new layer";
  EXPECT_GE(popsicle->syrupController->progress, half) << "progress is kept";
  Watch([&] { return !In(PopsicleLevelStates::SYRUP); }, "the full mold");
  Up(270, 600);
  EXPECT_GE(popsicle->syrupController->progress, FixedSpoutPourer::kFull);
  // Time for a second end to show itself; the count of exactly 1 fails on a missing end as well as
  // on a repeated one.
  Seconds(3);
  const auto steps = Steps();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "end popsicle_pour 3"), 1);
}

TEST_F(PopsicleLevelTest, TheShakerFlipsThePopsicleHalfWayAndDoneMidShakeServesOnce) {
  StartPopsicle([] { PlayerData::TOPPINGSUNLOCKED.Set(1); });
  ToToppings("Bar");
  engine::Transform* mold = popsicle->mold->transform();
  // The mold's own up axis in world space, kept to compare with the same axis after the flip.
  const engine::Vec3 faceBefore = mold->rotation() * engine::Vec3(0, 1, 0);
  PickTopping("Sprinkles");
  Frames(2);
  Down(270, 600);
  const int half = Shaker()->maxToppingCount / 2;
  Watch([&] { return Shaker()->currentToppingCount >= half; }, "half the bar");
  Up(270, 600);
  Seconds(0.1f);
  EXPECT_FALSE(Shaker()->inputEnabled) << "the flip suspends the finger";
  Seconds(1.5f);
  EXPECT_TRUE(Shaker()->inputEnabled);
  const engine::Vec3 faceAfter = mold->rotation() * engine::Vec3(0, 1, 0);
  // A full half turn gives a dot product of -1; the -0.9 lets it fall short by about 25 degrees.
  EXPECT_LT(glm::dot(faceBefore, faceAfter), -0.9f) << "turned over";
  // Done twice in the middle of a shake: one end, one serving.
  Down(270, 600);
  Frames(5);
  // Both calls come with no frame between them and the finger still down, so the second one meets
  // an ending that has only just begun.
  UI().FinishTopping();
  UI().FinishTopping();
  Up(270, 600);
  Watch([&] { return Served() && Served()->item; }, "the serving", 600);
  Seconds(2);
  EXPECT_EQ(engine::Time::timeScale(), 1) << "time keeps running behind post_topping";
  const auto ads = Placements();
  EXPECT_EQ(std::count(ads.begin(), ads.end(), "post_topping"), 1);
  const auto steps = Steps();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "end popsicle_topping 4"), 1);
  EXPECT_EQ(Served()->item.get(), popsicle->mold->gameObject());
}

// With the bar off, Flip shows before any topping is picked; a flip then leaves the finger to the
// shaker's own coming in, and a finger held from there shakes the first pick.
TEST_F(PopsicleLevelTest, AFlipBeforeAnyToppingDoesNotStallTheFirstShake) {
  StartPopsicle([] {
    PlayerData::TOPPINGSUNLOCKED.Set(1);
    PlayerData::TOPPINGBARDISABLED.Set(1);
  });
  ToToppings("Bar");
  ASSERT_TRUE(UI().PopsicleFlipButton->activeSelf());
  LevelManager::Instance()->currentLevelType = LevelType::Popsicle;
  UI().FlipPopsicle();
  Seconds(1);
  EXPECT_FALSE(Shaker()->inputEnabled) << "input before the shaker came in";
  Down(270, 600);
  PickTopping("Sprinkles");
  // No new press follows the pick, so the count can rise only if the shaker takes up a finger that
  // was already down.
  Watch([&] { return Shaker()->currentToppingCount > 0; }, "the first shake under the held finger", 600);
  Up(270, 600);
}

TEST_F(PopsicleLevelTest, TheShakerFollowsTheFingerRightAndUpOnTheScreen) {
  StartPopsicle([] { PlayerData::TOPPINGSUNLOCKED.Set(1); });
  ToToppings("Bar");
  PickTopping("Sprinkles");
  // Moves made before the shaker takes input would not carry it, and the start point would be read
  // while it was still coming in.
  Watch([&] { return Shaker()->started && Shaker()->inputEnabled; }, "the shaker in place");
  engine::Transform* shaker = Shaker()->toppingContainer.get();
  // Measured on the screen and not in the world, so right and up mean what the player sees,
  // however the camera is turned.
  auto onScreen = [&] {
    const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(shaker->position());
    return engine::Vec2(p.x, p.y);
  };
  const engine::Vec2 start = onScreen();
  Down(270, 600);
  // Ten moves of 6 carry the finger from 270 to 330; the shaker needs to cover only more than 10
  // of those 60.
  for (int i = 1; i <= 10; ++i) Move(270 + 6.0f * i, 600);
  EXPECT_GT(onScreen().x, start.x + 10);
  // The finger's x stays at 330, so this leg tests the upward direction by itself.
  for (int i = 1; i <= 10; ++i) Move(330, 600 + 6.0f * i);
  EXPECT_GT(onScreen().y, start.y + 10);
  Up(330, 660);
}

}  // namespace
}  // namespace game::testing
