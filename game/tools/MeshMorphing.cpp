/*
 * Turns spatula contacts into morph weights and shows them on a mesh built for this object. A
 * contact callback calls PlaySequence, which raises the current target's weight; while hit is set,
 * OnFrame compares the weights with m_LastWeights and redraws when they differ. Rebuild has to
 * fill m_VertsBase and each DifVertices before ApplyWeights can blend them. The finished flag ends
 * the morphing and moves OnFrame on to throwing the last pieces and thinning them out, on the same
 * timer that the press used.
 */
#include "game/tools/MeshMorphing.h"

#include <algorithm>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/store/Random.h"
#include "game/core/EffectController.h"
#include "game/core/HapticFeedbackController.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/tools/LiquidTint.h"

namespace game {

using engine::Vec3;

namespace {

bool FromSpatula(const engine::Collision& c) {
  return (c.collider && c.collider->CompareTag("Spatula")) || c.CompareTag("Spatula");
}

// The pointer to member lets the heap and the small pieces share one lookup. The result is null
// when there is no level or its field is unset.
engine::Transform* LevelParent(engine::Ref<engine::GameObject> IngredientLevelManager::*field) {
  IngredientLevelManager* level = IngredientLevelManager::Instance();
  engine::GameObject* go = level ? (level->*field).get() : nullptr;
  return go ? go->transform() : nullptr;
}

}  // namespace

void MeshMorphing::OnStart() {
  if (!m_MorphSequences.empty()) Rebuild(m_MorphSequences[0]);
}

// Copies the base into a new mesh, so the morph does not write into baseMesh, and measures every
// target's differences afresh. Without a base mesh it returns early and leaves the previous state
// as it was.
void MeshMorphing::Rebuild(MorphSequence& sequence) {
  const engine::Mesh* base = sequence.baseMesh.get();
  if (!base) return;
  auto m = std::make_shared<engine::Mesh>();
  m->name = "Morphed Mesh";
  m->MarkDynamic();
  m->vertices = base->vertices;
  m->subMeshes = base->subMeshes;
  m->uv = base->uv;
  m->uv2 = base->uv2;
  m->normals = base->normals;
  m->tangents = base->tangents;
  m->bounds = base->bounds;
  m->MarkChanged();
  if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetMesh(m);
  m_MorphedMesh = m;
  m_LastWeights.assign(sequence.m_MorphTargets.size(), 0);
  // When set, m_MeshBase replaces the sequence's own base for the differences, while the shown
  // mesh keeps the vertices and submeshes of baseMesh. The two need equal vertex counts, or
  // ApplyWeights returns without touching the mesh.
  m_VertsBase = m_MeshBase ? m_MeshBase->vertices : base->vertices;
  for (MorphTarget& target : sequence.m_MorphTargets) {
    target.DifVertices.clear();
    if (!target.MorphMesh) continue;
    // Only the vertices both meshes have; a shorter list is then left out of the morph.
    size_t n = std::min(m_VertsBase.size(), target.MorphMesh->vertices.size());
    target.DifVertices.resize(n);
    for (size_t i = 0; i < n; ++i) target.DifVertices[i] = target.MorphMesh->vertices[i] - m_VertsBase[i];
  }
  m_VertsCurrent.resize(m_VertsBase.size());
  // A new mesh starts from the base shape: it shows the weights reached at once, or every new
  // blow would flash the unsmashed piece until the next morph update.
  bool morphed = false;
  for (size_t k = 0; k < sequence.m_MorphTargets.size(); ++k) {
    m_LastWeights[k] = sequence.m_MorphTargets[k].Weight;
    morphed = morphed || m_LastWeights[k] != 0;
  }
  if (morphed) ApplyWeights(sequence);
}

// With generated normals each update goes through a new mesh, and Rebuild itself applies the
// weights when one is not zero. Otherwise the present mesh is rewritten in place.
void MeshMorphing::UpdateMorph(MorphSequence& sequence) {
  if (m_GenerateNormals)
    Rebuild(sequence);
  else
    ApplyWeights(sequence);
}

// Starts again from m_VertsBase each time, so repeated calls do not pile up. A base x of 1 with
// differences 0.4 and -0.2 at weights 1 and 0.5 gives 1 + 0.4 - 0.1 = 1.3.
void MeshMorphing::ApplyWeights(const MorphSequence& sequence) {
  if (!m_MorphedMesh) return;
  m_VertsCurrent = m_VertsBase;
  for (const MorphTarget& target : sequence.m_MorphTargets) {
    if (target.DifVertices.size() != m_VertsBase.size()) {
      if (!lengthReported_) {
        lengthReported_ = true;
        engine::Log::Warning("MeshMorphing on '" + gameObject()->name + "': a target of " +
                             std::to_string(target.DifVertices.size()) + " vertices for a base of " +
                             std::to_string(m_VertsBase.size()) + " is left out");
      }
      continue;
    }
    for (size_t i = 0; i < m_VertsCurrent.size(); ++i) m_VertsCurrent[i] += target.Weight * target.DifVertices[i];
  }
  if (m_VertsCurrent.size() != m_MorphedMesh->vertices.size()) return;
  m_MorphedMesh->vertices = m_VertsCurrent;
  m_MorphedMesh->RecalculateBounds();
  if (m_GenerateNormals) m_MorphedMesh->RecalculateNormals();
  m_MorphedMesh->MarkChanged();
}

// This push leaves hit unset, so the first stay callback of the same press pushes once more.
void MeshMorphing::OnContactBegin(const engine::Collision& c) {
  if (!FromSpatula(c) || hit || finished) return;
  PlaySequence(c.contactCount() > 0 ? c.contacts[0].point : transform()->position());
}

void MeshMorphing::OnContactStay(const engine::Collision& c) {
  if (!FromSpatula(c) || hit || finished) return;
  // Set before the push, this limits a press to one stay push, one haptic and one colour change
  // until OnContactEnd clears it. It also starts the redraw and the piece timer in OnFrame.
  hit = true;
  HapticFeedbackController::TriggerHaptics(HapticKind::MediumImpact);
  if (IngredientLevelManager* level = IngredientLevelManager::Instance()) level->ChangeLiquidColour();
  PlaySequence(c.contactCount() > 0 ? c.contacts[0].point : transform()->position());
}

// Parting always ends the press, so the next blow counts again.
void MeshMorphing::OnContactEnd(const engine::Collision& c) {
  if (FromSpatula(c)) hit = false;
}

// Rebuild runs before the weight is raised, so the mesh first shows the weights from before this
// push. The new weight then differs from m_LastWeights, which is how OnFrame notices it during a
// press. The piece widens on every call, even one that adds no weight.
void MeshMorphing::PlaySequence(const Vec3& at) {
  pos = at;
  Vec3 s = transform()->localScale();
  transform()->SetLocalScale({s.x + scaleIncreaseFactor, s.y, s.z + scaleIncreaseFactor});
  if (EffectController* fx = EffectController::Instance()) {
    engine::GameObject* splash = fx->SpawnEffect("Smash", pos, transform()->parent());
    auto* renderer = GetComponent<engine::Renderer>();
    auto material = renderer ? renderer->sharedMaterial() : nullptr;
    if (splash && material && material->HasProperty("_Color"))
      for (auto* ps : splash->GetComponentsInChildren<engine::ParticleSystem>(true))
        ps->main.startColor = engine::MinMaxGradient(material->color());
  }
  for (size_t si = 0; si < m_MorphSequences.size(); ++si) {
    MorphSequence& sequence = m_MorphSequences[si];
    Rebuild(sequence);
    CurrentMorphSequence = static_cast<int>(si);
    const int targets = static_cast<int>(sequence.m_MorphTargets.size());
    // One target index serves all sequences. An empty target list also ends here, which keeps the
    // division by targets below from meeting zero.
    if (CurrentMorphTarget >= targets) {
      // The piece cannot finish before a fifth piece is out.
      if (Pieces.size() <= 4 && PieceCube) return;
      if (MainSmashedPrefab) {
        SpawnHeap();
        if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
      }
      if (auto* collider = GetComponent<engine::MeshCollider>()) collider->SetEnabled(false);
      hit = false;
      finished = true;
      return;
    }
    MorphTarget& target = sequence.m_MorphTargets[static_cast<size_t>(CurrentMorphTarget)];
    // The push that finds a weight past 1 only moves to the next target. With a frame time of 0.25
    // and a rate of 2, three pushes reach 0.5, 1.0 and 1.5, and the fourth advances.
    if (target.Weight > 1) {
      ++CurrentMorphTarget;
      return;
    }
    target.Weight += engine::Time::deltaTime() * UpdateLerpRate;
    CurrentWeight = target.Weight;
    // With four targets, the second at weight 0.5 gives (0.5 + 1) / 4 = 0.375. The clamp matters
    // on the last target, whose weight may pass 1.
    currentProgress = engine::Mathf::Clamp01((target.Weight + CurrentMorphTarget) / static_cast<float>(targets));
    if (shouldChangeDissolveHeight) SetDissolveHeight(currentProgress);
  }
}

void MeshMorphing::SetDissolveHeight(float progress) {
  auto* renderer = GetComponent<engine::Renderer>();
  if (!renderer || renderer->sharedMaterials().empty()) return;
  auto materials = renderer->materials();
  // Only the last material dissolves. Heights from 2 to -1 at progress 0.5 give 2 - 3 * 0.5 = 0.5.
  materials.back()->SetFloat("_Height", startDissolveHeight + (smashedDissolveHeight - startDissolveHeight) * progress);
}

void MeshMorphing::SpawnHeap() {
  engine::Transform* anchor = mainSmashedPrefabPos ? mainSmashedPrefabPos.get() : transform();
  engine::GameObject* heap =
      engine::PoolManager::Spawn(MainSmashedPrefab, LevelParent(&IngredientLevelManager::FinalSmashedJellies));
  if (!heap) return;
  engine::Transform* t = heap->transform();
  if (rotateMainSmashedPrefab) t->SetRotation(anchor->rotation());
  // Applied after the anchor's rotation, so the fixed angles win when both options are on.
  if (setRotation) t->SetRotation(engine::Euler(smashedRotation));
  Vec3 at = anchor->position();
  t->SetPosition({at.x, smashedPrefabHeight, at.z});
  if (setScale) {
    Vec3 s = t->localScale();
    t->SetLocalScale({-s.x, s.y, s.z});
  }
  IngredientLevelManager* level = IngredientLevelManager::Instance();
  auto* renderer = heap->GetComponentInChildren<engine::Renderer>();
  // The heap is already placed by now; without a level or renderer it just keeps its own look.
  if (!level || !renderer) return;
  const auto& records = level->smashedJellyMaterialProperties;
  auto materials = renderer->materials();
  if (level->ingredientType == IngredientType::Scoop) {
    if (!materials.empty() && !records.empty()) ApplyLiquidMaterial(*materials[0], records[0]);
    if (materials.size() > 1 && records.size() > 1)
      ApplyLiquidMaterial(*materials[1], {records[1].colour, level->scoopSmashedTexture});
  } else {
    // Only the indices both lists have.
    for (size_t i = 0; i < std::min(materials.size(), records.size()); ++i)
      ApplyLiquidMaterial(*materials[i], records[i]);
  }
}

engine::GameObject* MeshMorphing::ThrowPiece(const engine::Quat* turn) {
  if (!PieceCube) return nullptr;
  engine::GameObject* piece =
      engine::PoolManager::Spawn(PieceCube, LevelParent(&IngredientLevelManager::SmashedJellyPieces));
  if (!piece) return nullptr;
  piece->transform()->SetPosition(pos);
  // Multiplying from the left turns the piece about the world axis, on top of the rotation it
  // spawned with.
  if (turn) piece->transform()->SetRotation(*turn * piece->transform()->rotation());
  // A scoop's bits are of its flavour, which only the scoop itself shows.
  IngredientLevelManager* level = IngredientLevelManager::Instance();
  auto* own = GetComponent<engine::Renderer>();
  auto* bit = piece->GetComponentInChildren<engine::Renderer>();
  if (level && level->ingredientType == IngredientType::Scoop && own && own->sharedMaterial() && bit) {
    const auto& look = own->sharedMaterial();
    bit->material()->SetColor(look->HasProperty("_BaseColor") ? look->GetColor("_BaseColor") : look->color());
  }
  // This list also feeds the five-piece condition in PlaySequence, so a failed spawn does not
  // count towards it.
  Pieces.emplace_back(piece);
  return piece;
}

void MeshMorphing::OnFrame() {
  float dt = engine::Time::deltaTime();
  if (hit) {
    for (MorphSequence& sequence : m_MorphSequences) {
      bool changed = false;
      // All sequences share m_LastWeights, and it may still have the length of another one;
      // resizing keeps the index below in range.
      m_LastWeights.resize(sequence.m_MorphTargets.size(), 0);
      for (size_t k = 0; k < sequence.m_MorphTargets.size(); ++k)
        if (sequence.m_MorphTargets[k].Weight != m_LastWeights[k]) {
          m_LastWeights[k] = sequence.m_MorphTargets[k].Weight;
          changed = true;
        }
      if (changed) UpdateMorph(sequence);
    }
    // Time adds up across presses, since parting does not reset it: with a spawn time of 2,
    // presses of 1.5 and 0.6 seconds together throw a piece.
    timer += dt;
    if (timer > PiecesSpawnTime) {
      for (int k = 0; k < pieceSpawnCount; ++k) ThrowPiece(nullptr);
      timer = 0;
    }
  }
  if (!finished) return;
  timer += dt;
  if (timer > 0.1f && AfterFinishPiecesCount < 5) {
    engine::Quat turn = engine::AngleAxis(static_cast<float>(engine::Random::Range(-360, 360)), engine::Vectors::Up);
    ThrowPiece(&turn);
    // Counts attempts, not pieces, so this phase still ends when there is no PieceCube to throw.
    ++AfterFinishPiecesCount;
    timer = 0;
  }
  if (AfterFinishPiecesCount < 5 || !destroyPieces) return;
  // The front half of the thrown pieces goes back to the pool, one a frame.
  if (thinLeft_ < 0) thinLeft_ = static_cast<int>(Pieces.size() / 2);
  if (thinLeft_ > 0 && !Pieces.empty()) {
    // An entry whose object is already gone is still erased and counted, so the thinning comes to
    // an end.
    if (engine::GameObject* piece = Pieces.front().get()) engine::PoolManager::Despawn(piece);
    Pieces.erase(Pieces.begin());
    --thinLeft_;
  }
}

}  // namespace game
