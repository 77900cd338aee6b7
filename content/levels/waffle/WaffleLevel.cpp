// "Levels/WaffleLevel": the waffle level at the work spot, framed by cameras 23 (the bowl, the
// iron, spreading), 14 (stacking and toppings) and 24 (the cream). The flow sits on a child of the
// template root, so everything it puts "under its parent" goes with the template. The bowl of
// dough waits at the work spot; the whisk, the iron (the mold's), the plate, the knife and the
// shaker come in at their stages.
#include <cmath>

#include "content/cameras/LevelLayout.h"
#include "content/levels/LevelKit.h"
#include "content/levels/regular/RegularParts.h"
#include "content/levels/waffle/WaffleShapes.h"
#include "content/tools/ToolParts.h"
#include "engine/anim/Anim.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/Physics.h"
#include "engine/render/Shapes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/levels/kinds/WaffleAnim.h"
#include "game/levels/kinds/WaffleLevelManager.h"
#include "game/levels/kinds/WaffleToppingController.h"

using namespace engine;
using content::tools::Lit;
using content::tools::Part;
namespace lv = content::levels;
namespace L = content::layout;

namespace content::waffle {
namespace {

constexpr float kBowlRadius = 0.75f;
constexpr float kDoughTop = 0.32f;
constexpr float kPourSeconds = 2.4f;
const Color kDough{0.97f, 0.88f, 0.66f, 1};
const Color kBowl{0.7f, 0.85f, 0.98f, 1};

std::shared_ptr<const AnimatorController> StirController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto clip = std::make_shared<AnimationClip>("Stir", true);
    clip->SetCurve("", CurveProperty::RotationY,
                   AnimationCurve({Keyframe(0, 0, 360, 360), Keyframe(1, 360, 360, 360)}));
    clip->SetLength(1);
    auto c = std::make_shared<AnimatorController>();
    c->name = "WaffleStir";
    c->AddFloat("Speed", 0);
    AnimatorState& stir = c->AddState("Stir", clip);
    stir.speedParameter = "Speed";
    stir.loop = true;
    return c;
  });
  return controller.Get();
}

// The pour: the stream grows from the rim, the dough in the bowl sinks, the stream thins away.
std::shared_ptr<const AnimatorController> PourController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto clip = std::make_shared<AnimationClip>("Pour", false);
    clip->SetCurve("Stream", CurveProperty::ScaleY,
                   AnimationCurve({Keyframe(0, 0, 0, 0), Keyframe(0.35f, 1, 0, 0),
                                   Keyframe(kPourSeconds - 0.4f, 1, 0, 0), Keyframe(kPourSeconds, 0, 0, 0)}));
    for (CurveProperty p : {CurveProperty::ScaleX, CurveProperty::ScaleZ})
      clip->SetCurve("Stream", p,
                     AnimationCurve({Keyframe(0, 1, 0, 0), Keyframe(kPourSeconds - 0.4f, 1, 0, 0),
                                     Keyframe(kPourSeconds, 0.2f, 0, 0)}));
    clip->SetCurve("Dough", CurveProperty::PositionY,
                   AnimationCurve({Keyframe(0, kDoughTop, 0, 0), Keyframe(kPourSeconds, 0.06f, 0, 0)}));
    clip->SetLength(kPourSeconds);
    clip->AddEvent(0.05f, "PlayPouringSound");
    clip->AddEvent(0.5f, "StartDoughSpread");
    clip->AddEvent(kPourSeconds, "FinishDoughSpread");
    auto c = std::make_shared<AnimatorController>();
    c->name = "WafflePour";
    AnimatorState& pour = c->AddState("Pour", clip);
    pour.loop = false;
    return c;
  });
  return controller.Get();
}

std::shared_ptr<Mesh> BowlShell() {
  static MadeAsset shell([] {
    return lv::Lathe({{kBowlRadius - 0.04f, 0.55f},
                      {kBowlRadius + 0.02f, 0.53f},
                      {kBowlRadius - 0.05f, 0.2f},
                      {0.42f, 0.0f},
                      {0.0f, 0.0f}},
                     48);
  });
  return shell.Get();
}

