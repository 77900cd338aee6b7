// The openings opened by one gesture each (the jar, the pizza and donut boxes, the hot-dog boxes,
// the cake), the revenge drops that need none, and the scoop stage: each played through the finger
// to the hand-over to pouring, then the rules of each at their edges.
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "OpeningFixture.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/levels/regular/CakeCutting.h"
#include "game/levels/regular/HotDogOpening.h"
#include "game/levels/regular/HotPepperSpawning.h"
#include "game/levels/regular/MnMOpening.h"
#include "game/levels/regular/PizzaOpening.h"
#include "game/levels/regular/PoopSpawning.h"
#include "game/levels/regular/ScoopController.h"
#include "game/tools/VertexPullPlane.h"

namespace game::testing {
namespace {

enum class Gesture { None, Up, Down, Left, Scoop };

class OneSwipeFixture : public OpeningFixture {
 protected:
  // Loads "Openings/<name>"; its opening starts on the first frame.
  void Open(const std::string& name) {
    engine::SceneManager::LoadScene("Openings/" + name);
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Openings/" + name && IngredientLevelManager::Instance(); }));
    stage = engine::GameObject::Find("Level/OpeningStage");
    ASSERT_TRUE(stage || name == "Pieces");
  }

  // A quick flick of the finger, lifted at its end.
  void Swipe(Gesture g) {
    switch (g) {
      case Gesture::Up: Drag({270, 380}, {0, 260}, 4); break;
      case Gesture::Down: Drag({270, 660}, {0, -260}, 4); break;
      case Gesture::Left: Drag({420, 500}, {-260, 0}, 4); break;
      default: return;
    }
    Lift();
  }

  // Whether the opening takes its gesture now.
  bool Ready() const {
    if (auto* o = stage->GetComponent<MnMOpening>()) return o->inputEnabled && !o->isOpen;
    if (auto* o = stage->GetComponent<PizzaOpening>()) return o->inputEnabled;
    if (auto* o = stage->GetComponent<HotDogOpening>()) return o->inputEnabled;
    if (auto* o = stage->GetComponent<CakeCutting>()) return o->inputEnabled && o->canCut;
    if (auto* o = stage->GetComponent<ScoopController>()) return o->canScoop;
    return false;
  }

  // One scoop stroke: the finger pressed and pulled down a little each frame until the scoop is
  // full (or maxFrames pass), then lifted.
  void Stroke(float pixelsPerFrame = 12, int maxFrames = 120, const std::function<void()>& each = {}) {
    auto* scoop = stage->GetComponent<ScoopController>();
    engine::Vec2 at{270, 600};
    Press(at);
    for (int i = 0; i < maxFrames && scoop->canScoop; ++i) {
      at.y -= pixelsPerFrame;
      MoveTo(at);
      if (each) each();
    }
    Lift();
  }

  // Plays like a player: the row's gesture each time the opening takes it; counts the gestures
  // taken. False when pouring was not asked for within maxFrames.
  bool PlayThrough(Gesture g, int& taken, int maxFrames = 3000, const std::function<void()>& each = {}) {
    taken = 0;
    for (int i = 0; i < maxFrames && PouringAsked() == 0; ++i) {
      if (g != Gesture::None && Ready()) {
        ++taken;
        if (g == Gesture::Scoop)
          Stroke();
        else
          Swipe(g);
      } else {
        eng->Step();
      }
      if (each) each();
    }
    return PouringAsked() > 0;
  }

  engine::Ref<engine::GameObject> stage;
};

struct Row {
  const char* opening;
  Gesture gesture;
  int gestures;           // taken before pouring
  size_t pieces;          // handed to the level flow
  const char* placement;  // "" for none
};

// clang-format off
const Row kRows[] = {
    {"MNM",       Gesture::Up,    1, 20, "post_mnm_open"},
    {"Pizza",     Gesture::Up,    1, 1,  "post_pizza_open"},
    {"Donut",     Gesture::Up,    1, 1,  "post_donut_open"},
    {"HotDog",    Gesture::Left,  3, 3,  "post_hotdog_open"},
    {"Cake",      Gesture::Down,  2, 4,  "post_cake_cut"},
    {"Poop",      Gesture::None,  0, 4,  ""},
    {"HotPepper", Gesture::None,  0, 5,  ""},
    {"Scoop",     Gesture::Scoop, 3, 3,  "post_scoop"},
};
// clang-format on

void PrintTo(const Row& row, std::ostream* os) { *os << row.opening; }

class OneSwipeOpeningTest : public OneSwipeFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(OneSwipeOpeningTest, PlayedByFingerItHandsItsPiecesToPouringOnce) {
  const Row& row = GetParam();
  Open(row.opening);
  bool timeStopped = false;
  int taken = 0;
  ASSERT_TRUE(
      PlayThrough(row.gesture, taken, 3000, [&] { timeStopped = timeStopped || engine::Time::timeScale() == 0; }))
      << row.opening << " never asked for pouring";
  EXPECT_EQ(taken, row.gestures);

