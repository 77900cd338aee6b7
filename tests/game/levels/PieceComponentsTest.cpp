// The small components on the watermelon and banana pieces: each acts once, and only on what it
// is meant to answer.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Renderer.h"
#include "engine/services/Vibration.h"
#include "game/levels/regular/BananaCut.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/levels/regular/IngredientOpening.h"
#include "game/levels/regular/Peel.h"
#include "game/levels/regular/PieceFall.h"
#include "game/levels/regular/WatermelonSliceAnim.h"
#include "game/levels/regular/WatermelonSmashedPiece.h"
#include "tests/game/core/GameFixture.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

// The haptics controller, a floor tagged "Ground" and a level flow with its loose pieces' parent.
class PieceComponentsTest : public GameFixture {
 protected:
  // The base fixture comes first because the engine used below is its own. The single step at the
  // end lets the new components start before a test body runs.
  void SetUp() override {
    GameFixture::SetUp();
    engine::Instantiate(engine::Prefabs::Load("Managers/HapticFeedbackController"));
    GameObject* ground = GameObject::Create("Ground");
    ground->tag = "Ground";
    ground->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 10});
    // The box is 1 high and centred at -0.5, which puts the floor's surface at y = 0.
    ground->transform()->SetPosition({0, -0.5f, 0});
    GameObject* level = GameObject::Create("Level");
    flow = level->AddComponent<IngredientLevelManager>();
    flow->SmashedJellyPieces = GameObject::Create("SmashedJellyPieces", level->transform());
    eng->Step();
  }

  // Counts over everything played so far, not since the last call. An expected count that stays at
  // 1 therefore means that nothing more was played.
  static int Played(HapticKind kind) {
    const auto& played = engine::services::Vibration::Played();
    return static_cast<int>(std::count(played.begin(), played.end(), kind));
  }
  // Advances the game at 60 steps a second, dropping any fraction of a step; 1.5 s is 90 steps.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) eng->Step();
  }

  IngredientLevelManager* flow = nullptr;
};

TEST_F(PieceComponentsTest, AFallingPieceTapsOnceOnItsFirstLandingOnTheGround) {
  // A box to land on first: only the ground counts.
  GameObject* shelf = GameObject::Create("Shelf");
  shelf->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.1f, 0.4f});
  // The shelf's top is at 1.05 and the piece's underside starts at 1.3, so the piece meets the
  // shelf before it can reach the floor.
  shelf->transform()->SetPosition({0, 1, 0});
  GameObject* piece = GameObject::Create("Piece");
  piece->AddComponent<engine::BoxCollider>()->SetSize(Vec3(0.2f));
  auto* body = piece->AddComponent<engine::Rigidbody>();
  auto* fall = piece->AddComponent<PieceFall>();
  piece->transform()->SetPosition({0, 1.4f, 0});
  Seconds(1);
  EXPECT_FALSE(fall->hitGround) << "on the shelf";
  EXPECT_EQ(Played(HapticKind::LightImpact), 0);

  // Taking the shelf away lets the same piece drop on to the floor, which shows that the earlier
  // landing did not use up its one tap.
  shelf->SetActive(false);
  Seconds(1.5f);
  EXPECT_TRUE(fall->hitGround);
  EXPECT_EQ(Played(HapticKind::LightImpact), 1);

  // Lifted and dropped again, well after the haptics' own pause: nothing more.
  piece->transform()->SetPosition({0, 1.4f, 0});
  // Clears any speed left from the last fall, so the second drop starts from rest.
  body->SetVelocity(Vec3(0));
  Seconds(1.5f);
  EXPECT_EQ(Played(HapticKind::LightImpact), 1);
}

