// The pourer family's other members and the liquid's pieces: a fixed spout built on the family's
// base (taps pour drops straight down, drops land on their target, nothing drags or tilts it), the
// puddle's splash under a spatula, and the soaking of opened pieces.
#include <string>
#include <vector>

#include "StageSceneFixture.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "game/catalogues/LiquidManager.h"
#include "game/levels/kinds/FixedSpoutPourer.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/levels/regular/IngredientLiquidMix.h"
#include "game/levels/regular/LiquidDrop.h"
#include "game/levels/regular/LiquidSmash.h"
#include "game/levels/regular/Pourer.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

// A fixed spout as the popsicle and cone levels shape one: it stands still, pours while the finger
// is down, counts what lands on its target and never marks itself POURING.
class Spout : public Pourer {
 public:
  // Set in the constructor so the policy is in place before the component starts; a test may still
  // change single fields of it afterwards.
  Spout() { policy = FixedSpoutPourer::SpoutPolicy(); }
  bool chosen = false;
  int landed = 0;
  // One entry for each drop dressed, so the size counts drops made even if a pooled object comes
  // round again. An entry may since have gone back to the pool, so check that it is spawned before
  // reading it.
  std::vector<engine::Ref<GameObject>> dressed;
  // Does not call the base's start: subscribing to input is all this spout does here.
  void OnStart() override { SubscribeInput(); }
  void Enable() { inputEnabled = true; }

 protected:
  // Stands for the level's rule that a syrup must be picked first. It is separate from
  // inputEnabled, and the tests need both before anything pours.
  bool CanPour() const override { return chosen; }
  void DropLanded(float) override { ++landed; }
  void DressDrop(GameObject* drop) override { dressed.emplace_back(drop); }
  // The co_return makes this a coroutine that ends at once, so nothing follows the pouring.
  engine::Routine Finish() override { co_return; }
};

// Sets up a spout two metres up with a trigger surface below it. The tip is at y 1.9 and the
// surface's top at 1.05, so a drop falls 0.85 before it lands and several are in the air at a
// time. Tests switch on chosen and input themselves.
class SpoutTest : public StageSceneFixture {
 protected:
  void SetUp() override {
    StageSceneFixture::SetUp();
    engine::Instantiate(engine::Prefabs::Load("Managers/SoundManager"));
    CameraAndInput({0, 2, -6}, {0, 1, 0});
    // A parent for the spout, so that a test can tell drops placed beside the spout from drops
    // placed under it or at the root.
    GameObject* machine = GameObject::Create("Machine");
    GameObject* go = GameObject::Create("Spout", machine->transform());
    go->transform()->SetPosition({0, 2, 0});
    spout = go->AddComponent<Spout>();
    GameObject* tip = GameObject::Create("Tip", go->transform());
    tip->transform()->SetLocalPosition({0, -0.1f, 0});
    tip->transform()->SetLocalEulerAngles({0, 0, 90});  // its forward is not down: drops still fall straight
    spout->PourPosition = tip->transform();
    spout->liquidDropPrefab = engine::Prefabs::Load("Regular/LiquidDrop");
    spout->liquidPourSpeed = 0.05f;
    // The syrup's surface: a thin trigger a metre below the spout.
    GameObject* surface = GameObject::Create("Surface");
    // Landing is decided by tag: this is the one the spout's drops count as their target, until a
    // test changes dropTarget.
    surface->tag = "Popsicle Liquid";
    surface->transform()->SetPosition({0, 1, 0});
    auto* box = surface->AddComponent<engine::BoxCollider>();
    box->SetSize({2, 0.1f, 2});
    // A trigger reports the drops without stopping them, so drops with another target fall on
    // through.
    box->SetTrigger(true);
    // Lets the components start, so the spout has subscribed to input before a test puts the
    // finger down.
    Frames(1);
  }
  // Counts only drops that are out of the pool; those already returned may still exist as objects.
  int DropsOut() const {
    int n = 0;
    for (auto* d : engine::FindObjectsOfType<LiquidDrop>()) n += engine::PoolManager::IsSpawned(d->gameObject());
    return n;
  }
  Spout* spout = nullptr;
};