  EXPECT_EQ(StepsClosed("regular_ingredient"), 1);
  EXPECT_EQ(PouringAsked(), 1);
  EXPECT_EQ(DotsLit(), 1);
  EXPECT_FALSE(AnyTutorialShown());
  if (*row.placement) {
    EXPECT_EQ(Placements(), std::vector<std::string>{row.placement});
  } else {
    // The revenge drops go straight on: no interstitial, and the game never pauses for one.
    EXPECT_TRUE(Placements().empty());
    EXPECT_FALSE(timeStopped);
  }

  ASSERT_NO_FATAL_FAILURE(ExpectPiecesHandedOnce(row.pieces));
  // Some frames later nothing more is handed over and pouring was asked for only once.
  for (int i = 0; i < 120; ++i) eng->Step();
  EXPECT_EQ(Flow()->IngredientPieces.size(), row.pieces);
  EXPECT_EQ(PouringAsked(), 1);
}

INSTANTIATE_TEST_SUITE_P(Openings, OneSwipeOpeningTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.opening); });

using OneSwipeTest = OneSwipeFixture;

// ---- the jar

TEST_F(OneSwipeTest, TheJarTakesASwipeUpOnlyOnceItIsInAndNotYetOpen) {
  Open("MNM");
  auto* jar = stage->GetComponent<MnMOpening>();
  // The sweets are listed as they are spawned, each in one of the jar's colours.
  ASSERT_TRUE(StepUntil([&] { return !jar->chocos.empty(); }));
  ASSERT_EQ(Flow()->IngredientPieces.size(), 20u);
  ASSERT_FALSE(jar->chocolateColours.empty());
  std::set<std::string> coloursSeen;
  for (const auto& sweet : jar->chocos) {
    auto* r = sweet->GetComponentInChildren<engine::Renderer>();
    engine::Color c = r->material()->color();
    bool listed = std::any_of(jar->chocolateColours.begin(), jar->chocolateColours.end(),
                              [&](const engine::Color& k) { return glm::all(glm::epsilonEqual(k, c, 1e-5f)); });
    EXPECT_TRUE(listed);
    coloursSeen.insert(std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b));
  }
  EXPECT_GT(coloursSeen.size(), 1u) << "the sweets are not all one colour";

  // Too early: the jar is still coming in.
  ASSERT_FALSE(jar->inputEnabled);
  Swipe(Gesture::Up);
  EXPECT_FALSE(jar->isOpen);
  ASSERT_TRUE(StepUntil([&] { return jar->inputEnabled; }));
  // Sideways does nothing; up opens it, once.
  Swipe(Gesture::Left);
  EXPECT_FALSE(jar->isOpen);
  Swipe(Gesture::Up);
  EXPECT_TRUE(jar->isOpen);
  EXPECT_FALSE(jar->inputEnabled);
  Swipe(Gesture::Up);
  ASSERT_TRUE(StepUntil([&] { return PouringAsked() > 0; }, 1200));
  EXPECT_EQ(Placements(), std::vector<std::string>{"post_mnm_open"});
}

