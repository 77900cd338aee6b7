// The player's hands: one model of two hands per hands record of data/catalogues/upgrades.json
// (bare hands, then gloves), under the hand controller's HandsParent, which shows the equipped
// one. Each hand's animator moves its "Pose" child, so code can place the hand itself while a
// clip plays.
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
#include "game/catalogues/UpgradeItem.h"
#include "game/core/HandController.h"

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

// A hand at rest, fingers toward the work spot; side is -1 for the left hand, 1 for the right.
GameObject* BuildHand(const char* name, Transform* model, const Vec3& rest, float side,
                      const std::shared_ptr<Material>& material) {
  GameObject* hand = GameObject::Create(name, model);
  hand->transform()->SetPosition(rest);
  auto* animator = hand->AddComponent<Animator>();
  animator->controller = HandController();
  GameObject* pose = GameObject::Create("Pose", hand->transform());
  GameObject* shape = GameObject::Create("Model", pose->transform());
  // Turned in toward the middle of the counter.
  shape->transform()->SetLocalEulerAngles({0, side * -55, 0});
  Transform* s = shape->transform();
  static MadeAsset palmMesh([] { return Shapes::Sphere(0.5f, 20, 14); });
  static MadeAsset fingerMesh([] { return Shapes::Capsule(0.07f, 0.42f, 12, 4); });
  auto palm = palmMesh.Get(), finger = fingerMesh.Get();
  Part("Palm", s, palm, material, {0, 0, 0}, {0, 0, 0}, {0.55f, 0.22f, 0.6f});
  for (int i = 0; i < 4; ++i) Part("Finger", s, finger, material, {(i - 1.5f) * 0.13f, 0, 0.38f}, {90, 0, 0});
  Part("Thumb", s, finger, material, {side * -0.3f, 0, 0.1f}, {90, side * 50, 0}, {1.1f, 0.8f, 1.1f});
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
    auto material = std::make_shared<Material>("Lit");
    material->SetColor(content::upgrades::HandColor(record.look));
    GameObject* model = GameObject::Create("Hands " + std::to_string(index++), parent->transform());
    BuildHand("Left Hand", model->transform(), L::kLeftHandRest, -1, material);
    BuildHand("Right Hand", model->transform(), L::kRightHandRest, 1, material);
  }
  controller->HandsParent = parent->transform();
  return root;
}

const bool registered = [] {
  Prefabs::Register("LevelScene/Hands", BuildHands);
  return true;
}();

}  // namespace
