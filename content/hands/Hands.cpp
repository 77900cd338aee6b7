// The player's hands: one model of two hands per hands record of data/catalogues/upgrades.json
// (bare hands, then gloves), under the hand controller's HandsParent, which shows the equipped
// one. Each hand's animator moves its "Pose" child, so code can place the hand itself while a
// clip plays.
#include <algorithm>
#include <memory>
#include <string>

#include "content/cameras/LevelLayout.h"
#include "content/upgrades/UpgradeLooks.h"
#include "engine/anim/Anim.h"
#include "engine/core/AssetCaches.h"
#include "engine/core/Core.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "game/core/HandController.h"
#include "game/progression/UpgradeItem.h"

using namespace engine;
namespace L = content::layout;

namespace {

// Every clip drives the same channels, so none keeps a pose the last one left.
std::shared_ptr<AnimationClip> Clip(const char* name, bool loop, float length, const AnimationCurve* y,
                                    const AnimationCurve* rx, const AnimationCurve* rz) {
  auto clip = std::make_shared<AnimationClip>(name, loop);
  clip->SetLength(length);
  if (y) clip->SetPosition("Pose", nullptr, y, nullptr);
  clip->SetRotation("Pose", rx, nullptr, rz);
  return clip;
}

std::shared_ptr<const AnimatorController> HandController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Hand";
    AnimationCurve zero = AnimationCurve::Constant(0, 1, 0);
    AnimationCurve idleY = AnimationCurve::Smooth({{0, 0}, {1, 0.05f}, {2, 0}});
    AnimationCurve idleX = AnimationCurve::Smooth({{0, 0}, {1, 4}, {2, 0}});
    AnimationCurve smashY = AnimationCurve::Smooth({{0, 0.25f}, {0.3f, 0}, {0.6f, 0.25f}});
    AnimationCurve smashX = AnimationCurve::Smooth({{0, -15}, {0.3f, 0}, {0.6f, -15}});
    AnimationCurve gripX = AnimationCurve::EaseInOut(0, 0, 0.5f, 20);
    AnimationCurve holdY = AnimationCurve::Smooth({{0, 0}, {0.75f, 0.03f}, {1.5f, 0}});
    AnimationCurve holdX = AnimationCurve::Constant(0, 1.5f, 20);
    AnimationCurve bottleX = AnimationCurve::EaseInOut(0, 0, 0.5f, 10);
    AnimationCurve bottleZ = AnimationCurve::EaseInOut(0, 0, 0.5f, -30);
    AnimationCurve unwrapY = AnimationCurve::Smooth({{0, 0}, {0.4f, 0.1f}, {0.8f, 0}});
    AnimationCurve unwrapZ = AnimationCurve::Smooth({{0, 0}, {0.4f, 20}, {0.8f, 0}});
    c->AddState("Idle", Clip("Idle", true, 2, &idleY, &idleX, &zero));
    c->AddState("Spatula_Smash", Clip("Spatula_Smash", true, 0.6f, &smashY, &smashX, &zero));
    c->AddState("Spatula_Holding", Clip("Spatula_Holding", false, 0.5f, &zero, &gripX, &zero));
    c->AddState("Spatula_Hold_Idle", Clip("Spatula_Hold_Idle", true, 1.5f, &holdY, &holdX, &zero));
    c->AddState("Bottle_Holding", Clip("Bottle_Holding", false, 0.5f, &zero, &bottleX, &bottleZ));
    c->AddState("Unwrap", Clip("Unwrap", true, 0.8f, &unwrapY, &zero, &unwrapZ));
    return c;
  });
  return controller.Get();
}

void Part(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, const std::shared_ptr<Material>& material,
          const Vec3& position, const Vec3& euler, const Vec3& scale = Vec3(1)) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalEulerAngles(euler);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<MeshFilter>(std::move(mesh));
  go->AddComponent<MeshRenderer>(material);
}

std::shared_ptr<Material> Lit(const Color& c) {
  auto m = std::make_shared<Material>("Lit");
  m->SetColor(c);
  return m;
}

// What a hands model is dressed in: bare hands show nails and a shirt cuff, gloves a rolled cuff
// of their own colour.
struct HandLook {
  std::shared_ptr<Material> skin, cuff, nail;  // nail is null for gloves
};

HandLook LookOf(const std::string& look) {
  Color c = content::upgrades::HandColor(look);
  if (look == "bare")
    return {Lit(c), Lit({0.93f, 0.95f, 1, 1}), Lit({1, 0.8f, 0.78f, 1})};
  Color cuff{std::min(1.0f, c.r * 0.8f + 0.2f), std::min(1.0f, c.g * 0.8f + 0.2f), std::min(1.0f, c.b * 0.8f + 0.2f), 1};
  return {Lit(c), Lit(cuff), nullptr};
}