TEST_F(OneSwipeTest, WithNoColoursListedEachSweetKeepsItsTemplatesColour) {
  Open("Pieces");
  engine::GameObject* copy = engine::Instantiate(engine::Prefabs::Load("Levels/Regular/Openings/MNM"));
  auto* jar = copy->GetComponent<MnMOpening>();
  jar->chocolateColours.clear();
  engine::GameObject* model = engine::Instantiate(jar->chocolatePrefab);
  engine::Color templateColour = model->GetComponentInChildren<engine::Renderer>()->material()->color();
  engine::LogCapture log;
  jar->SpawnChocolates();
  EXPECT_EQ(log.Errors(), 0);
  ASSERT_EQ(jar->chocos.size(), 20u);
  for (const auto& sweet : jar->chocos)
    EXPECT_TRUE(glm::all(glm::epsilonEqual(sweet->GetComponentInChildren<engine::Renderer>()->material()->color(),
                                           templateColour, 1e-5f)));
}

// ---- the pizza and donut boxes

TEST_F(OneSwipeTest, ThePlacementFollowsTheLevelsIngredient) {
  Open("Pieces");
  struct Case {
    IngredientType type;
    const char* placement;
  };
  const Case cases[] = {{IngredientType::Donut, "post_donut_open"},
                        {IngredientType::Pizza, "post_pizza_open"},
                        {IngredientType::Cake, "post_pizza_open"}};
  for (const Case& c : cases) {
    Flow()->ingredientType = c.type;
    EXPECT_EQ(PizzaOpening::Placement(), c.placement);
  }
}

TEST_F(OneSwipeTest, TheBoxHandsItsWedgesOverAsOnePieceHoldingThemAll) {
  Open("Pizza");
  auto* box = stage->GetComponent<PizzaOpening>();
  int taken = 0;
  ASSERT_TRUE(PlayThrough(Gesture::Up, taken));
  ASSERT_EQ(Flow()->IngredientPieces.size(), 1u);
  EXPECT_EQ(Flow()->IngredientPieces[0].get(), box->piecesParent->gameObject());
  ASSERT_FALSE(box->pizzaPieces.empty());
  for (const auto& wedge : box->pizzaPieces) EXPECT_EQ(wedge->transform()->parent(), box->piecesParent.get());
  EXPECT_FALSE(box->openingSound) << "the box's sound goes back at the end";
}

TEST_F(OneSwipeTest, OnceThePiecesAreOutNothingOfTheBoxIsShown) {
  for (const char* opening : {"Pizza", "Donut"}) {
    SCOPED_TRACE(opening);
    Open(opening);
    auto* box = stage->GetComponent<PizzaOpening>();
    int taken = 0;
    ASSERT_TRUE(PlayThrough(Gesture::Up, taken));
    // The camera turns to the customer later: the box must be gone, not just out of this view.
    for (engine::Renderer* r : stage->GetComponentsInChildren<engine::Renderer>()) {
      bool piece = false;
      for (engine::Transform* t = r->transform(); t && !piece; t = t->parent()) piece = t == box->piecesParent.get();
      EXPECT_TRUE(piece || !r->enabled()) << r->gameObject()->name << " of the box is still shown";
    }
  }
}

// ---- the hot-dog boxes

TEST_F(OneSwipeTest, EachBoxTakesOneSwipeLeftAndDropsItsSausageInTurn) {
  Open("HotDog");
  auto* dogs = stage->GetComponent<HotDogOpening>();
  ASSERT_EQ(dogs->boxes.size(), 3u);
  std::vector<engine::GameObject*> sausages;
  for (const auto& box : dogs->boxes)
    sausages.push_back(box->GetComponentInChildren<engine::Rigidbody>(true)->gameObject());

  std::vector<engine::Ref<engine::GameObject>> sounds;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(StepUntil([&] { return dogs->inputEnabled; }));
    EXPECT_EQ(dogs->index, i);
    // Only left counts.
    Swipe(Gesture::Up);
    Swipe(Gesture::Down);
    EXPECT_TRUE(dogs->inputEnabled);
    Swipe(Gesture::Left);
    EXPECT_FALSE(dogs->inputEnabled);
    ASSERT_TRUE(dogs->openingSound) << "box " << i << " makes its sound";
    sounds.push_back(dogs->openingSound);
    // A second swipe while this box is busy opens nothing more.
    Swipe(Gesture::Left);
    ASSERT_TRUE(StepUntil([&] { return dogs->index > i; }));
    EXPECT_FALSE(dogs->boxes[i]->activeSelf());
    EXPECT_FALSE(sounds.back()->activeSelf()) << "box " << i << "'s sound goes back with it";
    EXPECT_TRUE(Placements().empty()) << "no interstitial before the last box";
  }
  // One interstitial, half a second after the last box.
  float closed = static_cast<float>(engine::Time::time());
  ASSERT_TRUE(StepUntil([&] { return !Placements().empty(); }));
  EXPECT_NEAR(static_cast<float>(engine::Time::time()) - closed, 0.5f, 0.05f);
  EXPECT_EQ(Placements(), std::vector<std::string>{"post_hotdog_open"});

  const auto& pieces = Flow()->IngredientPieces;
  ASSERT_EQ(pieces.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(pieces[i].get(), sausages[i]) << "sausages in box order";
  EXPECT_FALSE(InputManager::Instance()->IsSwiping);
}

