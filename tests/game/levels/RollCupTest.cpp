// The roll cut and the scraped pieces on the real templates: upward swipes drive the rolls and the
// spatulas, a pair's end event serves it once, an odd last roll is left out; a pushed piece flies
// to the cup after its weighted contact time and is pushed down while the spatula is let go; the
// cup hides what lies outside it.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RegularFixture.h"
#include "engine/physics/Physics.h"
#include "game/levels/regular/JellyCubeRb.h"
#include "game/levels/regular/JellyRolling.h"
#include "game/levels/regular/PaperCup.h"
#include "game/levels/regular/RollAnim.h"
#include "game/tools/SpatulaManager.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

class RollCupTest : public RegularFixture {
 protected:
  // The jelly level at its cut-type choice, rolling.
  JellyRolling* StartRolling() {
    level = Load(IngredientType::Jelly);
    level->currentLevelState = LevelStates::CUTTING;
    level->StartCuttingStage(static_cast<int>(CutType::Roll));
    auto* rolling = Template()->GetComponentInChildren<JellyRolling>(true);
    StepUntil([&] { return rolling && rolling->canRoll; }, 60);
    return rolling;
  }
  PaperCup* Cup() const { return level->PaperCups->GetComponentInChildren<PaperCup>(true); }
  IngredientLevelManager* level = nullptr;
};

// An upward drag plays the pair at the drag's pixels times the step and the damping; the
// spatulas follow the first roll's progress, reaching their ends at 1 / 1.1 of it; a finger below
// its start holds the rolls.
TEST_F(RollCupTest, AnUpwardDragRollsThePairAndTheSpatulasFollow) {
  JellyRolling* rolling = StartRolling();
  ASSERT_TRUE(rolling && rolling->canRoll);
  ASSERT_EQ(rolling->rolls.size(), 6u);
  EXPECT_EQ(level->SpatulaManager->state, SpatulaState::SPATULA_ROLL);
  EXPECT_TRUE(input->IsSwiping);
  engine::Animator* first = rolling->rolls[0].get();
  engine::Animator* second = rolling->rolls[1].get();
  Down(270, 300);
  Move(270, 500);  // 200 pixels up
  Frames(3);
  EXPECT_NEAR(first->GetFloat("Speed"), 200 * 0.02f * rolling->inputDamping, 1e-4f);
  EXPECT_EQ(first->GetFloat("Speed"), second->GetFloat("Speed"));
  EXPECT_EQ(rolling->rolls[2]->GetFloat("Speed"), 0) << "only the current pair";
  struct Check {
    int frames;
  };
  for (Check c : {Check{20}, Check{40}, Check{200}}) {
    Frames(c.frames);
    float p = rolling->progress;
    float k = std::min(p * 1.1f, 1.0f);
    for (int s = 0; s < 2; ++s) {
      Vec3 from = rolling->spatulaStartPositions->GetChild(s)->position();
      Vec3 to = rolling->spatulaEndPositions->GetChild(s)->position();
      Vec3 at = level->SpatulaManager->spatulas[static_cast<size_t>(s)]->transform()->position();
      EXPECT_LT(glm::length(at - engine::Lerp(from, to, k)), 0.05f) << "spatula " << s << " at progress " << p;
    }
    if (p < 1) {
      EXPECT_NEAR(ui->progressBar->fill(), p / 3, 0.02f);
    }
  }
  // Below the start: the rolls hold where they are.
  Move(270, 250);
  Frames(3);
  EXPECT_EQ(first->GetFloat("Speed"), 0);
  Up(270, 250);
}

// The end event serves the pair once: two in one frame move on by one pair; the third pair ends
// the roll cut.
TEST_F(RollCupTest, EachPairIsServedOnceAndTheThirdEndsTheRoll) {
  JellyRolling* rolling = StartRolling();
  ASSERT_TRUE(rolling && rolling->canRoll);
  GameObject* firstRoll = rolling->rolls[0]->gameObject();
  rolling->ServeRoll();
  rolling->ServeRoll();
  EXPECT_EQ(rolling->rollIndex, 2);
  EXPECT_EQ(rolling->cupIndex, 1);
  EXPECT_EQ(rolling->cupOffset, 2);
  EXPECT_EQ(firstRoll->transform()->parent(), Cup()->transform());
  Frames(40);
  EXPECT_LT(glm::length(firstRoll->transform()->position() - Cup()->rollDropPoints[0]->position()), 1e-3f)
      << "the roll flew to its drop point";
  for (int pair = 1; pair < 3; ++pair) {
    ASSERT_TRUE(StepUntil([&] { return rolling->canRoll; }, 60));
    rolling->ServeRoll();
  }
  EXPECT_EQ(ui->progressBar->fill(), 0) << "reset by the completion";
  EXPECT_EQ(Camera(), 5);
  ASSERT_TRUE(StepUntil([&] { return Cup()->rollCollider->activeSelf(); }, 60));
  EXPECT_EQ(ClosedSteps().back(), "regular_roll");
  EXPECT_FALSE(input->IsSwiping);
}

