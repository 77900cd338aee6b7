// Smashing and piling: the hit targets of the hard ingredients, the shards each hit releases, the
// soft pieces' mean progress and what happens without any, the crumbs knocked loose, and the four
// piling groups with their slides.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "RegularFixture.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "game/levels/regular/ChocolateSmash.h"
#include "game/levels/regular/DoritoOpening.h"
#include "game/levels/regular/IngredientPiece.h"
#include "game/levels/regular/SmashedJellyPiece.h"
#include "game/tools/MeshMorphing.h"
#include "game/tools/SpatulaManager.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

class SmashPileTest : public RegularFixture {
 protected:
  // A bare flow in its smashing state with `pieces` hard pieces of five hits.
  IngredientLevelManager* HardLevel(IngredientType type, int pieces) {
    auto* flow = GameObject::Create("Level")->AddComponent<IngredientLevelManager>();
    flow->ingredientType = type;
    flow->SmashedJellyPieces = GameObject::Create("SmashedJellyPieces");
    flow->OpeningStage = GameObject::Create("OpeningStage");
    if (type == IngredientType::Doritos) flow->OpeningStage->AddComponent<DoritoOpening>();
    for (int i = 0; i < pieces; ++i) {
      GameObject* p = GameObject::Create("Hard");
      p->AddComponent<ChocolateSmash>();
      flow->IngredientPieces.emplace_back(p);
    }
    Frames(1);
    flow->currentLevelState = LevelStates::SMASHING;
    return flow;
  }
  // A piece of `shards` kinematic shards under one whole.
  ChocolateSmash* Breakable(int shards, int maxHits) {
    GameObject* whole = GameObject::Create("Whole");
    whole->AddComponent<engine::BoxCollider>();
    whole->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    for (int i = 0; i < shards; ++i) {
      GameObject* s = GameObject::Create("Shard", whole->transform());
      s->transform()->SetLocalPosition({0.1f * static_cast<float>(i), 0, 0});
      s->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    }
    auto* smash = whole->AddComponent<ChocolateSmash>();
    smash->maxHits = maxHits;
    Frames(1);
    return smash;
  }
};

// The smashing ends at the truncated target: base x maxHits, the base by ingredient.
TEST_F(SmashPileTest, HardSmashingEndsAtTheTruncatedTarget) {
  struct Case {
    IngredientType type;
    int pieces;
    int target;
  };
  const Case cases[] = {
      {IngredientType::Cookie, 4, 20},     // 4 pieces x 5
      {IngredientType::Chocolate, 6, 24},  // 6 x 0.8 x 5
      {IngredientType::Doritos, 20, 66},   // 20 chips / 1.5 x 5 = 66.7
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(content::regular::TypeName(c.type));
    IngredientLevelManager* flow = HardLevel(c.type, c.pieces);
    for (int hit = 1; hit < c.target; ++hit) flow->UpdateSmashingPiecesProgress(5);
    EXPECT_EQ(flow->currentLevelState, LevelStates::SMASHING) << "one short";
    EXPECT_NEAR(ui->progressBar->fill(), (c.target - 1) / flow->SmashTarget(5), 1e-4);
    flow->UpdateSmashingPiecesProgress(5);
    EXPECT_EQ(flow->currentLevelState, LevelStates::PILING);
    for (auto& p : flow->IngredientPieces) EXPECT_TRUE(p->GetComponent<ChocolateSmash>()->finished);
    EXPECT_EQ(ClosedSteps().back(), "regular_smash");
    // A hit after the end counts for nothing and ends nothing again.
    const size_t closed = ClosedSteps().size(), shown = Placements().size();
    flow->UpdateSmashingPiecesProgress(5);
    EXPECT_EQ(flow->smashHits, c.target);
    EXPECT_EQ(ClosedSteps().size(), closed);
    EXPECT_EQ(Placements().size(), shown);
    engine::Destroy(flow->gameObject());
    Frames(1);
  }
}

