// "Tools/SpatulaRig": the regular level's pair of spatulas. The rig (SpatulaManager, the
// smashing behaviour, the piling events and the animator) holds "Spatulas", whose first child is
// the left spatula and second the right; each is tagged "Spatula", carries a kinematic body, a
// box collider and a blade collider with a probe under it, and the points the hands grip. The
// scraping passes stand under "ScrapePasses". The clips move child paths only.
#include <cmath>
#include <memory>
#include <string>

#include "content/tools/RigLayout.h"
#include "content/tools/ToolParts.h"
#include "engine/anim/Anim.h"
#include "engine/core/AssetCaches.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Shapes.h"
#include "game/tools/PileAnim.h"
#include "game/tools/SpatulaManager.h"
#include "game/tools/SpatulaSmashing.h"

using namespace engine;
namespace R = content::tools::rig;
using content::tools::Lit;
using content::tools::Part;
using game::ScrappingStages;

namespace {

constexpr float kPi = 3.14159265f;

Vec3 AroundHeap(float degrees, float reach, float y) {
  float a = degrees * kPi / 180;
  return {reach * std::cos(a), y, reach * std::sin(a)};
}

// Keys of a path of local positions at times, smoothed.
void SetPath(AnimationClip& clip, const std::string& path, const std::vector<std::pair<float, Vec3>>& keys) {
  std::vector<std::pair<float, float>> x, y, z;
  for (auto& [t, p] : keys) {
    x.emplace_back(t, p.x);
    y.emplace_back(t, p.y);
    z.emplace_back(t, p.z);
  }
  AnimationCurve cx = AnimationCurve::Smooth(x), cy = AnimationCurve::Smooth(y), cz = AnimationCurve::Smooth(z);
  clip.SetPosition(path, &cx, &cy, &cz);
}

void Hold(AnimationClip& clip, const std::string& path, const Vec3& at, float length) {
  SetPath(clip, path, {{0, at}, {length, at}});
}

const char* kLeft = "Spatulas/LeftSpatula";
const char* kRight = "Spatulas/RightSpatula";

// The hammering loop: each spatula drops, presses a moment and lifts, the right half a cycle
// after the left. Speed 0 holds it.
std::shared_ptr<AnimationClip> SmashLoop() {
  auto clip = std::make_shared<AnimationClip>("Spatula_Smash", true);
  const float L = 0.6f;
  auto blow = [&](const char* path, Vec3 rest, float start) {
    auto at = [&](float y) { return Vec3(rest.x, y, rest.z); };
    std::vector<std::pair<float, Vec3>> keys;
    if (start > 0) keys.push_back({0, at(rest.y)});
    keys.push_back({start, at(rest.y)});
    keys.push_back({start + 0.08f, at(R::kSmashLow)});
    keys.push_back({start + 0.18f, at(R::kSmashLow)});
    keys.push_back({start + 0.3f, at(rest.y)});
    if (start + 0.3f < L) keys.push_back({L, at(rest.y)});
    // Straight segments: a blow is a hit, not a wave.
    std::vector<Keyframe> kx, ky, kz;
    for (size_t i = 0; i < keys.size(); ++i) {
      float slope = 0;
      if (i + 1 < keys.size()) slope = (keys[i + 1].second.y - keys[i].second.y) / (keys[i + 1].first - keys[i].first);
      ky.emplace_back(keys[i].first, keys[i].second.y, i > 0 ? ky.back().outTangent : 0, slope);
      kx.emplace_back(keys[i].first, keys[i].second.x);
      kz.emplace_back(keys[i].first, keys[i].second.z);
    }
    AnimationCurve cx(kx), cy(ky), cz(kz);
    clip->SetPosition(path, &cx, &cy, &cz);
  };
  blow(kLeft, R::kLeftRest, 0);
  blow(kRight, R::kRightRest, 0.3f);
  Hold(*clip, "Spatulas", Vec3(0), L);
  clip->SetLength(L);
  return clip;
}

// First level: the spatulas sway from side to side over the ingredient, showing the drag.
std::shared_ptr<AnimationClip> SmashDemo() {
  auto clip = std::make_shared<AnimationClip>("Smash_Demo", true);
  SetPath(*clip, "Spatulas", {{0, Vec3(0)}, {0.4f, Vec3(0, 0, 0.4f)}, {1.2f, Vec3(0, 0, -0.4f)}, {1.6f, Vec3(0)}});
  Hold(*clip, kLeft, R::kLeftRest, 1.6f);
  Hold(*clip, kRight, R::kRightRest, 1.6f);
  return clip;
}

// The right spatula sweeps the smashed bits in from four sides; the left one, already out of the
// picture, is switched off. Events start the pile surfaces, end piling and start spreading.
std::shared_ptr<AnimationClip> PileClip() {
  auto clip = std::make_shared<AnimationClip>("Spatula_Pile", false);
  std::vector<std::pair<float, Vec3>> keys;
  float t = 0;
  const float angles[] = {R::kPileStartAngle, R::kPileStartAngle + 100, R::kPileStartAngle + 190,
                          R::kPileStartAngle - 80};
  for (float a : angles) {
    keys.push_back({t, AroundHeap(a, R::kPileReach, 0.55f)});
    keys.push_back({t + 0.15f, AroundHeap(a, 1.1f, 0.3f)});
    keys.push_back({t + 0.4f, AroundHeap(a, 0.5f, 0.3f)});
    keys.push_back({t + 0.55f, AroundHeap(a, 0.6f, 0.6f)});
    clip->AddEvent(t + 0.35f, "PlayHaptics");
    t += 0.65f;
  }
  keys.push_back({2.9f, Vec3(0.15f, 0.6f, 0.1f)});
  SetPath(*clip, kRight, keys);
  clip->SetCurve(kLeft, CurveProperty::Active, AnimationCurve::Linear(0.1f, 1, 0.2f, 0));
  clip->AddEvent(0.1f, "StartPile");
  clip->AddEvent(2.7f, "EndPile");
  clip->AddEvent(2.85f, "StartSpread");
  clip->SetLength(3);
  return clip;
}

// First level: the right spatula strokes across the heap.
std::shared_ptr<AnimationClip> SpreadDemo() {
  auto clip = std::make_shared<AnimationClip>("Spread_Demo", true);
  SetPath(*clip, kRight,
          {{0, Vec3(0.15f, 0.6f, 0.1f)},
           {0.5f, Vec3(0.2f, 0.42f, -0.6f)},
           {1.3f, Vec3(0.2f, 0.42f, 0.6f)},
           {2, Vec3(0.15f, 0.6f, 0.1f)}});
  return clip;
}

// First level: both spatulas nudge forward from the start of pass `pass`.
std::shared_ptr<AnimationClip> ScrapDemo(const char* name, int pass) {
  auto clip = std::make_shared<AnimationClip>(name, true);
  Vec3 a{R::LeadLaneX(pass), R::kScrapeHeight, R::kScrapeStartZ};
  Vec3 b{R::SecondLaneX(pass), R::kScrapeHeight, R::kScrapeStartZ};
  Vec3 ahead{0, -0.1f, 0.5f};
  SetPath(*clip, kLeft, {{0, a}, {0.6f, a + ahead}, {1.2f, a}});
  SetPath(*clip, kRight, {{0, b}, {0.6f, b + ahead}, {1.2f, b}});
  return clip;
}

std::shared_ptr<const AnimatorController> RigController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "SpatulaRig";
    c->AddFloat("Speed", 0);
    for (const char* trigger : {"Smash", "Spread", "Scrap", "Scrap_2", "Scrap_3"}) c->AddTrigger(trigger);
    // No clip: enabling the animator again moves nothing.
    c->AddState("Idle", nullptr);
    c->AddState("Spatula_Smash", SmashLoop()).speedParameter = "Speed";
    c->AddState("Smash_Demo", SmashDemo());
    c->AddState("Spatula_Pile", PileClip());
    c->AddState("Spread_Demo", SpreadDemo());
    c->AddState("Scrap_Demo", ScrapDemo("Scrap_Demo", 0));
    c->AddState("Scrap_2_Demo", ScrapDemo("Scrap_2_Demo", 1));
    c->AddState("Scrap_3_Demo", ScrapDemo("Scrap_3_Demo", 2));
    c->AddTransition("Idle", "Spatula_Smash").Greater("Speed", 0.5f);
    c->AddTransition("Idle", "Smash_Demo").If("Smash");
    c->AddTransition("Smash_Demo", "Spatula_Smash").Greater("Speed", 0.5f);
    c->AddTransition("Spatula_Pile", "Spread_Demo").If("Spread");
    c->AddTransition("Idle", "Scrap_Demo").If("Scrap");
    c->AddTransition("Idle", "Scrap_2_Demo").If("Scrap_2");
    c->AddTransition("Idle", "Scrap_3_Demo").If("Scrap_3");
    return c;
  });
  return controller.Get();
}