// A rig with an odd number of rolls is reported and its last roll is never rolled.
TEST_F(RollCupTest, AnOddLastRollIsLeftOut) {
  level = Load(IngredientType::Jelly);
  engine::LogCapture log;
  auto build = std::make_unique<engine::BuildScope>();  // the rolls are there when it is created
  GameObject* rig = GameObject::Create("OddRoll", Template()->transform());
  auto* rolling = rig->AddComponent<JellyRolling>();
  for (int k = 0; k < 5; ++k) {
    GameObject* roll = GameObject::Create("Roll" + std::to_string(k), rig->transform());
    roll->AddComponent<engine::Animator>();
    roll->AddComponent<RollAnim>()->rollingController = rolling;
  }
  GameObject* starts = GameObject::Create("Starts", rig->transform());
  for (int k = 0; k < 5; ++k) GameObject::Create("S", starts->transform());
  rolling->spatulaStartPositions = starts->transform();
  rolling->spatulaEndPositions = starts->transform();
  build.reset();
  Frames(1);
  EXPECT_EQ(log.Count("do not make pairs"), 1);
  EXPECT_EQ(rolling->UsableRolls(), 4);
  for (int pair = 0; pair < 2; ++pair) {
    ASSERT_TRUE(StepUntil([&] { return rolling->canRoll; }, 60));
    rolling->rolls[static_cast<size_t>(rolling->rollIndex)]->gameObject()->SendMessage("ServeRoll");
  }
  EXPECT_FALSE(rolling->canRoll);
  Frames(60);
  EXPECT_FALSE(rolling->canRoll) << "no third pair";
  EXPECT_EQ(rolling->rolls[4]->transform()->parent(), rig->transform());
  EXPECT_EQ(ClosedSteps().back(), "regular_roll");
}