TEST_F(PieceComponentsTest, OnlyASpatulaCutsABananaPieceAndOnlyOnce) {
  GameObject* root = engine::Instantiate(engine::Prefabs::Load("Levels/Regular/Pieces/BananaSlice"));
  auto* cut = root->GetComponent<BananaCut>();
  auto* trigger = root->GetComponent<engine::SphereCollider>();
  // The state helper below reads all of these without checking, so the test stops here if one is
  // missing.
  ASSERT_TRUE(cut && trigger && cut->bananaPiece && cut->bananaSmash);
  eng->Step();
  // Puts the visible parts and the trigger into one string: an untouched piece reads "whole", a
  // cut one "smashed off".
  auto state = [&] {
    return std::string(cut->bananaPiece->activeSelf() ? "whole" : "") +
           (cut->bananaSmash->activeSelf() ? "smashed" : "") + (trigger->enabled() ? "" : " off");
  };
  auto toucher = [](const char* tag) {
    GameObject* go = GameObject::Create(tag);
    go->tag = tag;
    return go->AddComponent<engine::BoxCollider>();
  };
  // The handler is called directly, so no bodies have to overlap and only the tag differs between
  // the touches.
  cut->OnTriggerBegin(toucher("Ground"));
  cut->OnTriggerBegin(toucher("Untagged"));
  EXPECT_EQ(state(), "whole");
  cut->OnTriggerBegin(toucher("Spatula"));
  EXPECT_EQ(state(), "smashed off");
  // A second spatula changes nothing, even once the piece was shown again.
  cut->bananaPiece->SetActive(true);
  cut->bananaSmash->SetActive(false);
  cut->OnTriggerBegin(toucher("Spatula"));
  // The piece was put back by hand, so a second cut would read "smashed off" again. The trigger
  // stays off from the first cut.
  EXPECT_EQ(state(), "whole off");
}

TEST_F(PieceComponentsTest, ThePeelClipsEventGivesAMediumTap) {
  GameObject* banana = GameObject::Create("Banana");
  banana->AddComponent<Peel>();
  eng->Step();
  // The handler is reached by its name in a string, so renaming it would still compile and only
  // fail when run.
  EXPECT_TRUE(banana->SendMessage("PlayHaptics"));
  EXPECT_EQ(Played(HapticKind::MediumImpact), 1);
}

TEST_F(PieceComponentsTest, AKnifeEventStartsTheFallOfTheSliceItNamesAndNoOther) {
  GameObject* slicer = GameObject::Create("Slicer");
  auto* anim = slicer->AddComponent<WatermelonSliceAnim>();
  GameObject* slices = GameObject::Create("Slices", slicer->transform());
  // The parent is set and its children are made before the first step, after which anims is
  // expected to hold one entry for each slice.
  anim->watermelonPieces = slices->transform();
  std::vector<engine::Animator*> falls;
  for (int i = 0; i < 3; ++i) {
    auto* a = GameObject::Create("Slice", slices->transform())->AddComponent<engine::Animator>();
    // The animators start disabled, so an enabled one can only have been started by an event.
    a->SetEnabled(false);
    falls.push_back(a);
  }
  eng->Step();
  ASSERT_EQ(anim->anims.size(), 3u);
  auto enabled = [&] {
    std::string s;
    for (auto* a : falls) s += a->enabled() ? "1" : "0";
    return s;
  };
  EXPECT_TRUE(slicer->SendMessage("PieceFall", 1));
  EXPECT_EQ(enabled(), "010");
  // A wrong index or a missing one is refused; nothing else starts.
  slicer->SendMessage("PieceFall", 3);
  slicer->SendMessage("PieceFall", -1);
  slicer->SendMessage("PieceFall");
  EXPECT_EQ(enabled(), "010");
}