TEST_F(SpoutTest, ATapPoursDropsStraightDownThatLandOnItsTargetUntilTheRelease) {
  // Nothing pours before a syrup is chosen or before input is on.
  Down(270, 480);
  // Both gates are shut here, chosen and inputEnabled, and the finger is lifted again before they
  // open, so the next tap is a new one.
  Frames(10);
  EXPECT_FALSE(spout->isPouring);
  Up(270, 480);
  spout->chosen = true;
  spout->Enable();

  const Vec3 rest = spout->transform()->position();
  Down(270, 480);
  Move(400, 700);  // a drag: a fixed spout stays where it is
  Frames(30);      // 32 frames from the tap
  EXPECT_TRUE(spout->isPouring);
  EXPECT_NE(spout->bottleState, BottleState::POURING) << "a fixed spout never marks itself pouring";
  EXPECT_EQ(spout->transform()->position(), rest);
  // Only a lower bound, because the latest drops are still falling at this point.
  EXPECT_GT(spout->landed, 10);
  // Down and Move take a frame each, so 1 + 1 + 30 frames give 32 drops.
  EXPECT_EQ(spout->dressed.size(), 32u) << "a drop each frame, each dressed";
  for (auto& d : spout->dressed)
    if (d && engine::PoolManager::IsSpawned(d.get())) {
      // Drops that have landed are skipped by the check above, as their parent and velocity no
      // longer tell how they were poured.
      EXPECT_EQ(d->transform()->parent(), spout->transform()->parent()) << "under the spout's parent";
      auto* rb = d->GetComponent<engine::Rigidbody>();
      EXPECT_LT(std::abs(rb->velocity().x) + std::abs(rb->velocity().z), 1e-3f) << "straight down";
    }
  Up(400, 700);
  // Checked with no frame in between: the release itself stops the pouring.
  EXPECT_FALSE(spout->isPouring);
  EXPECT_EQ(spout->bottleState, BottleState::NOTPOURING);
  const size_t made = spout->dressed.size();
  // A second is long enough for the drops still in the air to reach the surface.
  Frames(60);
  EXPECT_EQ(spout->dressed.size(), made) << "no drops after the release";
  EXPECT_EQ(DropsOut(), 0) << "every drop landed and went back to the pool";
  // Equality also shows that no drop is counted twice while it passes through the trigger.
  EXPECT_EQ(static_cast<size_t>(spout->landed), made);
}

// A finger already down when the spout takes input pours without a lift, as a bottle does.
TEST_F(SpoutTest, AFingerHeldFromBeforeInputPoursOnceInputComes) {
  // With the syrup chosen beforehand, input is the only thing holding the spout back, so the
  // pouring below must come from Enable and not from a new tap.
  spout->chosen = true;
  Down(270, 480);
  Frames(10);
  EXPECT_FALSE(spout->isPouring);
  spout->Enable();
  Frames(10);
  EXPECT_TRUE(spout->isPouring);
  EXPECT_GT(spout->dressed.size(), 0u);
  Up(270, 480);
  EXPECT_FALSE(spout->isPouring);
}

TEST_F(SpoutTest, DropsThatMissTheirTargetGoBackToThePoolAfterAWhile) {
  // Changed before the first drop is made. The surface keeps its own tag, so the drops meet it and
  // must ignore it.
  spout->policy.dropTarget = "Ground";  // nothing below carries it
  spout->chosen = true;
  spout->Enable();
  Down(270, 480);
  Frames(5);
  Up(270, 480);
  EXPECT_GT(DropsOut(), 0);
  // The lifetime is in seconds, so it is turned into frames at 60 a second, with 5 more as a
  // margin for the last drop.
  Frames(static_cast<int>(Pourer::kDropLifetime * 60) + 5);
  EXPECT_EQ(DropsOut(), 0);
  EXPECT_EQ(spout->landed, 0) << "the surface they fell through is not their target";
}