// Only a hand at work shows: one resting at its place by the counter (parented to its model, not
// to a tool) would lie loose on the counter on every screen.
class ShowWhileHolding : public Component {
 public:
  void OnLateFrame() override {
    Transform* hand = transform();
    bool atWork = hand->parent() != restParent.get();
    if (atWork == shown_) return;
    shown_ = atWork;
    for (auto* r : hand->gameObject()->GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(atWork);
  }
  Ref<Transform> restParent;

 private:
  bool shown_ = true;
};

// A finger of two bones along +z, the tip curled down; length is the whole finger's.
void Finger(Transform* s, const HandLook& look, const Vec3& base, float yaw, float length, float radius) {
  static MadeAsset bone([] { return Shapes::Capsule(0.5f, 2, 12, 4); });
  static MadeAsset nailMesh([] { return Shapes::Sphere(0.5f, 10, 6); });
  GameObject* root = GameObject::Create("Finger", s);
  root->transform()->SetLocalPosition(base);
  root->transform()->SetLocalEulerAngles({8, yaw, 0});
  Transform* f = root->transform();
  float first = length * 0.55f, second = length * 0.45f;
  // A capsule of radius 0.5 and height 2 stands along y: turned onto z and scaled to the bone.
  Part("Bone", f, bone.Get(), look.skin, {0, 0, first / 2}, {90, 0, 0}, {radius * 2, first / 2, radius * 2});
  GameObject* tip = GameObject::Create("Tip", f);
  // The bones overlap at the joint, so the finger bends rather than breaking in two.
  tip->transform()->SetLocalPosition({0, 0, first - radius * 0.6f});
  tip->transform()->SetLocalEulerAngles({22, 0, 0});
  Part("Bone", tip->transform(), bone.Get(), look.skin, {0, 0, second / 2}, {90, 0, 0},
       {radius * 1.9f, second / 2, radius * 1.9f});
  if (look.nail)
    Part("Nail", tip->transform(), nailMesh.Get(), look.nail, {0, radius * 0.72f, second * 0.62f}, {0, 0, 0},
         {radius * 1.5f, radius * 0.35f, second * 0.5f});
}

// A hand at rest, fingers toward the work spot; side is -1 for the left hand, 1 for the right.
GameObject* BuildHand(const char* name, Transform* model, const Vec3& rest, float side, const HandLook& look) {
  GameObject* hand = GameObject::Create(name, model);
  hand->transform()->SetPosition(rest);
  auto* animator = hand->AddComponent<Animator>();
  animator->controller = HandController();
  hand->AddComponent<ShowWhileHolding>()->restParent = model;
  GameObject* pose = GameObject::Create("Pose", hand->transform());
  GameObject* shape = GameObject::Create("Model", pose->transform());
  // Turned in toward the middle of the counter.
  shape->transform()->SetLocalEulerAngles({0, side * -55, 0});
  Transform* s = shape->transform();
  static MadeAsset palmMesh([] { return Shapes::Sphere(0.5f, 24, 16); });
  static MadeAsset wristMesh([] { return Shapes::Cylinder(0.5f, 1, 20); });
  static MadeAsset cuffMesh([] { return Shapes::Torus(0.5f, 0.12f, 24, 10); });
  auto palm = palmMesh.Get();
  // A squared-off palm: a flat, broad body with a rounder heel, so it reads as a hand, not a bone.
  Part("Palm", s, palm, look.skin, {0, 0, 0.04f}, {0, 0, 0}, {0.56f, 0.2f, 0.5f});
  Part("Knuckles", s, palm, look.skin, {0, 0.01f, 0.24f}, {0, 0, 0}, {0.54f, 0.17f, 0.2f});
  Part("Heel", s, palm, look.skin, {side * 0.1f, -0.01f, -0.18f}, {0, 0, 0}, {0.4f, 0.19f, 0.3f});
  Part("Wrist", s, wristMesh.Get(), look.skin, {0, 0, -0.36f}, {90, 0, 0}, {0.34f, 0.3f, 0.2f});
  // Shirt cuff or the glove's rolled edge.
  Part("Cuff", s, wristMesh.Get(), look.cuff, {0, 0, -0.52f}, {90, 0, 0}, {0.42f, 0.16f, 0.26f});
  Part("Cuff Roll", s, cuffMesh.Get(), look.cuff, {0, 0, -0.44f}, {90, 0, 0}, {0.4f, 0.6f, 0.28f});
  // Index to little finger across the hand, the middle one longest.
  const float lengths[] = {0.46f, 0.5f, 0.47f, 0.38f};
  const float radii[] = {0.062f, 0.065f, 0.062f, 0.055f};
  for (int i = 0; i < 4; ++i) {
    float x = side * -(i - 1.5f) * 0.125f;
    Finger(s, look, {x, 0.01f, 0.26f}, side * (i - 1.5f) * 4, lengths[i], radii[i]);
  }
  Finger(s, look, {side * -0.24f, -0.02f, -0.02f}, side * -48, 0.36f, 0.072f);
  return hand;
}

GameObject* BuildHands() {
  GameObject* root = GameObject::Create("HandController");
  auto* controller = root->AddComponent<game::HandController>();
  GameObject* parent = GameObject::Create("HandsParent", root->transform());
  parent->AddComponent<game::UpgradeItem>()->itemType = game::UpgradeItemType::Hand;
  std::vector<game::UpgradeItemProperties> records = game::UpgradeCatalogue::Load().of(game::UpgradeItemType::Hand);
  // Without records the player still has bare hands.
  if (records.empty()) records.push_back({.name = "", .look = "bare"});
  int index = 0;
  for (const auto& record : records) {
    HandLook look = LookOf(record.look);
    GameObject* model = GameObject::Create("Hands " + std::to_string(index++), parent->transform());
    BuildHand("Left Hand", model->transform(), L::kLeftHandRest, -1, look);
    BuildHand("Right Hand", model->transform(), L::kRightHandRest, 1, look);
  }
  controller->HandsParent = parent->transform();
  return root;
}

const bool registered = [] {
  Prefabs::Register("LevelScene/Hands", BuildHands);
  return true;
}();

}  // namespace
