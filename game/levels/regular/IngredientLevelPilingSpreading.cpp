// The regular level's piling of the smashed bits into a heap, the heap spread into a sheet, and
// the puddle drying away.
#include "game/levels/regular/IngredientLevelManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/core/SNPInterstitials.h"
#include "game/core/SoundManager.h"
#include "game/levels/regular/IngredientLevelHelpers.h"
#include "game/levels/regular/SmashedJellyPiece.h"
#include "game/tools/ShapesMorphers.h"
#include "game/tools/SpatulaManager.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using namespace ingredient_level;

// ---- Piling

engine::Routine IngredientLevelManager::StartPilingStage() {
  if (SpatulaManager) co_await SpatulaManager->ChangeToPileState();
  Transform* parent = Parent();
  // The effect is taken off its piece before the loop below hides the pieces, because a child of
  // an inactive object is not shown either. It moves under the flow's parent and is kept in
  // ingredientEffects, so it outlasts the piece's time on the board.
  for (auto& piece : IngredientPieces) {
    if (!piece) continue;
    GameObject* effect = nullptr;
    if (ingredientType == IngredientType::Poop) {
      Transform* first = piece->transform()->GetChild(0);
      effect = first ? first->gameObject() : nullptr;
    } else if (ingredientType == IngredientType::HotPepper) {
      // The search includes inactive children, so a particle system that is switched off is found
      // and moved as well.
      auto* particles = piece->GetComponentInChildren<engine::ParticleSystem>(true);
      effect = particles ? particles->gameObject() : nullptr;
    }
    if (!effect) continue;
    effect->transform()->SetParent(parent);
    ingredientEffects.emplace_back(effect);
  }
  SetPilingMaterial(JellyPile.get());
  Show(JellyPile);
  if (liquidOnGround) {
    if (auto* collider = liquidOnGround->GetComponent<engine::MeshCollider>()) {
      // The puddle turns from a trigger into a solid surface, and with convex off it collides by
      // the mesh's own shape instead of a hull around it.
      collider->SetTrigger(false);
      collider->SetConvex(false);
    }
    if (auto* pile = liquidOnGround->GetComponent<PileShapesMorpher>()) pile->SetEnabled(true);
  }
  for (auto& piece : IngredientPieces) Hide(piece);
  Hide(FinalSmashedJellies);
  SortSmashedJellyPieces();
}