// Sets a puddle at the origin under a spatula that the tests raise and lower by hand. Splashes are
// recognised by sharing the puddle's parent, which is why the puddle sits under a level object
// rather than at the root.
class LiquidSmashTest : public StageSceneFixture {
 protected:
  void SetUp() override {
    StageSceneFixture::SetUp();
    engine::Instantiate(engine::Prefabs::Load("LevelScene/EffectController"));
    GameObject* level = GameObject::Create("Level");
    puddle = GameObject::Create("LiquidOnGround", level->transform());
    // Static, so the tests of this fixture share one mesh.
    static auto disc = engine::Shapes::Cylinder(1, 0.05f);
    puddle->AddComponent<engine::MeshFilter>(disc);
    auto material = std::make_shared<engine::Material>("Liquid");
    material->SetColor(colour);
    puddle->AddComponent<engine::MeshRenderer>(material);
    auto* collider = puddle->AddComponent<engine::BoxCollider>();
    collider->SetSize({2, 0.05f, 2});
    collider->SetTrigger(true);
    splash = puddle->AddComponent<LiquidSmash>();
    spatula = GameObject::Create("Spatula");
    spatula->tag = "Spatula";
    spatula->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.05f, 0.6f});
    // Kinematic, so it stays where Lower and Lift put it instead of falling, while still being a
    // body that triggers respond to.
    spatula->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    // Starts clear of the puddle, so that the first Lower is a real entry into the trigger.
    Lift();
    Frames(2);
  }
  // Both boxes are 0.05 thick. At y 0.02 the spatula spans -0.005 to 0.045 and overlaps the
  // puddle's -0.025 to 0.025; at y 1 it is well clear.
  void Lower() { spatula->transform()->SetPosition({0.3f, 0.02f, 0}); }
  void Lift() { spatula->transform()->SetPosition({0.3f, 1, 0}); }
  // Looks for spawned particle systems beside the puddle, which leaves out effects returned to the
  // pool and ones placed elsewhere.
  std::vector<GameObject*> Splashes() const {
    std::vector<GameObject*> out;
    for (auto* ps : engine::FindObjectsOfType<engine::ParticleSystem>())
      if (ps->gameObject()->transform()->parent() == puddle->transform()->parent() &&
          engine::PoolManager::IsSpawned(ps->gameObject()))
        out.push_back(ps->gameObject());
    return out;
  }
  const engine::Color colour{0.4f, 0.2f, 0.1f, 1};
  GameObject* puddle = nullptr;
  GameObject* spatula = nullptr;
  LiquidSmash* splash = nullptr;
};