GameObject* Bowl(Transform* parent, game::WaffleLevelManager* flow) {
  GameObject* bowl = GameObject::Create("Bowl", parent);
  bowl->transform()->SetPosition(L::kWorkSpot);
  Transform* t = bowl->transform();
  Part("Shell", t, BowlShell(), Lit(kBowl));
  Part("Inside", t,
       lv::Lathe({{0.0f, 0.03f}, {0.4f, 0.05f}, {kBowlRadius - 0.08f, 0.22f}, {kBowlRadius - 0.06f, 0.54f}}, 48),
       Lit({0.92f, 0.96f, 1, 1}));
  // The dough being stirred, turned by the stirring clip, with the whisk's bounds under it.
  GameObject* stir = GameObject::Create("StirDough", t);
  stir->transform()->SetLocalPosition({0, kDoughTop, 0});
  auto* stirSkin = stir->AddComponent<SkinnedMeshRenderer>(Shapes::Disc(kBowlRadius - 0.1f, 40));
  stirSkin->SetSharedMaterial(Lit(kDough));
  Part("Swirl", stir->transform(), Shapes::Torus(0.3f, 0.025f, 24, 6), Lit({0.93f, 0.82f, 0.6f, 1}), {0, 0.005f, 0});
  auto* stirAnim = stir->AddComponent<Animator>();
  stirAnim->controller = StirController();
  lv::Area("MixBounds", stir->transform(), {0, 0.15f, 0}, {0.9f, 0.3f, 0.9f});
  // The dough being poured: shown for the pour, its clip plays from the swipe down.
  GameObject* pour = GameObject::Create("PourDough", t);
  GameObject* pourDough = GameObject::Create("Dough", pour->transform());
  pourDough->transform()->SetLocalPosition({0, kDoughTop, 0});
  auto* pourSkin = pourDough->AddComponent<SkinnedMeshRenderer>(Shapes::Disc(kBowlRadius - 0.1f, 40));
  pourSkin->SetSharedMaterial(Lit(kDough));
  GameObject* stream = GameObject::Create("Stream", pour->transform());
  stream->transform()->SetLocalPosition({kBowlRadius, 0.52f, 0});
  Part("Flow", stream->transform(), Shapes::Cylinder(0.07f, 1.1f, 14), Lit(kDough), {0, -0.55f, 0});
  stream->transform()->SetLocalScale({1, 0, 1});
  auto* pourAnim = pour->AddComponent<Animator>();
  pourAnim->controller = PourController();
  pourAnim->SetEnabled(false);
  pour->AddComponent<game::WaffleAnim>();
  pour->SetActive(false);
  flow->bowl = bowl;
  flow->dough = {stirSkin, pourSkin};
  flow->stirAnim = stirAnim;
  flow->pourAnim = pourAnim;
  // What keeps the loose chunks in the bowl while the whisk is in.
  GameObject* walls = GameObject::Create("BowlColliders", t);
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) * Mathf::PI / 4;
    GameObject* wall = GameObject::Create("Wall", walls->transform());
    wall->transform()->SetLocalPosition(
        {(kBowlRadius - 0.05f) * std::cos(a), 0.35f, (kBowlRadius - 0.05f) * std::sin(a)});
    wall->transform()->SetLocalEulerAngles({0, -a * Mathf::Rad2Deg, 0});
    lv::Box(wall, {0.1f, 0.7f, 0.7f});
  }
  GameObject* floor = GameObject::Create("Floor", walls->transform());
  floor->transform()->SetLocalPosition({0, 0.1f, 0});
  lv::Box(floor, {1.4f, 0.1f, 1.4f});
  walls->SetActive(false);
  flow->bowlColliders = walls;
  // Where the ingredients appear, land and sink.
  flow->ingredientSpawnPoint = lv::Area("IngredientSpawn", t, {0, 1.7f, 0}, {0.7f, 0.1f, 0.4f});
  GameObject* drop = GameObject::Create("IngredientDrop", t);
  drop->transform()->SetLocalPosition({0, kDoughTop + 0.03f, 0});
  flow->ingredientDropPoint = drop->transform();
  GameObject* sink = GameObject::Create("IngredientSubmerge", t);
  sink->transform()->SetLocalPosition({0, 0.05f, 0});
  flow->ingredientSubmergePoint = sink->transform();
  return bowl;
}

GameObject* Whisk(Transform* parent, game::WaffleLevelManager* flow) {
  GameObject* whisk = GameObject::Create("Whisk", parent);
  whisk->transform()->SetPosition(L::kWorkSpot + Vec3(0, kDoughTop + 0.05f, -0.1f));
  Transform* t = whisk->transform();
  auto steel = Lit({0.85f, 0.87f, 0.9f, 1});
  for (int i = 0; i < 4; ++i)
    Part("Loop", t, Shapes::Torus(0.14f, 0.008f, 24, 4), steel, {0, 0.18f, 0}, {0, 45.0f * static_cast<float>(i), 90});
  Part("Handle", t, Shapes::Cylinder(0.035f, 0.55f, 14), Lit({0.95f, 0.5f, 0.6f, 1}), {0, 0.6f, 0});
  whisk->transform()->SetLocalEulerAngles(game::WaffleLevelManager::kWhiskUp);
  flow->mixer = whisk;
  flow->mixerInputMultiplier = 1;
  // The splashes of the dough while it is stirred; child 0 takes the dough's colour.
  GameObject* effect = GameObject::Create("MixingEffect", whisk->transform());
  lv::Particles("Splash", effect->transform(), {0, 0.02f, 0},
                lv::Puff{.lifetime = 0.4f,
                         .speedMin = 0.4f,
                         .speedMax = 0.8f,
                         .sizeMin = 0.03f,
                         .sizeMax = 0.06f,
                         .colour = kDough,
                         .gravity = 2,
                         .rate = 20,
                         .angle = 40,
                         .radius = 0.1f,
                         .loop = true})
      ->Play();
  effect->SetActive(false);
  flow->mixingEffect = effect;
  return whisk;
}