TEST_F(PieceComponentsTest, AThrownMelonPieceSendsOneChunkToTheLoosePiecesAndGoesAfterThreeSeconds) {
  const engine::Prefab* prefab = engine::Prefabs::Load("Levels/Regular/Pieces/WatermelonChunk");
  // The holder sits under the loose pieces' parent, so a thrower that moves up one level from it
  // lands among the loose pieces.
  GameObject* holder = GameObject::Create("Holder", flow->SmashedJellyPieces->transform());
  engine::Transform* loose = flow->SmashedJellyPieces->transform();
  // Counts only active direct children that carry a PieceFall, which leaves out the holder and
  // chunks still inside a thrower.
  auto chunks = [&] {
    int n = 0;
    for (engine::Transform* c : loose->children())
      n += c->gameObject()->activeSelf() && c->gameObject()->GetComponent<PieceFall>() != nullptr;
    return n;
  };
  engine::Ref<GameObject> first =
      engine::PoolManager::Spawn(prefab, {0, 1, 0}, engine::QuatIdentity, holder->transform());
  eng->Step();
  ASSERT_TRUE(first);
  auto* thrower = first->GetComponent<WatermelonSmashedPiece>();
  EXPECT_EQ(first->transform()->parent(), loose) << "out of its holder, into the holder's parent";
  EXPECT_EQ(chunks(), 1);
  engine::Transform* chunk = nullptr;
  for (engine::Transform* c : loose->children())
    if (c->gameObject() != holder && c->gameObject() != first.get()) chunk = c;
  ASSERT_TRUE(chunk);
  auto* renderer = chunk->gameObject()->GetComponent<engine::Renderer>();
  // The chunk's material has to be one from the thrower's own list; which one is left open.
  EXPECT_NE(std::find(thrower->materials.begin(), thrower->materials.end(), renderer->sharedMaterial()),
            thrower->materials.end());
  Seconds(3.1f);
  // Accepts either outcome, the object destroyed and its reference empty, or the object kept but
  // inactive.
  EXPECT_FALSE(first && first->activeInHierarchy()) << "back to the pool after 3 s";
  EXPECT_TRUE(chunk->gameObject()->activeInHierarchy()) << "the chunk stays";

  // Every throw is a fresh copy, so each sends a chunk of its own.
  engine::PoolManager::Spawn(prefab, {0, 1, 0}, engine::QuatIdentity, holder->transform());
  eng->Step();
  // The first chunk is still lying there, so a second throw brings the total to two.
  EXPECT_EQ(chunks(), 2);
}

TEST_F(PieceComponentsTest, APooledMelonPieceSpawnedAgainDoesNotThrowAgain) {
  // A small prefab built in code, with two inactive chunks to choose from, so a second throw would
  // still have a chunk left to send.
  const engine::Prefab* prefab = engine::Prefabs::Register("Tests/ReusedThrower", [] {
    GameObject* go = GameObject::Create("Thrower");
    auto* thrower = go->AddComponent<WatermelonSmashedPiece>();
    for (int i = 0; i < 2; ++i) {
      GameObject* chunk = GameObject::Create("Chunk", go->transform());
      chunk->SetActive(false);
      thrower->pieces.emplace_back(chunk);
    }
    return go;
  });
  GameObject* holder = GameObject::Create("Holder", flow->SmashedJellyPieces->transform());
  engine::Ref<GameObject> copy = engine::PoolManager::Spawn(prefab, holder->transform());
  eng->Step();
  // The chunk that was not thrown stays under the thrower and so is not counted here.
  EXPECT_EQ(flow->SmashedJellyPieces->transform()->childCount(), 3) << "holder, thrower, one chunk";
  engine::PoolManager::Despawn(copy.get());
  // The copy goes back and a step passes before the next spawn, so that the pool can hand out the
  // same object again.
  eng->Step();
  engine::Ref<GameObject> again = engine::PoolManager::Spawn(prefab, holder->transform());
  eng->Step();
  // The checks below only mean something for a reused object; a fresh copy would be expected to
  // throw.
  ASSERT_EQ(again, copy) << "the pool gave the same copy back";
  EXPECT_EQ(again->transform()->parent(), holder->transform()) << "it did not move itself again";
  int chunksThrown = 0;
  // Counts by name among the direct children. The one found is left from the first spawn, so a
  // second throw would make it two.
  for (engine::Transform* c : flow->SmashedJellyPieces->transform()->children()) chunksThrown += c->name() == "Chunk";
  EXPECT_EQ(chunksThrown, 1);
}

}  // namespace
}  // namespace game::testing