// A spatula touching a hard piece before the smashing begins (the rig stands over the pieces from
// the start) neither breaks it nor spends a hit the level would not count, so every piece still
// takes its five counted hits; once smashing, the same touch is a hit.
TEST_F(SmashPileTest, AHardPieceTakesHitsOnlyWhileTheLevelSmashes) {
  IngredientLevelManager* flow = HardLevel(IngredientType::Cookie, 4);
  ChocolateSmash* smash = Breakable(4, 5);
  GameObject* blade = GameObject::Create("Blade");
  blade->tag = "Spatula";
  auto* box = blade->AddComponent<engine::BoxCollider>();
  engine::Collision contact;
  contact.collider = box;
  for (LevelStates early : {LevelStates::OPENING, LevelStates::POURING}) {
    flow->currentLevelState = early;
    smash->OnContactBegin(contact);
    smash->OnTriggerBegin(box);
    EXPECT_EQ(smash->hits, 0) << static_cast<int>(early);
    EXPECT_EQ(flow->smashHits, 0);
  }
  flow->currentLevelState = LevelStates::SMASHING;
  smash->OnContactBegin(contact);
  smash->OnTriggerBegin(box);
  EXPECT_EQ(smash->hits, 2);
  EXPECT_EQ(flow->smashHits, 2);
}

// A hard level with nothing to count toward (no pieces) ends at its first hit, with a full bar
// rather than a division by zero, and says so.
TEST_F(SmashPileTest, AHardLevelWithoutPiecesEndsAtItsFirstHit) {
  engine::LogCapture log;
  IngredientLevelManager* flow = HardLevel(IngredientType::Cookie, 0);
  flow->UpdateSmashingPiecesProgress(5);
  EXPECT_EQ(flow->currentLevelState, LevelStates::PILING);
  EXPECT_EQ(log.Count("the smashing target is"), 1);
  EXPECT_TRUE(std::isfinite(ui->progressBar->fill()));
}

// Each hit releases its share of shards, drawn at random; the last hit all that are left.
TEST_F(SmashPileTest, EachHitReleasesItsShareOfShards) {
  struct Case {
    int shards, maxHits;
    std::vector<int> released;  // loose after each hit
  };
  const Case cases[] = {
      {10, 5, {2, 4, 6, 8, 10}},
      {11, 5, {2, 4, 6, 8, 11}},
      {3, 5, {0, 0, 0, 0, 3}},
      {4, 0, {4}},  // no hits to break counts as one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.shards) + " shards, " + std::to_string(c.maxHits) + " hits");
    // The flow counts no hits outside its smashing state: the shards stay where they fall.
    IngredientLevelManager* flow = HardLevel(IngredientType::Cookie, 0);
    flow->currentLevelState = LevelStates::NONE;
    GameObject* hidden = GameObject::Create("Wrapper");
    ChocolateSmash* smash = Breakable(c.shards, c.maxHits);
    smash->toDisable.emplace_back(hidden);
    ASSERT_EQ(smash->pieces.size(), static_cast<size_t>(c.shards));
    for (size_t hit = 0; hit < c.released.size(); ++hit) {
      EXPECT_FALSE(smash->finished);
      smash->Hit();
      EXPECT_EQ(flow->SmashedJellyPieces->transform()->childCount(), c.released[hit]) << "hit " << hit + 1;
      EXPECT_FALSE(hidden->activeSelf()) << "the first hit hides the whole";
    }
    EXPECT_TRUE(smash->finished);
    for (engine::Transform* s : flow->SmashedJellyPieces->transform()->children())
      EXPECT_FALSE(s->GetComponent<engine::Rigidbody>()->isKinematic());
    smash->Hit();  // a broken piece takes no more hits
    EXPECT_EQ(smash->hits, std::max(c.maxHits, 1));
    engine::Destroy(flow->gameObject());
    engine::Destroy(smash->gameObject());
    Frames(1);
  }
}

// Until its first hit a hard piece's shards wait switched off inside the whole; the hit brings back
// what was on (a collider the piece was built without stays off) and releases the first share.
TEST_F(SmashPileTest, ShardsWaitSwitchedOffUntilTheFirstHit) {
  IngredientLevelManager* flow = HardLevel(IngredientType::Cookie, 0);
  flow->currentLevelState = LevelStates::NONE;
  GameObject* whole = GameObject::Create("Whole");
  whole->AddComponent<engine::BoxCollider>();
  whole->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  std::vector<engine::Collider*> on, off;
  for (int i = 0; i < 4; ++i) {
    GameObject* s = GameObject::Create("Shard", whole->transform());
    s->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    auto* c = s->AddComponent<engine::BoxCollider>();
    if (i == 3) c->SetEnabled(false);
    (i == 3 ? off : on).push_back(c);
  }
  auto* smash = whole->AddComponent<ChocolateSmash>();
  smash->maxHits = 4;
  Frames(1);
  ASSERT_EQ(smash->pieces.size(), 4u);
  for (auto& piece : smash->pieces) EXPECT_FALSE(piece->enabled());
  for (engine::Collider* c : on) EXPECT_FALSE(c->enabled());
  smash->Hit();
  for (auto& piece : smash->pieces) {
    EXPECT_TRUE(piece->enabled());
    EXPECT_TRUE(piece->isKinematic()) << "still held in the whole";
  }
  for (engine::Collider* c : on) EXPECT_TRUE(c->enabled());
  EXPECT_FALSE(off[0]->enabled());
  ASSERT_EQ(flow->SmashedJellyPieces->transform()->childCount(), 1);
  auto* loose = flow->SmashedJellyPieces->transform()->GetChild(0)->GetComponent<engine::Rigidbody>();
  EXPECT_TRUE(loose->enabled());
  EXPECT_FALSE(loose->isKinematic());
}