game::SpatulaSpread* BuildSpatula(const char* name, Transform* parent, const Vec3& rest, bool playSounds) {
  static MadeAsset bladeMesh([] { return Shapes::Box({0.5f, 0.03f, 0.55f}); });
  static MadeAsset handleMesh([] { return Shapes::Cylinder(0.035f, 0.8f, 16); });
  static MadeAsset neckMesh([] { return Shapes::Box({0.06f, 0.05f, 0.12f}); });
  auto blade = bladeMesh.Get(), handle = handleMesh.Get(), neck = neckMesh.Get();
  static auto steel = Lit({0.8f, 0.82f, 0.86f, 1});
  static auto wood = Lit({0.86f, 0.45f, 0.3f, 1});

  GameObject* go = GameObject::Create(name, parent);
  go->tag = "Spatula";
  go->transform()->SetLocalPosition(rest);
  auto* body = go->AddComponent<Rigidbody>();
  body->SetKinematic(true);
  body->SetUseGravity(false);
  // Tall above the blade, so however deep a blow goes the box never sinks wholly into a piece
  // (a box swallowed whole gets a contact that points the wrong way and never parts).
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize({0.5f, 0.32f, 0.55f});
  box->SetCenter({0, 0.12f, 0});

  GameObject* model = GameObject::Create("Model", go->transform());
  Part("Blade Plate", model->transform(), blade, steel);
  Part("Neck", model->transform(), neck, steel, {0.27f, 0.02f, 0});
  // The handle rises from the blade's near edge, toward the camera of the regular shots.
  Part("Handle", model->transform(), handle, wood, {0.25f + 0.28f, 0.3f, 0}, {0, 0, -45});

  GameObject* bladeObject = GameObject::Create("Blade", go->transform());
  bladeObject->tag = "Spatula";
  auto* bladeCollider = bladeObject->AddComponent<BoxCollider>();
  bladeCollider->SetSize({0.5f, 0.06f, 0.55f});
  bladeCollider->SetEnabled(false);
  // The probe's cast box is 0.2 tall and a cast never sees a surface it starts inside, so the
  // probe stands above the blade: the surface the blade presses into is always below it.
  GameObject* probe = GameObject::Create("Probe", bladeObject->transform());
  probe->transform()->SetLocalPosition({0, 0.15f, 0});
  probe->AddComponent<game::SpatulaBoxCast>()->layerMask = 1 << content::tools::kMorphSurfaceLayer;
  probe->SetActive(false);

  auto point = [&](const char* pointName, const Vec3& at) {
    GameObject* p = GameObject::Create(pointName, go->transform());
    p->transform()->SetLocalPosition(at);
    p->transform()->SetLocalEulerAngles({20, -90, 0});
    return p->transform();
  };

  auto* spread = go->AddComponent<game::SpatulaSpread>();
  spread->SmashHandPoint = point("SmashHandPoint", {0.8f, 0.58f, 0});
  spread->HoldHandPoint = point("HoldHandPoint", {0.72f, 0.5f, 0});
  spread->childCollider = bladeCollider;
  spread->lowerHeight = 0.15f;
  spread->lowerSpeed = 0.12f;
  spread->scrapeMoveSpeed = 3;
  spread->scrapeSpeedMultiplier = 3;
  spread->playSounds = playSounds;
  // Switched on by the rig when spreading starts.
  spread->SetEnabled(false);
  return spread;
}

