// The waffle spreading tools: "Tools/WaffleKnife", a butter knife with its own collider and a
// probe under the blade (active only while the knife is down), and "Tools/WaffleSpread", a blob
// of spread that falls as liquid, splats (a blend shape of its skinned mesh driven by the
// landing clip), then fires EnableSpread and becomes the surface the knife flattens.
#include <cmath>
#include <memory>

#include "content/tools/ToolMeshes.h"
#include "content/tools/ToolParts.h"
#include "engine/anim/Anim.h"
#include "engine/core/AssetCaches.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Shapes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/tools/WaffleKnife.h"
#include "game/tools/WaffleSpread.h"

using namespace engine;
using namespace content::tools;

namespace {

constexpr Color kSpreadColour{0.45f, 0.26f, 0.16f, 1};

GameObject* BuildKnife() {
  GameObject* go = GameObject::Create("WaffleKnife");
  auto* knife = go->AddComponent<game::WaffleKnife>();
  knife->lowerHeight = 0.22f;
  knife->lowerSpeed = 0.12f;
  knife->inputMultiplier = 1.8f;
  // The blade lies flat, reaching forward (-z, away from the waffle shots' camera side).
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize({0.32f, 0.04f, 0.55f});
  box->SetCenter({0, 0, -0.1f});
  auto steel = Lit({0.82f, 0.84f, 0.88f, 1});
  Part("Blade", go->transform(), Shapes::Box({0.32f, 0.025f, 0.55f}), steel, {0, 0, -0.1f});
  Part("Handle", go->transform(), Shapes::Cylinder(0.045f, 0.6f, 14), Lit({0.25f, 0.55f, 0.8f, 1}), {0, 0.12f, 0.42f},
       {70, 0, 0});
  // Above the blade (see the spatulas' probe): the cast must start clear of the blob it presses.
  GameObject* probe = GameObject::Create("Probe", go->transform());
  probe->transform()->SetLocalPosition({0, 0.15f, -0.1f});
  auto* cast = probe->AddComponent<game::SpatulaBoxCast>();
  cast->layerMask = 1 << kMorphSurfaceLayer;
  probe->SetActive(false);
  knife->spreadBoxCast = cast;
  return go;
}

// The blob's two shapes on one grid: the splat it lands as, and the rounded square it is spread
// into over its waffle piece.
MoundPair SpreadShapes() {
  static MadeAsset<MoundPair> pair([] {
    MoundPair p = FlatteningMound(0.3f, 0.13f, 0.42f, 0.025f, 12, 40);
    for (Vec3& v : p.flat->vertices) {
      float a = std::atan2(v.z, v.x);
      float c = std::pow(std::fabs(std::cos(a)), 4.0f), s = std::pow(std::fabs(std::sin(a)), 4.0f);
      float square = 1 / std::pow(c + s, 0.25f);
      v.x *= square;
      v.z *= square;
    }
    p.flat->RecalculateNormals();
    p.flat->RecalculateBounds();
    return p;
  });
  return pair.Get();
}

std::shared_ptr<Mesh> LiquidBlob() {
  static MadeAsset blob([] {
    auto drop = FlatteningMound(0.2f, 0.3f, 0.3f, 0.13f, 12, 40);
    std::vector<Vec3> deltas(drop.mound->vertices.size());
    for (size_t i = 0; i < deltas.size(); ++i) deltas[i] = drop.flat->vertices[i] - drop.mound->vertices[i];
    drop.mound->AddBlendShape("Splat", std::move(deltas));
    drop.mound->name = "Liquid Blob";
    return drop.mound;
  });
  return blob.Get();
}

std::shared_ptr<const AnimatorController> LandingController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto clip = std::make_shared<AnimationClip>("Land", false);
    clip->SetCurve("Liquid", CurveProperty::PositionY,
                   AnimationCurve({Keyframe(0, 1.4f, 0, 0), Keyframe(0.4f, 0, -7, 0)}));
    clip->SetCustomCurve("Liquid", "blendShape.Splat",
                         AnimationCurve::Smooth({{0, 0}, {0.38f, 0}, {0.5f, 100}, {0.62f, 80}, {0.75f, 100}}));
    clip->AddEvent(0.8f, "EnableSpread");
    auto c = std::make_shared<AnimatorController>();
    c->name = "WaffleSpread";
    c->AddState("Land", clip);
    return c;
  });
  return controller.Get();
}

GameObject* BuildSpread() {
  GameObject* go = GameObject::Create("WaffleSpread");
  auto* blob = go->AddComponent<game::WaffleSpread>();
  go->AddComponent<Animator>()->controller = LandingController();

  GameObject* liquid = GameObject::Create("Liquid", go->transform());
  liquid->transform()->SetLocalPosition({0, 1.4f, 0});
  auto* skin = liquid->AddComponent<SkinnedMeshRenderer>(LiquidBlob());
  skin->SetSharedMaterial(Lit(kSpreadColour));

  const MoundPair shapes = SpreadShapes();
  GameObject* surface = Part("Spread", go->transform(), shapes.mound, Lit(kSpreadColour));
  surface->layer = kMorphSurfaceLayer;
  surface->AddComponent<MeshCollider>()->SetSharedMesh(shapes.mound);
  auto* morph = surface->AddComponent<game::WaffleSpreadShapesMorpher>();
  morph->startMesh = shapes.mound;
  morph->endMesh = shapes.flat;
  morph->radius = 0.4f;
  morph->falloffCurve = AnimationCurve::Smooth({{0, 0.08f}, {0.6f, 0.75f}, {1, 1}});
  morph->strength = 22;
  morph->verticalStrength = 1.3f;
  morph->flowStrength = 12;
  morph->flowDuration = 0.35f;
  // Inactive until the blob has landed: it starts listening to the finger then.
  surface->SetActive(false);
  blob->spread = morph;
  blob->liquid = skin;
  return go;
}

const bool registered = [] {
  Prefabs::Register("Tools/WaffleKnife", BuildKnife);
  Prefabs::Register("Tools/WaffleSpread", BuildSpread);
  return true;
}();

}  // namespace