// Soft smashing: the bar shows the mean of the pieces that can be smashed; pieces without a
// morpher are left out, and with none at all the stage ends at once rather than never.
TEST_F(SmashPileTest, SoftSmashingFollowsTheMorphersItHas) {
  auto* flow = GameObject::Create("Level")->AddComponent<IngredientLevelManager>();
  flow->ingredientType = IngredientType::Jelly;
  Frames(1);
  std::vector<MeshMorphing*> morphs;
  for (float p : {0.2f, 0.6f}) {
    GameObject* piece = GameObject::Create("Soft");
    auto* m = GameObject::Create("Morph", piece->transform())->AddComponent<MeshMorphing>();
    m->currentProgress = p;
    morphs.push_back(m);
    flow->IngredientPieces.emplace_back(piece);
  }
  flow->IngredientPieces.emplace_back(GameObject::Create("NoMorpher"));
  flow->IngredientPieces.emplace_back(nullptr);
  flow->currentLevelState = LevelStates::SMASHING;
  flow->CheckSmashingFinished();
  EXPECT_NEAR(ui->progressBar->fill(), 0.4f, 1e-5f);
  EXPECT_EQ(flow->currentLevelState, LevelStates::SMASHING);
  morphs[0]->finished = true;
  flow->CheckSmashingFinished();
  EXPECT_EQ(flow->currentLevelState, LevelStates::SMASHING);
  morphs[1]->finished = true;
  flow->CheckSmashingFinished();
  EXPECT_EQ(flow->currentLevelState, LevelStates::PILING);

  engine::LogCapture log;
  auto* empty = GameObject::Create("Empty")->AddComponent<IngredientLevelManager>();
  empty->ingredientType = IngredientType::Watermelon;
  Frames(1);
  empty->IngredientPieces.emplace_back(GameObject::Create("NoMorpher"));
  empty->currentLevelState = LevelStates::SMASHING;
  ui->progressBar->Reset();
  empty->CheckSmashingFinished();
  EXPECT_EQ(empty->currentLevelState, LevelStates::PILING);
  EXPECT_EQ(log.Count("no smash piece has a mesh morpher"), 1);
  EXPECT_TRUE(std::isfinite(ui->progressBar->fill()));
  // Hard levels are measured by hits, never here.
  auto* hard = HardLevel(IngredientType::Cookie, 1);
  hard->CheckSmashingFinished();
  EXPECT_EQ(hard->currentLevelState, LevelStates::SMASHING);
}

// One hidden crumb goes every two seconds of smashing, up to as many as there were loose pieces
// when smashing started; none on the sweets' level.
TEST_F(SmashPileTest, SmashingThinsTheCrumbsOnePerTwoSeconds) {
  for (IngredientType type : {IngredientType::Jelly, IngredientType::MNM}) {
    SCOPED_TRACE(static_cast<int>(type));
    auto* flow = GameObject::Create("Level")->AddComponent<IngredientLevelManager>();
    flow->ingredientType = type;
    flow->SmashedJellyPieces = GameObject::Create("SmashedJellyPieces");
    GameObject* crumbs = GameObject::Create("Crumbs", flow->SmashedJellyPieces->transform());
    for (int i = 0; i < 5; ++i) GameObject::Create("Crumb", crumbs->transform());
    GameObject::Create("Loose", flow->SmashedJellyPieces->transform());
    flow->TotalJellyPrefabs = flow->SmashedJellyPieces->transform()->childCount();
    // Six seconds of frames.
    for (int f = 0; f < 360; ++f) {
      flow->UpdateSmashedJellies();
      eng->Step();
    }
    const int expected = type == IngredientType::MNM ? 5 : 3;  // two go before the cap of two
    EXPECT_EQ(crumbs->transform()->childCount(), expected);
    engine::Destroy(flow->gameObject());
    engine::Destroy(flow->SmashedJellyPieces.get());
    Frames(1);
  }
}