// A touched piece runs with the lead spatula and flies after 0.25 s of weighted contact: plain
// time below speed 1.5, double below 3, triple from 3 on.
TEST_F(RollCupTest, APushedPieceFliesAfterItsWeightedContact) {
  struct Case {
    float speed;
    float seconds;  // of contact before the flight
  };
  const Case cases[] = {{1.0f, 0.25f}, {2.0f, 0.125f}, {3.5f, 0.083f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    level = Load(IngredientType::Jelly);
    level->PaperCups->SetActive(true);
    SpatulaManager* rig = level->SpatulaManager.get();
    Frames(1);
    SpatulaSpread* lead = rig->spatulas[0].get();
    lead->ScrapeSpeed = c.speed;
    lead->isHeld = true;
    rig->state = SpatulaState::SPATULA_SCRAP;
    GameObject* go = GameObject::Create("Piece", Template()->transform());
    go->transform()->SetPosition({0, -1.3f, 0});
    go->AddComponent<engine::BoxCollider>()->SetSize(Vec3(0.3f));
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    auto* cube = go->AddComponent<JellyCubeRb>();
    Frames(1);
    cube->started = true;
    cube->OnTriggerBegin(lead->childCollider.get());
    ASSERT_TRUE(cube->touched);
    EXPECT_EQ(cube->cup.get(), Cup());
    int steps = 0;
    while (!cube->finished && steps < 100) {
      cube->OnPhysicsStep();
      ++steps;
    }
    // Steps of 0.02 s at the frame time outside a frame.
    float dt = engine::Time::deltaTime();
    EXPECT_NEAR(steps * dt, c.seconds, dt) << steps << " steps";
    ASSERT_TRUE(StepUntil([&] { return go->transform()->parent() == Cup()->transform(); }, 60));
    EXPECT_FALSE(body->isKinematic());
    engine::Destroy(Template());
    Frames(1);
  }
}

// Letting go of the spatula pushes a touched piece down every step; holding it again carries on
// without a new touch, and a spatula's touch before scraping starts does nothing.
TEST_F(RollCupTest, LettingGoPushesATouchedPieceDown) {
  level = Load(IngredientType::Jelly);
  SpatulaManager* rig = level->SpatulaManager.get();
  Frames(1);
  SpatulaSpread* lead = rig->spatulas[0].get();
  rig->state = SpatulaState::SPATULA_SCRAP;
  GameObject* go = GameObject::Create("Piece");
  go->transform()->SetPosition({0, 5, 0});
  go->AddComponent<engine::BoxCollider>();
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  auto* cube = go->AddComponent<JellyCubeRb>();
  Frames(1);
  cube->OnTriggerBegin(lead->childCollider.get());
  EXPECT_FALSE(cube->touched) << "not started";
  cube->started = true;
  cube->OnTriggerBegin(lead->childCollider.get());
  ASSERT_TRUE(cube->touched);
  lead->isHeld = false;
  body->SetVelocity(Vec3(0));
  Frames(10);
  EXPECT_LT(body->velocity().y, -1) << "pushed down while let go";
  EXPECT_TRUE(cube->touched);
  EXPECT_FALSE(cube->finished);
  EXPECT_EQ(cube->timer, 0);
  lead->isHeld = true;
  lead->ScrapeSpeed = 1;
  Frames(3);
  EXPECT_GT(cube->timer, 0) << "the push resumes";
  // The collector's stop ends it for good.
  cube->Stop(true);
  EXPECT_TRUE(cube->finished);
  EXPECT_FALSE(cube->touched);
}

// At serving the cup hides the bodies that lie outside its inside.
TEST_F(RollCupTest, TheCupHidesWhatLiesOutsideIt) {
  level = Load(IngredientType::Jelly);
  PaperCup* cup = Cup();
  auto body = [&](const char* name, const Vec3& local) {
    GameObject* go = GameObject::Create(name, cup->transform());
    go->transform()->SetLocalPosition(local);
    go->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    return go;
  };
  GameObject* in = body("In", {0, 0.4f, 0});
  GameObject* out = body("Out", {2, 0.4f, 0});
  Frames(1);
  cup->CheckCubes();
  EXPECT_TRUE(in->activeSelf());
  EXPECT_FALSE(out->activeSelf());
}

// Pieces thrown into the cup, small and large, dropped, flung at the wall and sliding down it,
// end inside the paper, on or above its floor, and the first rests on the floor itself.
TEST_F(RollCupTest, TheCupHoldsWhatIsThrownIntoIt) {
  level = Load(IngredientType::Jelly);
  PaperCup* cup = Cup();
  // The cup stage's objects, shown as that stage shows them.
  for (engine::Transform* t = cup->transform(); t; t = t->parent()) t->gameObject()->SetActive(true);
  const Vec3 base = cup->transform()->position();
  constexpr float kFoot = 0.475f, kRim = 0.66f, kHeight = 1.1f;  // the paper's inside, in world units
  struct Throw {
    const char* name;
    float size;
    Vec3 from;  // above the cup's foot
    Vec3 velocity;
  };
  const Throw throws[] = {
      {"Dropped", 0.09f, {0, 0.6f, 0}, {0, 0, 0}},
      {"FlungAtTheWall", 0.09f, {0, 0.5f, 0}, {6, 0, 0}},
      {"FlungDown", 0.12f, {-0.2f, 0.9f, 0.1f}, {-3, -5, 2}},
      {"AlongTheWall", 0.09f, {0, 0.8f, 0.5f}, {0, -2, 1}},
      {"Large", 0.4f, {0.1f, 0.9f, 0}, {1, -1, 0}},
      {"LargeFlung", 0.35f, {-0.1f, 1.0f, 0}, {-4, 0, 3}},
  };
  std::vector<GameObject*> pieces;
  for (const Throw& t : throws) {
    GameObject* go = GameObject::Create(t.name);
    go->transform()->SetPosition(base + t.from);
    go->AddComponent<engine::BoxCollider>()->SetSize(Vec3(t.size));
    go->AddComponent<engine::Rigidbody>()->SetVelocity(t.velocity);
    pieces.push_back(go);
  }
  Frames(240);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Vec3 at = pieces[i]->transform()->position() - base;
    const float radius = kFoot + (kRim - kFoot) * std::clamp(at.y / kHeight, 0.0f, 1.0f);
    EXPECT_GT(at.y, throws[i].size * 0.4f) << throws[i].name << " is in the floor";
    EXPECT_LT(at.y, kHeight) << throws[i].name << " is over the rim";
    EXPECT_LT(std::hypot(at.x, at.z), radius) << throws[i].name << " is through the wall";
  }
  EXPECT_NEAR(pieces[0]->transform()->position().y - base.y, 0.045f, 0.01f);
}

// Harmful desserts: the cup's stink for the poop or a disgusting liquid, its fire for the pepper
// or a hot sauce.
TEST_F(RollCupTest, StinkAndFireByIngredientAndLiquid) {
  struct Case {
    IngredientType type;
    LiquidType liquid;
    bool stink, fire;
  };
  const Case cases[] = {{IngredientType::Poop, LiquidType::Milk, true, false},
                        {IngredientType::Cookie, LiquidType::Disgusting, true, false},
                        {IngredientType::HotPepper, LiquidType::Milk, false, true},
                        {IngredientType::Cookie, LiquidType::HotSauce, false, true},
                        {IngredientType::Cookie, LiquidType::Milk, false, false}};
  auto* flow = GameObject::Create("Level")->AddComponent<IngredientLevelManager>();
  for (const Case& c : cases) {
    flow->ingredientType = c.type;
    flow->liquidProperties.liquidType = c.liquid;
    EXPECT_EQ(flow->ShouldActivateStinkEffects(), c.stink);
    EXPECT_EQ(flow->ShouldActivateFireEffects(), c.fire);
  }
}

}  // namespace
}  // namespace game::testing
