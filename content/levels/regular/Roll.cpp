// "Regular/Roll": the roll cut's rig. The spread sheet, cut into six strips side by side, each a
// skinned strip on a chain of bones whose state "Roll" (scrubbed by its "Speed") curls it up from
// the near end into a spiral; the first strip of each pair ends its clip with the event
// "ServeRoll". Under "SpatulaStart" and "SpatulaEnd", one point per strip for the spatulas.
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/levels/regular/RegularMeshes.h"
#include "content/levels/regular/RegularParts.h"
#include "content/tools/Surfaces.h"
#include "content/tools/ToolParts.h"
#include "engine/anim/Anim.h"
#include "engine/core/AssetCaches.h"
#include "engine/core/Core.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/levels/regular/JellyRolling.h"
#include "game/levels/regular/RollAnim.h"

namespace content::regular {

using namespace engine;

namespace {

constexpr int kStrips = 6;
constexpr float kStripWidth = 0.46f, kStripGap = 0.5f, kThickness = 0.05f;
constexpr float kSegment = 0.05f;                               // bone length: fine enough for the innermost turn
constexpr float kInnerRadius = 0.075f, kRadiusGrowth = 0.022f;  // the spiral's radius from the tip
constexpr float kRollSeconds = 1;

float StripZ(int k) { return (static_cast<float>(k) - (kStrips - 1) / 2.0f) * kStripGap; }
float StripLength(int k) {
  const float r = tools::kSheetRadius - 0.05f, z = std::fabs(StripZ(k)) + kStripWidth / 2 - 0.05f;
  return 2 * std::sqrt(std::max(r * r - z * z, 0.25f));
}
int BonesOf(float length) { return std::max(2, static_cast<int>(std::lround(length / kSegment))); }

// The curl: as the clip runs the rolled part grows from the strip's tip (its near end) toward its
// root; a joint bends once the rolled part reaches it, by the angle of a spiral that widens from
// the tip, over one segment of travel.
std::shared_ptr<AnimationClip> RollClip(float length, bool servesPair) {
  auto clip = std::make_shared<AnimationClip>(servesPair ? "Roll_Serve" : "Roll", false);
  const int bones = BonesOf(length);
  const float seg = length / static_cast<float>(bones);
  std::string path;
  for (int i = 0; i < bones; ++i) {
    path += (i ? "/" : "") + std::string("Bone") + std::to_string(i);
    if (i == 0) continue;  // the root stays flat on the board
    const float fromTip = length - static_cast<float>(i) * seg;
    const float bend = seg / (kInnerRadius + kRadiusGrowth * fromTip) * Mathf::Rad2Deg;
    const float t0 = std::max(0.0f, (fromTip - seg) / length) * kRollSeconds;
    const float t1 = std::min(1.0f, fromTip / length) * kRollSeconds;
    const float slope = t1 > t0 ? bend / (t1 - t0) : 0;
    std::vector<Keyframe> keys;
    if (t0 > 0) keys.emplace_back(0, 0, 0, 0);
    keys.emplace_back(t0, 0, 0, slope);
    keys.emplace_back(t1, bend, slope, 0);
    if (t1 < kRollSeconds) keys.emplace_back(kRollSeconds, bend, 0, 0);
    clip->SetCurve(path, CurveProperty::RotationZ, AnimationCurve(std::move(keys)));
  }
  clip->SetLength(kRollSeconds);
  if (servesPair) clip->AddEvent(kRollSeconds, "ServeRoll");
  return clip;
}

// Every rig builds all six strips, so their controllers are made together.
std::shared_ptr<const AnimatorController> RollController(int strip) {
  static MadeAsset controllers([] {
    std::array<std::shared_ptr<const AnimatorController>, kStrips> made;
    for (int k = 0; k < kStrips; ++k) {
      auto c = std::make_shared<AnimatorController>();
      c->name = "Roll";
      c->AddFloat("Speed", 0);
      c->AddState("Roll", RollClip(StripLength(k), k % 2 == 0)).speedParameter = "Speed";
      made[static_cast<size_t>(k)] = c;
    }
    return made;
  });
  return controllers.Get()[static_cast<size_t>(strip)];
}

GameObject* BuildStrip(int k, Transform* parent, game::JellyRolling* rolling, const Color& colour) {
  const float length = StripLength(k);
  const int bones = BonesOf(length);
  const float seg = length / static_cast<float>(bones);
  // The root is the strip's far end (away from the regular shots' camera); the tip curls first.
  GameObject* strip = GameObject::Create("Roll" + std::to_string(k), parent);
  strip->transform()->SetLocalPosition({-length / 2, 0.004f, StripZ(k)});
  auto* renderer = strip->AddComponent<SkinnedMeshRenderer>(RollStrip(length, kStripWidth, kThickness, bones));
  renderer->SetSharedMaterials({tools::Lit(colour), tools::Lit(colour * Color(0.85f, 0.85f, 0.85f, 1))});
  Transform* at = strip->transform();
  for (int i = 0; i < bones; ++i) {
    GameObject* bone = GameObject::Create("Bone" + std::to_string(i), at);
    bone->transform()->SetLocalPosition({i == 0 ? 0 : seg, 0, 0});
    renderer->bones.emplace_back(bone->transform());
    at = bone->transform();
  }
  renderer->rootBone = renderer->bones.front();
  auto* animator = strip->AddComponent<Animator>();
  animator->controller = RollController(k);
  strip->AddComponent<game::RollAnim>()->rollingController = rolling;
  return strip;
}

GameObject* BuildRoll() {
  GameObject* root = GameObject::Create("Roll");
  auto* rolling = root->AddComponent<game::JellyRolling>();
  rolling->inputDamping = 0.05f;
  rolling->rollToCupTime = 0.5f;
  rolling->rollToCupCurve = AnimationCurve::Smooth({{0, 0}, {0.5f, 0.9f}, {1, 0}});
  const Color sheet = LookOf(game::IngredientType::Jelly).main;
  for (int k = 0; k < kStrips; ++k) BuildStrip(k, root->transform(), rolling, sheet);
  // The spatulas start behind each strip's tip and follow the roll to its root.
  GameObject* starts = GameObject::Create("SpatulaStart", root->transform());
  GameObject* ends = GameObject::Create("SpatulaEnd", root->transform());
  for (int k = 0; k < kStrips; ++k) {
    const float half = StripLength(k) / 2;
    GameObject* s = GameObject::Create("Start" + std::to_string(k), starts->transform());
    s->transform()->SetLocalPosition({half + 0.35f, 0.22f, StripZ(k)});
    s->transform()->SetLocalEulerAngles({0, 0, -12});
    GameObject* e = GameObject::Create("End" + std::to_string(k), ends->transform());
    e->transform()->SetLocalPosition({-half + 0.35f, 0.3f, StripZ(k)});
    e->transform()->SetLocalEulerAngles({0, 0, -12});
  }
  rolling->spatulaStartPositions = starts->transform();
  rolling->spatulaEndPositions = ends->transform();
  return root;
}

const bool registered = [] {
  // Each spawn gathers its rolls and starts its first pair when created.
  PoolManager::SetFreshEachSpawn(Prefabs::Register("Regular/Roll", BuildRoll));
  return true;
}();

}  // namespace

const Prefab* RollPrefab() { return Prefabs::Find("Regular/Roll"); }

}  // namespace content::regular