// ---- the cake

TEST_F(OneSwipeTest, TheCakeTakesTwoPassesFromNewSwipesAndDropsItsSlicesOnce) {
  Open("Cake");
  auto* cake = stage->GetComponent<CakeCutting>();
  ASSERT_TRUE(StepUntil([&] { return Ready(); }));
  ASSERT_TRUE(cake->anim);
  EXPECT_EQ(cake->anim->GetInteger("Index"), 0);
  Swipe(Gesture::Down);
  EXPECT_EQ(cake->anim->GetInteger("Index"), 1);
  // The pass takes its time; a swipe in it does nothing.
  Swipe(Gesture::Down);
  EXPECT_EQ(cake->anim->GetInteger("Index"), 1);
  for (int i = 0; i < 90; ++i) eng->Step();
  EXPECT_EQ(cake->anim->GetInteger("Index"), 1) << "no second pass without a new swipe";
  EXPECT_TRUE(Ready());
  EXPECT_TRUE(Flow()->IngredientPieces.empty()) << "the slices go only after the second pass";
  Swipe(Gesture::Down);
  EXPECT_EQ(cake->anim->GetInteger("Index"), 2);
  ASSERT_TRUE(StepUntil([&] { return PouringAsked() > 0; }, 1200));
  EXPECT_EQ(Flow()->IngredientPieces.size(), 4u);
  for (const auto& slice : Flow()->IngredientPieces) {
    auto* body = slice->GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->isKinematic()) << "the slices fall free";
  }
}

TEST_F(OneSwipeTest, AFingerHeldDownThroughTheFirstPassCutsAgain) {
  Open("Cake");
  auto* cake = stage->GetComponent<CakeCutting>();
  ASSERT_TRUE(StepUntil([&] { return Ready(); }));
  Drag({270, 660}, {0, -260}, 4);
  EXPECT_EQ(cake->anim->GetInteger("Index"), 1);
  // Held still past the pass's 0.75 s: the swipe is still down, so the second pass follows.
  const float from = static_cast<float>(engine::Time::time());
  while (static_cast<float>(engine::Time::time()) - from < CakeCutting::kPassTime + 0.1f) MoveTo(finger);
  EXPECT_EQ(cake->anim->GetInteger("Index"), 2);
  Lift();
}

// ---- the revenge drops

TEST_F(OneSwipeTest, FivePeppersFallAsTriggersInOneFrameAndTurnSolidATenthOfASecondLater) {
  Open("HotPepper");
  auto* peppers = stage->GetComponent<HotPepperSpawning>();
  EXPECT_EQ(peppers->pieceCount, 5);
  ASSERT_TRUE(StepUntil([&] { return !Flow()->IngredientPieces.empty(); }));
  const float spawned = static_cast<float>(engine::Time::time());
  auto triggers = [&] {
    int n = 0;
    for (const auto& p : Flow()->IngredientPieces) n += p->GetComponent<engine::Collider>()->isTrigger();
    return n;
  };
  ASSERT_EQ(Flow()->IngredientPieces.size(), 5u) << "all in one frame";
  EXPECT_EQ(triggers(), 5);
  for (const auto& p : Flow()->IngredientPieces) {
    EXPECT_EQ(p->transform()->parent(), stage->transform());
    EXPECT_LT(p->GetComponent<engine::Rigidbody>()->velocity().y, -5.0f) << "thrown down";
  }
  ASSERT_TRUE(StepUntil([&] { return triggers() == 0; }));
  EXPECT_NEAR(static_cast<float>(engine::Time::time()) - spawned, HotPepperSpawning::kSolidAfter,
              2 * engine::Time::fixedDeltaTime());
  EXPECT_EQ(PouringAsked(), 0) << "they land first";
}