// Shares the bits out by the signs of their world x and z, so MoveSmashedJellyPieces can clear the
// board one quarter at a time. The groups are emptied first, so a second call does not list a bit
// twice.
void IngredientLevelManager::SortSmashedJellyPieces() {
  smashedJelliesGroup1.clear();
  smashedJelliesGroup2.clear();
  smashedJelliesGroup3.clear();
  smashedJelliesGroup4.clear();
  engine::Physics::IgnoreLayerCollision(kSmashedBitLayer, kSmashedBitLayer);
  if (!SmashedJellyPieces) return;
  for (Transform* child : SmashedJellyPieces->transform()->children()) {
    // With the collider off and the body kinematic, physics no longer pushes the bit, and only
    // code that sets its transform moves it.
    if (auto* collider = child->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (auto* body = child->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
    Vec3 p = child->position();
    // The tests overlap on the axes and the first match wins: x 0, z -3 goes to group 1 although
    // group 2 would take it too, while x 3, z 2 fails all three and falls to group 4.
    if (p.x >= 0 && p.z <= 0)
      smashedJelliesGroup1.emplace_back(child);
    else if (p.x <= 0 && p.z <= 0)
      smashedJelliesGroup2.emplace_back(child);
    else if (p.x <= 0 && p.z >= 0)
      smashedJelliesGroup3.emplace_back(child);
    else
      smashedJelliesGroup4.emplace_back(child);
  }
}

// Sends the four groups off one after another. The bits of a group start together, and the next
// group waits for their slide time, so the whole takes 0.75 + 3 * 0.5 = 2.25 seconds. An empty
// group still costs its wait.
engine::Routine IngredientLevelManager::MoveSmashedJellyPieces() {
  const std::vector<engine::Ref<Transform>>* groups[] = {&smashedJelliesGroup1, &smashedJelliesGroup2,
                                                         &smashedJelliesGroup3, &smashedJelliesGroup4};
  for (int g = 0; g < 4; ++g) {
    const float time = g == 0 ? 0.75f : 0.5f;
    for (const auto& member : *groups[g]) {
      // A bit may have been destroyed or switched off since the sort, so both are checked here.
      if (!member || !member->gameObject()->activeInHierarchy()) continue;
      if (auto* piece = member->GetComponent<SmashedJellyPiece>())
        piece->MoveToPile(time);
      else
        member->gameObject()->SetActive(false);  // nothing to slide it: it just goes
    }
    co_await engine::WaitSeconds{time};
  }
  // The holder is hidden only after the last group's wait, or the bits would vanish in mid-slide.
  Hide(SmashedJellyPieces);
}

// Dresses a renderer slot by slot from pilingMaterialProperties, as far as both lists reach: with
// three materials and two entries the third keeps its look. The heap and both spread meshes go
// through here, so they match.
void IngredientLevelManager::SetPilingMaterial(GameObject* target) {
  auto* renderer = target ? target->GetComponent<engine::Renderer>() : nullptr;
  if (!renderer) return;
  std::vector<std::shared_ptr<engine::Material>> materials = renderer->materials();
  const bool scoop = ingredientType == IngredientType::Scoop;
  for (size_t i = 0; i < materials.size() && i < pilingMaterialProperties.size(); ++i) {
    const LiquidMaterial& entry = pilingMaterialProperties[i];
    // Only the first slot's texture differs for a scoop; its colour still comes from the entry
    // like the others.
    if (scoop && i == 0)
      materials[i]->SetMainTexture(scoopPileTexture);
    else
      materials[i]->SetMainTexture(entry.texture);
    materials[i]->SetColor(entry.colour);
  }
  renderer->SetMaterials(std::move(materials));
}

// ---- Spreading

void IngredientLevelManager::SetSpreadingState() {
  Camera(9);
  ResetBar();
  QuietInput();
  PlayEffect("Stage");
  if (SpatulaManager) SpatulaManager->StopPilingSound();
  currentLevelState = LevelStates::SPREADING;
  Hide(JellyPile);
  Hide(liquidOnGround);
  SetPilingMaterial(IngredientSpread.get());
  // The finished sheet is dressed now but stays hidden until CompleteSpreading swaps it in.
  SetPilingMaterial(IngredientSpreadComplete.get());
  Show(IngredientSpread);
  // As triggers the boundary's colliders no longer block what runs into them; inactive ones are
  // switched too.
  if (boundry)
    for (engine::Collider* c : boundry->gameObject()->GetComponentsInChildren<engine::Collider>(true))
      c->SetTrigger(true);
  StartStep("regular_spread");
}

// The argument is a fraction, while spreadingPercentToComplete counts to 100: with a threshold of
// 90, 0.85 becomes 85 and only moves the bar, and 0.95 becomes 95 and completes the stage.
void IngredientLevelManager::UpdateSpreadingProgress(float percent) {
  if (currentLevelState != LevelStates::SPREADING) return;
  SetBar(percent);
  if (spreadingPercentToComplete > percent * 100) return;
  SetBar(1);
  StartRoutine(CompleteSpreading());
}

engine::Routine IngredientLevelManager::CompleteSpreading() {
  // The state changes before the first wait, so later progress reports stop at the guard in
  // UpdateSpreadingProgress and do not start this routine again.
  currentLevelState = LevelStates::CUTTING;
  Hide(IngredientSpread);
  Show(IngredientSpreadComplete);
  if (SpatulaManager) co_await SpatulaManager->CompleteSpreadState();
  PlayEffect("Freeze");
  engine::Ref<GameObject> freeze;
  if (SoundManager* sounds = SoundManager::Instance()) freeze = sounds->PlaySound(SoundType::Freeze, Parent());
  co_await engine::WaitSeconds{2};
  // The sound object may be gone after the two seconds, hence the second check. It is stopped
  // before it returns to the pool.
  if (freeze) {
    if (auto* source = freeze->GetComponent<engine::AudioSource>()) source->Stop();
    engine::PoolManager::Despawn(freeze.get());
  }
  if (EffectController* fx = EffectController::Instance()) fx->DisableEffect("Freeze");
  CompleteStep("regular_spread");
  PlayEffect("Stage");
  GreetAndDot();
  Camera(10);
  // Game time stands still behind the interstitial; the callback sets it running again before it
  // opens the cut choice.
  engine::Time::SetTimeScale(0);
  SNPInterstitials::Show("post_spreading_regular", this, [] {
    engine::Time::SetTimeScale(1);
    if (UIController* ui = UI()) ui->SetCutTypePanel();
  });
}


// Shrinks the puddle to nothing while the heap's colour runs from pilingStartColour to
// pilingEndColour, both driven by the same t.
engine::Routine IngredientLevelManager::ReduceLiquid() {
  if (!liquidOnGround) co_return;
  engine::Ref<GameObject> puddle = liquidOnGround;
  auto* pile = JellyPile ? JellyPile->GetComponent<engine::Renderer>() : nullptr;
  std::shared_ptr<engine::Material> pileMaterial = pile ? pile->material() : nullptr;
  const Vec3 from = puddle->transform()->localScale();
  for (float t = 0; t < 1;) {
    // With liquidReduceTime 2 and frames of 0.5 seconds, t grows by 0.25 and the loop takes four
    // passes. A time of zero or less sets t to 1 at once, which avoids the division and finishes
    // in a single pass.
    t += liquidReduceTime > 0 ? engine::Time::deltaTime() / liquidReduceTime : 1;
    if (!puddle) co_return;
    puddle->transform()->SetLocalScale(engine::Lerp(from, Vec3(0), t));
    if (pileMaterial) pileMaterial->SetColor(engine::Lerp(pilingStartColour, pilingEndColour, t));
    // The last pass does not wait, so the puddle is switched off in the same frame in which it
    // reaches zero size.
    if (t < 1) co_await engine::NextFrame{};
  }
  if (puddle) puddle->SetActive(false);
}

}  // namespace game
