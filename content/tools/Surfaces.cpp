#include "content/tools/Surfaces.h"

#include "content/tools/ToolMeshes.h"
#include "content/tools/ToolParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/levels/regular/LiquidSmash.h"
#include "game/tools/ShapesMorphers.h"

namespace content::tools {

using namespace engine;

namespace {

// Each pair once: every copy deforms its own mesh and shares the shapes.
MoundPair SpreadPair() {
  static MadeAsset pair([] { return FlatteningMound(kHeapRadius, kHeapHeight, kSheetRadius, kSheetHeight, 24, 64); });
  return pair.Get();
}
MoundPair PilePair() {
  static MadeAsset pair([] { return FlatteningMound(kHeapRadius, kHeapHeight, 0.4f, 0.02f, 16, 40); });
  return pair.Get();
}
MoundPair PuddlePair() {
  static MadeAsset pair([] { return FlatteningMound(kHeapRadius, kHeapHeight * 0.9f, 1.3f, 0.015f, 16, 40); });
  return pair.Get();
}

GameObject* Surface(const char* name, Transform* parent, const std::shared_ptr<Mesh>& shown, const Color& colour) {
  GameObject* go = Part(name, parent, shown, Lit(colour));
  go->layer = kMorphSurfaceLayer;
  go->AddComponent<MeshCollider>()->SetSharedMesh(shown);
  return go;
}

// A surface that grows from flat into the heap under the piling probes.
game::PileShapesMorpher* PileSurface(const char* name, Transform* parent, const MoundPair& pair, const Color& colour,
                                     const std::vector<game::SpatulaBoxCast*>& probes) {
  GameObject* go = Surface(name, parent, pair.flat, colour);
  auto* m = go->AddComponent<game::PileShapesMorpher>();
  m->startMesh = pair.flat;
  m->endMesh = pair.mound;
  m->radius = 1.3f;
  m->falloffCurve = AnimationCurve::Smooth({{0, 0.35f}, {1, 1}});
  m->strength = 45;
  m->horizontalStrength = 1;
  m->verticalStrength = 1;
  m->flowStrength = 4.5f;
  m->flowDuration = 0.3f;
  m->afterHorizontalFlow = 1;
  m->afterVerticalFlow = 1;
  for (auto* p : probes) m->tools.emplace_back(p);
  return m;
}

}  // namespace

GameObject* BuildPuddle(Transform* parent, const Color& colour, const std::vector<game::SpatulaBoxCast*>& probes) {
  BuildScope build;  // the fields are set before the components are created
  game::PileShapesMorpher* pile = PileSurface("LiquidOnGround", parent, PuddlePair(), colour, probes);
  pile->SetEnabled(false);
  pile->gameObject()->AddComponent<game::LiquidSmash>()->SetEnabled(false);
  return pile->gameObject();
}

GameObject* BuildPile(Transform* parent, const Color& colour, const std::vector<game::SpatulaBoxCast*>& probes) {
  BuildScope build;  // the fields are set before the components are created
  GameObject* go = PileSurface("JellyPile", parent, PilePair(), colour, probes)->gameObject();
  go->SetActive(false);
  return go;
}

GameObject* BuildSpread(Transform* parent, const Color& colour, game::SpatulaBoxCast* probe) {
  BuildScope build;  // the fields are set before the components are created
  const MoundPair pair = SpreadPair();
  GameObject* go = Surface("IngredientSpread", parent, pair.mound, colour);
  auto* spread = go->AddComponent<game::SpreadShapesMorpher>();
  spread->startMesh = pair.mound;
  spread->endMesh = pair.flat;
  spread->tool = probe;
  // A few seconds of strokes: a direct touch blends fast near the blade, and every vertex
  // creeps along a little at each touch so the rim is never left behind.
  spread->radius = 0.7f;
  spread->falloffCurve = AnimationCurve::Smooth({{0, 0.05f}, {0.6f, 0.7f}, {1, 1}});
  spread->strength = 16;
  spread->horizontalStrength = 1;
  spread->verticalStrength = 1.3f;
  spread->flowStrength = 15;
  spread->flowDuration = 0.4f;
  spread->afterHorizontalFlow = 1;
  spread->afterVerticalFlow = 1;
  go->SetActive(false);
  return go;
}

GameObject* BuildSpreadComplete(Transform* parent, const Color& colour) {
  BuildScope build;  // the fields are set before the components are created
  GameObject* go = Part("IngredientSpreadComplete", parent, SpreadPair().flat, Lit(colour));
  go->SetActive(false);
  return go;
}

}  // namespace content::tools