TEST_F(OneSwipeTest, ThePoopAppearsAtTheStartAndItsShadowsGoAtTheEnd) {
  Open("Poop");
  auto* poop = stage->GetComponent<PoopSpawning>();
  ASSERT_EQ(poop->poopPieces.size(), 4u);
  for (const auto& p : poop->poopPieces) EXPECT_FALSE(p->activeSelf()) << "hidden until the stage starts";
  ASSERT_TRUE(StepUntil([&] { return !Flow()->IngredientPieces.empty(); }));
  for (const auto& p : poop->poopPieces) EXPECT_TRUE(p->activeSelf());
  engine::GameObject* first = stage->transform()->GetChild(0)->gameObject();
  EXPECT_TRUE(first->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return PouringAsked() > 0; }));
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(first->name, "Shadows") << "the pieces are not the hidden child";
}

// ---- the scoop stage

TEST_F(OneSwipeTest, TheScooperOnlyGoesForwardAndARestingFingerNeitherGrowsTheScoopNorSounds) {
  Open("Scoop");
  auto* scoop = stage->GetComponent<ScoopController>();
  ASSERT_TRUE(StepUntil([&] { return scoop->canScoop; }));
  const float startZ = scoop->scooper->position().z;
  engine::Vec2 at{270, 600};
  Press(at);
  for (int i = 0; i < 5; ++i) MoveTo(at += engine::Vec2(0, -10));
  // The scooper follows the input a frame behind: two frames at rest let the last move land.
  MoveTo(at);
  MoveTo(at);
  const float forward = scoop->scooper->position().z;
  ASSERT_LT(forward, startZ) << "a pull down brings it toward the player";
  const float scale = scoop->currentScale;
  EXPECT_GT(scale, scoop->minScale);
  // At rest: the scoop stays as it is and the sound is quiet.
  for (int i = 0; i < 10; ++i) MoveTo(at);
  EXPECT_FLOAT_EQ(scoop->scooper->position().z, forward);
  EXPECT_FLOAT_EQ(scoop->currentScale, scale);
  EXPECT_FALSE(scoop->scoopingSound.isPlaying());
  // Back up the screen: it stays where it got to.
  for (int i = 0; i < 5; ++i) MoveTo(at += engine::Vec2(0, 20));
  EXPECT_FLOAT_EQ(scoop->scooper->position().z, forward);
  EXPECT_FLOAT_EQ(scoop->currentScale, scale);
  // Down again but short of where it got to: still nothing.
  MoveTo(at += engine::Vec2(0, -40));
  MoveTo(at += engine::Vec2(0, -10));
  EXPECT_FLOAT_EQ(scoop->scooper->position().z, forward);
  EXPECT_FALSE(scoop->scoopingSound.isPlaying());
  // Past it: the scoop grows and the sound plays again.
  MoveTo(at += engine::Vec2(0, -100));
  MoveTo(at += engine::Vec2(0, -20));
  EXPECT_LT(scoop->scooper->position().z, forward);
  EXPECT_GT(scoop->currentScale, scale);
  EXPECT_TRUE(scoop->scoopingSound.isPlaying());
  Lift();
}

