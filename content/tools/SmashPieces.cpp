/*
 * Builds the jelly lump that is hammered flat, the small cube it throws out and the heap that
 * replaces it. HeldSoftPiece adds collider, body and morph to an object, all working from one base
 * mesh; BuildSoftPiece puts the drawn side and the spawn settings around it. The lump reaches the
 * cube and the heap by prefab path, so those strings must match the ones registered at the end.
 * Meshes for the three templates sit in function statics, while the flattened steps are worked out
 * anew for each piece.
 */
#include "content/tools/SmashPieces.h"

#include "content/tools/ToolMeshes.h"
#include "content/tools/ToolParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "game/levels/regular/SmashedJellyPiece.h"
#include "game/tools/MeshMorphing.h"

using namespace engine;
using namespace content::tools;

// It adds its components without looking for existing ones, so call it once per object. The morph
// is returned for the caller to fill in, as BuildSoftPiece does with the prefabs and rates.
game::MeshMorphing* content::tools::HeldSoftPiece(GameObject* go, const std::shared_ptr<Mesh>& base) {
  auto* collider = go->AddComponent<MeshCollider>();
  collider->SetConvex(true);
  collider->SetSharedMesh(base);
  auto* body = go->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetConstraints(RigidbodyConstraints::FreezeAll);
  auto* morph = go->AddComponent<game::MeshMorphing>();
  morph->m_MeshBase = base;
  game::MeshMorphing::MorphSequence sequence;
  sequence.baseMesh = base;
  // The steps are derived from the same base that the collider and the sequence hold, and are
  // stored in the order FlattenSteps returns them.
  for (auto& step : FlattenSteps(*base, 2, 0.7f, 0.55f)) sequence.m_MorphTargets.push_back({step, {}, 0});
  morph->m_MorphSequences.push_back(std::move(sequence));
  return morph;
}

namespace {

std::shared_ptr<Mesh> PieceBase() {
  static MadeAsset base([] {
    auto m = Dome(0.3f, 0.34f, 10, 28);
    m->name = "Soft Piece";
    return m;
  });
  return base.Get();
}

GameObject* BuildSoftPiece() {
  GameObject* go = GameObject::Create("SoftPiece");
  go->layer = kSoftPieceLayer;
  auto base = PieceBase();
  // The filter gets the very mesh that HeldSoftPiece gives the collider, so the drawn and the
  // struck shape agree before the first blow.
  go->AddComponent<MeshFilter>(base);
  go->AddComponent<MeshRenderer>(Lit(kJellyColour));
  game::MeshMorphing* morph = HeldSoftPiece(go, base);
  morph->PieceCube = Prefabs::Load("Tools/PieceCube");
  morph->MainSmashedPrefab = Prefabs::Load("Tools/SmashedHeap");
  morph->PiecesSpawnTime = 0.1f;
  morph->pieceSpawnCount = 1;
  // Five or six blows smash a piece.
  morph->UpdateLerpRate = 16;
  morph->scaleIncreaseFactor = 0.02f;
  morph->smashedPrefabHeight = 0;
  return go;
}

GameObject* BuildPieceCube() {
  static MadeAsset mesh([] { return Shapes::Box(Vec3(0.09f)); });
  GameObject* go = GameObject::Create("PieceCube");
  go->layer = kSmashedBitLayer;
  go->AddComponent<MeshFilter>(mesh.Get());
  // The bits are a shade darker than the lump: red goes from 0.93 to 0.837, while alpha stays 1.
  go->AddComponent<MeshRenderer>(Lit(kJellyColour * Color(0.9f, 0.9f, 0.9f, 1)));
  // The box repeats the mesh's 0.09 edge, so change both together.
  go->AddComponent<BoxCollider>()->SetSize(Vec3(0.09f));
  auto* body = go->AddComponent<Rigidbody>();
  body->SetMass(0.2f);
  // Piling slides it into the pile.
  go->AddComponent<game::SmashedJellyPiece>();
  return go;
}

// The heap gets a mesh and a renderer but no collider or body, so as built here it is only drawn
// and nothing can strike it.
GameObject* BuildSmashedHeap() {
  static MadeAsset mesh([] { return SmashedHeap(0.42f, 0.17f); });
  GameObject* go = GameObject::Create("SmashedHeap");
  go->AddComponent<MeshFilter>(mesh.Get());
  go->AddComponent<MeshRenderer>(Lit(kJellyColour));
  return go;
}

const bool registered = [] {
  Prefabs::Register("Tools/SoftPiece", BuildSoftPiece);
  Prefabs::Register("Tools/PieceCube", BuildPieceCube);
  Prefabs::Register("Tools/SmashedHeap", BuildSmashedHeap);
  return true;
}();

}  // namespace