ScrappingStages Pass(Transform* parent, int pass, float x, const char* who) {
  auto point = [&](const char* what, float z) {
    GameObject* p = GameObject::Create(std::string("Pass") + std::to_string(pass) + who + what, parent);
    p->transform()->SetLocalPosition({x, R::kScrapeHeight, z});
    return p->transform();
  };
  return {point("Start", R::kScrapeStartZ), point("End", R::kScrapeEndZ), false};
}

GameObject* BuildSpatulaRig() {
  GameObject* root = GameObject::Create("SpatulaRig");
  auto* rig = root->AddComponent<game::SpatulaManager>();
  auto* smashing = root->AddComponent<game::SpatulaSmashing>();
  smashing->SetEnabled(false);
  root->AddComponent<game::PileAnim>();
  auto* animator = root->AddComponent<Animator>();
  animator->controller = RigController();
  animator->SetEnabled(false);

  GameObject* spatulas = GameObject::Create("Spatulas", root->transform());
  BuildSpatula("LeftSpatula", spatulas->transform(), R::kLeftRest, true);
  BuildSpatula("RightSpatula", spatulas->transform(), R::kRightRest, false);

  GameObject* passes = GameObject::Create("ScrapePasses", root->transform());
  for (int k = 0; k < R::kPasses; ++k) {
    rig->mScrappingStages.push_back(Pass(passes->transform(), k, R::LeadLaneX(k), "Lead"));
    rig->mScrappingStages2.push_back(Pass(passes->transform(), k, R::SecondLaneX(k), "Second"));
  }
  rig->SpatulaPosition = Vec3(0);
  rig->RightSpatulaPosition = AroundHeap(R::kPileStartAngle, R::kPileReach, 0.55f);
  rig->RightSpatulaRotation = QuatIdentity;
  rig->pieceToCupTime = 0.2f;
  rig->curve = AnimationCurve::Smooth({{0, 0}, {0.5f, 0.6f}, {1, 0}});
  return root;
}

const bool registered = [] {
  Prefabs::Register("Tools/SpatulaRig", BuildSpatulaRig);
  return true;
}();

}  // namespace