// A crumb stays hidden and still until a spatula passes through it its number of times; then it
// shows, comes loose among the smashed pieces and is knocked down.
TEST_F(SmashPileTest, ACrumbComesLooseAfterItsHits) {
  auto* flow = GameObject::Create("Level")->AddComponent<IngredientLevelManager>();
  flow->SmashedJellyPieces = GameObject::Create("SmashedJellyPieces");
  GameObject* go = GameObject::Create("Crumb");
  go->AddComponent<engine::MeshRenderer>();
  auto* trigger = go->AddComponent<engine::BoxCollider>();
  trigger->SetTrigger(true);
  auto* body = go->AddComponent<engine::Rigidbody>();
  auto* crumb = go->AddComponent<IngredientPiece>();
  crumb->maxHits = 2;
  GameObject* spatula = GameObject::Create("Spatula");
  spatula->tag = "Spatula";
  auto* blade = spatula->AddComponent<engine::BoxCollider>();
  GameObject* other = GameObject::Create("Other");
  auto* otherBlade = other->AddComponent<engine::BoxCollider>();
  Frames(1);
  EXPECT_FALSE(go->GetComponent<engine::Renderer>()->enabled());
  EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezeAll);
  crumb->OnTriggerBegin(otherBlade);
  crumb->OnTriggerBegin(blade);
  EXPECT_FALSE(crumb->isHit);
  crumb->OnTriggerBegin(blade);
  EXPECT_TRUE(crumb->isHit);
  EXPECT_TRUE(go->GetComponent<engine::Renderer>()->enabled());
  EXPECT_FALSE(trigger->isTrigger());
  EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::None);
  EXPECT_EQ(go->transform()->parent(), flow->SmashedJellyPieces->transform());
  Frames(2);
  EXPECT_LT(body->velocity().y, -1) << "knocked down";
  crumb->OnTriggerBegin(blade);
  EXPECT_EQ(crumb->hits, 2);
}

// A blade swept over a piece it breaks carries the loose shards along at its own speed; a shard
// striking the piece beside it would throw that piece across the board or off it, out of the
// blades' reach. While the level smashes, the shards pass through the pieces still whole: the
// neighbours of a piece broken under sweeping blows stay where they lay.
TEST_F(SmashPileTest, ShardsSweptByTheBladesLeaveTheNeighboursWhereTheyLay) {
  struct Case {
    IngredientType type;
    float halfWidth;  // of a piece along x
  };
  const Case cases[] = {{IngredientType::Cookie, 0.3f},
                        {IngredientType::Doritos, 0.15f},
                        {IngredientType::MNM, 0.09f},
                        {IngredientType::HotPepper, 0.375f}};
  constexpr float kSweep = 0.12f, kBladeHalf = 0.15f;
  for (const Case& c : cases) {
    const IngredientType type = c.type;
    SCOPED_TRACE(content::regular::TypeName(type));
    IngredientLevelManager* flow = Load(type);
    const float board = flow->boundry->bounds().min().y;
    // Beyond the blade's reach, a little way off.
    const float gap = kSweep + kBladeHalf + c.halfWidth + 0.08f;
    std::vector<GameObject*> row;
    for (float x : {-gap, 0.0f, gap})
      row.push_back(engine::PoolManager::Spawn(content::regular::SmashPrefabOf(type), {x, board + 0.01f, 0.2f},
                                               engine::QuatIdentity, Template()->transform()));
    flow->IngredientPieces.clear();
    for (GameObject* piece : row) flow->IngredientPieces.emplace_back(piece);
    Frames(120);  // settled on the board
    std::vector<Vec3> rest;
    for (GameObject* piece : row) rest.push_back(piece->transform()->position());
    // The rig stays out of it: the blade below strikes instead.
    flow->SpatulaManager->gameObject()->SetActive(false);
    flow->InitSmashing();
    flow->currentLevelState = LevelStates::SMASHING;
    // A blade as wide as the middle piece, brought down on it and swept to and fro while down,
    // five blows: fast enough across the board to fling what it carries.
    GameObject* blade = GameObject::Create("Blade");
    blade->tag = "Spatula";
    blade->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    blade->AddComponent<engine::BoxCollider>()->SetSize({2 * kBladeHalf, 0.06f, 0.5f});
    auto* smash = row[1]->GetComponentInChildren<ChocolateSmash>();
    ASSERT_TRUE(smash);
    for (int blow = 0; blow < 5 && !smash->finished; ++blow) {
      blade->transform()->SetPosition({0, board + 0.6f, 0.2f});
      Frames(4);
      for (int step = 0; step < 12; ++step) {
        const float x = (step % 4 < 2 ? 1.0f : -1.0f) * kSweep;
        blade->transform()->SetPosition({x, board + 0.05f, 0.2f});
        Frames(1);
      }
    }
    blade->transform()->SetPosition({0, board + 2, 0.2f});
    Frames(60);
    EXPECT_GT(smash->hits, 0);
    for (size_t i : {size_t{0}, size_t{2}}) {
      const Vec3 now = row[i]->transform()->position();
      EXPECT_LT(glm::distance(engine::Vec2(now.x, now.z), engine::Vec2(rest[i].x, rest[i].z)), 0.05f)
          << "neighbour " << i;
    }
    // Once smashing ends, the bits collide with what lies on the board again.
    flow->CompleteSmashingStage();
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(8, 12));
    engine::Destroy(blade);
    engine::Destroy(Template());
    Frames(1);
  }
}