TEST_F(LiquidSmashTest, ASpatulaSplashesThePuddleInItsColourOnceEachTimeItComesDown) {
  struct Row {
    const char* what;
    bool enabled;
    const char* tag;
    size_t splashesAfterTwoBlows;
  };
  const Row rows[] = {{"a spatula", true, "Spatula", 2},
                      {"while the smashing spatula has it off", false, "Spatula", 0},
                      {"something else", true, "Untagged", 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    splash->SetEnabled(row.enabled);
    spatula->tag = row.tag;
    for (int blow = 0; blow < 2; ++blow) {
      Lower();
      Frames(10);  // resting on it: one splash, not one a step
      Lift();
      Frames(3);
      // Holds in every row: whether or not the blow splashed, the mark is clear once the spatula
      // is up, ready for the next one.
      EXPECT_FALSE(splash->hit);
    }
    // Two blows take 2 x (10 + 3) = 26 frames, and the splashes of both must still be out to be
    // counted together.
    std::vector<GameObject*> splashes = Splashes();
    EXPECT_EQ(splashes.size(), row.splashesAfterTwoBlows);
    for (GameObject* s : splashes) {
      EXPECT_EQ(s->GetComponent<engine::ParticleSystem>()->main.startColor.color, colour);
      EXPECT_NEAR(s->transform()->position().y, 0.0f, 0.05f) << "where the spatula meets the puddle";
    }
    // Without this wait the next row would count this row's splashes as its own.
    Frames(static_cast<int>(EffectController::kSpawnedLifetime * 60) + 2);  // the splashes go back
  }
}

// One renderer with two materials; the soaking acts on the last.
GameObject* SoakablePiece(const char* name, engine::Transform* parent = nullptr) {
  // The mesh is shared by all pieces, but each gets new materials, so soaking one cannot colour
  // another.
  static auto mesh = engine::Shapes::Box(Vec3(0.2f));
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<engine::MeshFilter>(mesh);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->SetSharedMaterials({std::make_shared<engine::Material>("Lit"), std::make_shared<engine::Material>("Mix")});
  return go;
}

// Adds a soaking component to a piece that already has its renderer. The fields are filled in
// right after it is added, before a frame runs, so it starts with these values.
IngredientLiquidMix* Soak(GameObject* go, float height = 0.05f, float max = 0.8f) {
  auto* mix = go->AddComponent<IngredientLiquidMix>();
  mix->meshRenderers.emplace_back(go->GetComponent<engine::Renderer>());
  mix->dissolveHeight = height;
  mix->maxDissolveInterpolation = max;
  return mix;
}

// Reads from the renderer's materials(), the ones the soaking is expected to change, at the given
// index.
float Value(GameObject* go, const char* property, size_t material) {
  return go->GetComponent<engine::Renderer>()->materials()[material]->GetFloat(property);
}

using LiquidMixTest = StageSceneFixture;

TEST_F(LiquidMixTest, SoakingBlendsTheLastMaterialUpToItsLimit) {
  struct Row {
    const char* what;
    float max;
    int frames;
    float expected;
  };
  // At speed 1 a call adds a sixtieth. 30 calls give 30/60 = 0.5, under the limit of 0.8; 60 calls
  // would give 1 but stop at 0.3. With a limit of -1 the value stays at 0 and does not go
  // negative.
  const Row rows[] = {{"a second of soaking", 0.8f, 30, 0.5f},
                      {"held back at the limit", 0.3f, 60, 0.3f},
                      {"a negative limit soaks nothing", -1, 60, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    GameObject* piece = SoakablePiece("Piece");
    IngredientLiquidMix* mix = Soak(piece, 0.07f, row.max);
    mix->dissolveSpeed = 1;
    // The height is written and the blend set to 0 by the first frame, before any soaking is asked
    // for.
    Frames(1);
    EXPECT_EQ(Value(piece, "_Height", 1), 0.07f);
    EXPECT_EQ(Value(piece, "_Interpolation", 1), 0);
    for (int i = 0; i < row.frames; ++i) {
      mix->MixIngredientMaterial();
      Frames(1);
    }
    EXPECT_NEAR(Value(piece, "_Interpolation", 1), row.expected, 1e-4f);
    // Asks for a missing value rather than 0, so even writing a zero to the first material would
    // fail.
    EXPECT_EQ(piece->GetComponent<engine::Renderer>()->materials()[0]->FindValue("_Interpolation"), nullptr)
        << "the first material is left alone";
    engine::Destroy(piece);
    Frames(1);
  }
}

// The pick of a liquid reaches the opened pieces through the level's flow, as it does in play.
TEST_F(LiquidMixTest, TheLiquidReachesEveryPieceOrEverySecondBananaPieceThroughItsMix) {
  LiquidProperties liquid = Named<LiquidProperties>("Strawberry Milk");
  GameObject* catalogue = GameObject::Create("Liquids");
  // The only entry, so index 0 passed to the flow below means this liquid.
  catalogue->AddComponent<LiquidManager>()->liquidProperties = {liquid};
  struct Row {
    IngredientType ingredient;
    // Five entries for six pieces: the last piece is null and has nothing to read, so it only has
    // to be passed over without harm.
    std::vector<bool> dressed;  // per piece
  };
  // For a banana, indices 0 and 2 are dressed and 1 and 3 are not. Index 4 would be next in turn,
  // but it is the bare piece and has no mix, so it stays false in both rows.
  const Row rows[] = {{IngredientType::Jelly, {true, true, true, true, false}},
                      {IngredientType::Banana, {true, false, true, false, false}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.ingredient));
    std::vector<engine::Ref<GameObject>> pieces;
    // Runs alongside pieces and holds the object whose material should change: the strip above a
    // banana piece, or the inner object below any other.
    std::vector<GameObject*> soaked;
    for (int i = 0; i < 4; ++i) {
      // A banana's pieces are the children of the strip that soaks; the others carry it below.
      GameObject* holder = SoakablePiece("Strip");
      Soak(holder);
      GameObject* piece = GameObject::Create("Piece", holder->transform());
      if (row.ingredient != IngredientType::Banana) {
        GameObject* inner = SoakablePiece("Inner", piece->transform());
        Soak(inner);
        soaked.push_back(inner);
      } else {
        soaked.push_back(holder);
      }
      pieces.emplace_back(piece);
    }
    pieces.emplace_back(GameObject::Create("Bare"));  // no mix: skipped
    soaked.push_back(pieces.back().get());
    pieces.emplace_back(nullptr);  // gone: skipped
    Frames(1);
    GameObject* level = GameObject::Create("Level");
    auto* flow = level->AddComponent<IngredientLevelManager>();
    flow->ingredientType = row.ingredient;
    flow->IngredientPieces = pieces;
    ASSERT_TRUE(flow->SetLiquidProperties(0));
    for (size_t i = 0; i < row.dressed.size(); ++i) {
      auto* r = soaked[i]->GetComponent<engine::Renderer>();
      // The bare piece has no renderer, so it counts as not dressed. The others are judged by
      // their last material, the one a mix acts on.
      bool dressed = r && r->materials().back()->color() == liquid.liquidOnGroundMaterial.colour;
      EXPECT_EQ(dressed, row.dressed[i]) << "piece " << i;
    }
    // Each row builds its own level and flow, so the old one is removed and given a frame to go.
    engine::Destroy(level);
    Frames(1);
  }
  engine::Destroy(catalogue);
}

}  // namespace
}  // namespace game::testing