TEST_F(OneSwipeTest, ThreeScoopsFillTheBarInThirdsAndEachStrokeSwellsTheCreamFaster) {
  Open("Scoop");
  auto* scoop = stage->GetComponent<ScoopController>();
  ASSERT_TRUE(StepUntil([&] { return scoop->canScoop; }));
  ASSERT_EQ(scoop->scoopsToMake(), 3);
  VertexPullPlane* plane = scoop->Plane();
  ASSERT_TRUE(plane);
  const float v = scoop->vertexSpeed;
  ASSERT_GT(v, 0);
  std::vector<float> barAfter, speeds;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(StepUntil([&] { return scoop->canScoop; })) << "stroke " << i;
    speeds.push_back(plane->speed_VertexAnimation_Inverse);
    float maxBar = 0;
    Stroke(12, 120, [&] { maxBar = std::max(maxBar, Bar()); });
    barAfter.push_back(maxBar);
    // The full scoop flies to its place in the cup.
    ASSERT_TRUE(StepUntil([&] { return scoop->scoopIndex == i + 1; }));
    EXPECT_EQ(scoop->scoops[i]->transform()->parent(), scoop->scoopsCupPositions->GetChild(i));
  }
  EXPECT_NEAR(barAfter[0], 1.0f / 3, 1e-3f);
  EXPECT_NEAR(barAfter[1], 2.0f / 3, 1e-3f);
  EXPECT_NEAR(barAfter[2], 1.0f, 1e-3f);
  EXPECT_NEAR(speeds[0], v, 1e-5f);
  EXPECT_NEAR(speeds[1], 2 * v, 1e-5f);
  EXPECT_NEAR(speeds[2], 3 * v, 1e-5f);

  // Each full scoop sits on its place in the cup, then all are tipped out as the pieces.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(scoop->scoops[i]->transform()->parent(), scoop->scoopsCupPositions->GetChild(i));
  ASSERT_TRUE(StepUntil([&] { return PouringAsked() > 0; }, 1200));
  EXPECT_EQ(Flow()->IngredientPieces.size(), 3u);
  for (const auto& s : scoop->scoops) {
    EXPECT_EQ(s->transform()->parent(), scoop->scoopsParent.get());
    EXPECT_FALSE(s->GetComponent<engine::Rigidbody>()->isKinematic());
  }
  EXPECT_FALSE(scoop->box->activeSelf());
  // The scooper leaves with the box: nothing of the stage hangs over the board for pouring.
  EXPECT_FALSE(scoop->scooper->gameObject()->activeInHierarchy());
  EXPECT_GT(scoop->scooper->position().z, 20);
  EXPECT_EQ(Placements(), std::vector<std::string>{"post_scoop"});
  EXPECT_EQ(StepsClosed("regular_ingredient"), 1);
  EXPECT_FALSE(scoop->scoopingSound.isPlaying());
}

TEST_F(OneSwipeTest, AStrokeOfNoLengthFillsTheScoopAtOnce) {
  Open("Scoop");
  auto* scoop = stage->GetComponent<ScoopController>();
  // The stroke's end moved onto the scooper's start before the box lands.
  scoop->scooperEndPos->SetPosition(scoop->scooper->position());
  ASSERT_TRUE(StepUntil([&] { return scoop->canScoop; }));
  ASSERT_EQ(scoop->distance, 0);
  engine::Vec2 at{270, 600};
  Press(at);
  for (int i = 0; i < 3 && scoop->canScoop; ++i) MoveTo(at += engine::Vec2(0, -15));
  EXPECT_FALSE(scoop->canScoop) << "the first step forward fills it";
  EXPECT_FLOAT_EQ(scoop->currentScale, scoop->maxScale);
  EXPECT_TRUE(std::isfinite(Bar()));
  Lift();
}

TEST_F(OneSwipeTest, ACupWithTooFewPlacesTakesOnlyAsManyScoopsAndSaysSo) {
  Open("Scoop");
  // The scene's stage put away for a copy whose cup has one place fewer.
  stage->SetActive(false);
  engine::GameObject* copy =
      engine::Instantiate(engine::Prefabs::Load("Levels/Regular/Openings/Scoop"), stage->transform()->parent());
  auto* scoop = copy->GetComponent<ScoopController>();
  engine::Transform* places = scoop->scoopsCupPositions.get();
  engine::GameObject* third = places->GetChild(2)->gameObject();
  third->transform()->SetParent(nullptr);
  engine::Destroy(third);
  ASSERT_EQ(places->childCount(), 2);
  stage = copy;
  engine::LogCapture log;
  ScoopProperties vanilla;
  vanilla.name = "Vanilla";
  scoop->StartStage(vanilla);
  EXPECT_EQ(scoop->scoopsToMake(), 2);
  EXPECT_EQ(log.Count("2 places in the cup for 3 scoops"), 1);
  int taken = 0;
  ASSERT_TRUE(PlayThrough(Gesture::Scoop, taken));
  EXPECT_EQ(taken, 2);
  EXPECT_EQ(Flow()->IngredientPieces.size(), 2u);
}

}  // namespace
}  // namespace game::testing