// Piling sorts the loose pieces by quadrant, the first matching group taking a piece on an axis,
// slides them in group by group, and hides them all at the end.
TEST_F(SmashPileTest, PilingGathersTheLoosePiecesInFourWaves) {
  IngredientLevelManager* flow = Load(IngredientType::Jelly);
  flow->SmashedJellyPieces->transform()->GetChild(0)->gameObject()->SetActive(false);  // the crumbs
  struct Piece {
    Vec3 at;
    int group;
  };
  const Piece pieces[] = {{{1, 0, -1}, 1}, {{0, 0, -1}, 1}, {{0, 0, 0}, 1}, {{-1, 0, -1}, 2}, {{-1, 0, 0}, 2},
                          {{-1, 0, 1}, 3}, {{0, 0, 1}, 3},  {{1, 0, 1}, 4}, {{1, 0, 0}, 1}};
  std::vector<GameObject*> made;
  for (const Piece& p : pieces) {
    GameObject* go = GameObject::Create("Loose", flow->SmashedJellyPieces->transform());
    go->transform()->SetPosition(p.at + Vec3(0, -1.2f, 0));
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<engine::Rigidbody>();
    go->AddComponent<SmashedJellyPiece>();
    made.push_back(go);
  }
  flow->SpatulaManager = nullptr;  // the rig's part of piling is the rig's own test
  flow->StartRoutine(flow->StartPilingStage());
  const std::vector<engine::Ref<engine::Transform>>* groups[] = {
      &flow->smashedJelliesGroup1, &flow->smashedJelliesGroup2, &flow->smashedJelliesGroup3,
      &flow->smashedJelliesGroup4};
  for (size_t i = 0; i < made.size(); ++i) {
    const auto& g = *groups[pieces[i].group - 1];
    bool in = std::find(g.begin(), g.end(), engine::Ref<engine::Transform>(made[i]->transform())) != g.end();
    EXPECT_TRUE(in) << "piece " << i << " in group " << pieces[i].group;
    EXPECT_TRUE(made[i]->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(made[i]->GetComponent<engine::Collider>()->enabled());
  }
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(12, 12));
  EXPECT_TRUE(flow->JellyPile->activeSelf());
  for (auto& p : flow->IngredientPieces) EXPECT_FALSE(p && p->activeSelf());

  flow->StartRoutine(flow->MoveSmashedJellyPieces());
  Frames(50);  // the first wave (0.75 s) is in and hidden; the others wait
  EXPECT_FALSE(made[0]->activeSelf());
  EXPECT_TRUE(made[3]->activeSelf());
  EXPECT_TRUE(flow->SmashedJellyPieces->activeSelf());
  Frames(100);  // 0.75 s wait, then 0.5 s slides and waits for the other three groups
  EXPECT_FALSE(made[3]->activeSelf());
  EXPECT_FALSE(made[5]->activeSelf());
  EXPECT_FALSE(flow->SmashedJellyPieces->activeSelf());
}

}  // namespace
}  // namespace game::testing