GameObject* Plate(Transform* parent, game::WaffleLevelManager* flow) {
  GameObject* plate = GameObject::Create("Plate", parent);
  plate->tag = "Cup";
  plate->transform()->SetPosition(L::kWorkSpot);
  Part("Dish", plate->transform(), lv::Lathe({{1.15f, 0.06f}, {1.2f, 0.05f}, {0.9f, 0.0f}, {0.0f, 0.0f}}, 48),
       Lit({1, 1, 1, 1}));
  lv::Box(plate, {2.0f, 0.06f, 2.0f}, {0, 0.02f, 0});
  plate->SetActive(false);
  flow->plate = plate;
  GameObject* stack = GameObject::Create("StackPoint", parent);
  stack->transform()->SetPosition(L::kWorkSpot + Vec3(0, 0.02f, 0));
  flow->waffleStackPosition = stack->transform();
  return plate;
}

GameObject* Knife(Transform* parent, game::WaffleLevelManager* flow) {
  // Its bounds: over the waffle on the plate, the mold's spawn point at the work spot.
  BoxCollider* bounds = lv::Area("KnifeBoundry", parent, L::kWorkSpot + Vec3(0, 0.4f, 0), {2.0f, 0.8f, 2.0f});
  GameObject* knife =
      Instantiate(Prefabs::Load("Tools/WaffleKnife"), L::kWorkSpot + Vec3(0, 0.55f, -0.3f), Euler(0, 180, 0), parent);
  if (!knife) return nullptr;
  auto* tool = knife->GetComponent<game::WaffleKnife>();
  if (tool) tool->boundry = bounds;
  knife->SetActive(false);
  flow->knife = tool;
  return knife;
}

GameObject* Shaker(Transform* parent, game::WaffleLevelManager* flow) {
  GameObject* go = GameObject::Create("ToppingShaker", parent);
  go->transform()->SetPosition(L::kWorkSpot + Vec3(0, 0.75f, 0));
  auto* shaker = go->AddComponent<game::WaffleToppingController>();
  // Its reach keeps what it shakes over the top quarter at any camera: a finger's travel is
  // wider the further back the shot, and pieces shaken beside the stack stick to a lower quarter.
  lv::KindShaker(shaker, {0.4f, 0.3f, 0.4f});
  go->SetActive(false);
  flow->toppingController = shaker;
  return go;
}

GameObject* BuildSplash() {
  GameObject* go = GameObject::Create("DoughSplash");
  lv::Particles("Splash", go->transform(), Vec3(0),
                lv::Puff{.lifetime = 0.5f,
                         .speedMin = 0.6f,
                         .speedMax = 1.2f,
                         .sizeMin = 0.03f,
                         .sizeMax = 0.07f,
                         .colour = kDough,
                         .gravity = 2,
                         .burst = 14,
                         .angle = 35,
                         .radius = 0.1f})
      ->Play();
  return go;
}

GameObject* BuildLevel() {
  GameObject* root = GameObject::Create("WaffleLevel");
  Transform* t = root->transform();
  auto* flow = GameObject::Create("Flow", t)->AddComponent<game::WaffleLevelManager>();
  flow->mixingTime = 4;
  flow->ingredientEffect = Prefabs::Load("WaffleLevel/DoughSplash");
  lv::CounterTop(t);
  Bowl(t, flow);
  Whisk(t, flow);
  // The bowl tips its dough into the iron from the left.
  GameObject* pouring = GameObject::Create("PouringPosition", t);
  pouring->transform()->SetPosition(L::kWorkSpot + Vec3(-1.25f, 0.75f, 0));
  pouring->transform()->SetEulerAngles({0, 0, -40});
  flow->pouringPosition = pouring->transform();
  Plate(t, flow);
  Knife(t, flow);
  Shaker(t, flow);
  return root;
}

const bool registered = [] {
  Prefabs::Register("WaffleLevel/DoughSplash", BuildSplash);
  Prefabs::Register("Levels/WaffleLevel", BuildLevel);
  return true;
}();

}  // namespace
}  // namespace content::waffle
