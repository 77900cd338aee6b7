// The regular level's smashing: the opened pieces become smash pieces laid within the blades'
// reach, and the stage ends when the soft pieces are morphed or the hard ones took their hits.
#include "game/levels/regular/IngredientLevelManager.h"

#include <string>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Renderer.h"
#include "game/core/HandController.h"
#include "game/core/SNPInterstitials.h"
#include "game/levels/regular/BoardPlacement.h"
#include "game/levels/regular/ChocolateSmash.h"
#include "game/levels/regular/DoritoOpening.h"
#include "game/levels/regular/IngredientLevelHelpers.h"
#include "game/levels/regular/MnMOpening.h"
#include "game/levels/regular/SmashedJellyPiece.h"
#include "game/tools/MeshMorphing.h"
#include "game/tools/SpatulaManager.h"
#include "game/tools/SpatulaSmashing.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using namespace ingredient_level;

bool IngredientLevelManager::IsHard(IngredientType type) {
  switch (type) {
    case IngredientType::MNM:
    case IngredientType::Cookie:
    case IngredientType::Doritos:
    case IngredientType::Chocolate:
    case IngredientType::HotPepper: return true;
    default: return false;
  }
}

void IngredientLevelManager::ReplaceIngredientPieces() {
  if (!SmashPrefab) {
    engine::Log::Error("IngredientLevelManager: no smash piece template; the opened pieces stay");
    return;
  }
  const IngredientType t = ingredientType;
  const bool templatePosition = t == IngredientType::Watermelon || t == IngredientType::Banana ||
                                t == IngredientType::Donut || t == IngredientType::Pizza;
  const bool pieceRotation = t == IngredientType::MNM || t == IngredientType::Cookie || t == IngredientType::Doritos ||
                             t == IngredientType::HotDog || t == IngredientType::Cake || t == IngredientType::Poop ||
                             t == IngredientType::Chocolate || t == IngredientType::HotPepper;
  std::vector<GameObject*> placed;
  for (auto& entry : IngredientPieces) {
    GameObject* old = entry.get();
    if (!old) continue;
    // Spawned at the template's own pose under the flow's parent, then moved where the piece was.
    GameObject* copy = engine::PoolManager::Spawn(SmashPrefab, Parent());
    if (!copy) continue;
    Transform* ct = copy->transform();
    if (!templatePosition) {
      Vec3 position = old->transform()->position();
      if (t == IngredientType::Jelly) position.y = kJellyCopyHeight;
      ct->SetPosition(position);
    }
    if (pieceRotation) ct->SetRotation(old->transform()->rotation());
    if (t == IngredientType::Chocolate) {
      Vec3 e = engine::EulerAngles(ct->rotation());
      ct->SetRotation(engine::Euler(e.x + 180, e.y, e.z));
    }
    if (t == IngredientType::MNM || t == IngredientType::Doritos) {
      if (SmashedJellyPieces) copy->transform()->SetParent(SmashedJellyPieces->transform());
      if (t == IngredientType::MNM) {
        auto* oldRenderer = old->GetComponentInChildren<engine::Renderer>();
        Transform* second = copy->transform()->GetChild(1);
        if (oldRenderer && oldRenderer->sharedMaterial() && second)
          for (auto* r : second->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
            r->material()->SetColor(oldRenderer->sharedMaterial()->color());
      }
    } else if (t == IngredientType::Scoop) {
      auto* oldRenderer = old->GetComponentInChildren<engine::Renderer>();
      auto* newRenderer = copy->GetComponentInChildren<engine::Renderer>();
      if (oldRenderer && newRenderer && oldRenderer->sharedMaterial()) {
        auto m = newRenderer->material();
        const engine::Color flavour = oldRenderer->sharedMaterial()->color();
        const auto texture = oldRenderer->sharedMaterial()->mainTexture();
        m->SetColor(flavour);
        m->SetMainTexture(texture);
        // A soak-in material shows the poured liquid in its main colour, over the piece's own: the
        // flavour goes under it too, or the liquid's pick leaves a white scoop.
        if (m->HasProperty("_BaseColor")) {
          m->SetColor("_BaseColor", flavour);
          m->SetTexture("_BaseTex", texture);
        }
      }
      copy->transform()->SetLocalScale(old->transform()->localScale());
    }
    entry = copy;
    if (!templatePosition) placed.push_back(copy);
    // Opened pieces that no pool made (a template's own) go the same way.
    if (engine::PoolManager::IsSpawned(old))
      engine::PoolManager::Despawn(old);
    else
      engine::Destroy(old);
  }
  const BoardPlacement board(boundry.get());
  board.BackOnBoard(placed);
  board.SetDown(placed);
  board.SpreadApart(placed);
  switch (t) {
    case IngredientType::Watermelon:
    case IngredientType::Banana:
    case IngredientType::Donut:
    case IngredientType::Pizza:
      MultiplyGravity(2);
      InitSmashingPieces();
      break;
    case IngredientType::HotDog:
    case IngredientType::Cake:
    case IngredientType::Poop: MultiplyGravity(2); break;
    case IngredientType::Chocolate:
      MultiplyGravity(10);
      InitChocolateSmashingPieces();
      break;
    default: break;
  }
}

namespace {

// A broken piece is done with; a piece with nothing to break or morph is still to smash.
bool StillToSmash(const GameObject* piece) {
  if (auto* hard = piece->GetComponentInChildren<ChocolateSmash>(true)) return !hard->finished;
  if (auto* soft = FirstMorpher(piece)) return !soft->finished;
  return true;
}

}  // namespace

// A piece knocked away while pouring or smashing (shards no longer strike whole pieces, but a
// blade's edge still may) lies out of the blades' reach, and the smashing could never end: while
// it is still to smash, it is put back on the board at the edge of the reach, at rest. The
// blades' width reaches a little past where the rig can take their middles.
void IngredientLevelManager::ReturnStrayPieces() {
  if (!boundry) return;
  const BoardPlacement board(boundry.get());
  for (auto& entry : IngredientPieces) {
    GameObject* piece = entry.get();
    if (!piece || !piece->activeInHierarchy()) continue;
    const Vec3 at = piece->transform()->position();
    // Where it lies first: that is a few sums, the smash state a search of its subtree.
    if (!board.OutOfReach(at) || !StillToSmash(piece)) continue;
    if (auto* body = piece->GetComponent<engine::Rigidbody>()) {
      body->SetVelocity(Vec3(0));
      body->SetAngularVelocity(Vec3(0));
    }
    board.LayOnBoard(piece, board.WithinReach(at));
    engine::Log::Warning("IngredientLevelManager: '" + piece->name +
                         "' was knocked out of the blades' reach; put back");
  }
}

void IngredientLevelManager::InitSmashingPieces() {
  GameObject* first = IngredientPieces.empty() ? nullptr : IngredientPieces.front().get();
  IngredientPieces.clear();
  if (!first) return;
  for (MeshMorphing* m : first->GetComponentsInChildren<MeshMorphing>(true))
    IngredientPieces.emplace_back(m->gameObject());
}

void IngredientLevelManager::InitChocolateSmashingPieces() {
  std::vector<engine::Ref<GameObject>> copies = std::move(IngredientPieces);
  IngredientPieces.clear();
  for (auto& copy : copies)
    if (copy)
      for (ChocolateSmash* s : copy->GetComponentsInChildren<ChocolateSmash>(true))
        IngredientPieces.emplace_back(s->gameObject());
}

engine::Routine IngredientLevelManager::StartSmashingStage() {
  if (HandController* hands = HandController::Instance()) hands->ResetHandPositions(false);
  if (SpatulaManager) co_await SpatulaManager->MoveHandsToSpatulasSmashing();
  TotalJellyPrefabs = SmashedJellyPieces ? SmashedJellyPieces->transform()->childCount() : 0;
  ResetBar();
  QuietInput();
  Hide(PouringStage);
  InitSmashing();
  currentLevelState = LevelStates::SMASHING;
  StartStep("regular_smash");
}

void IngredientLevelManager::InitSmashing() {
  if (InputManager* input = InputManager::Instance()) input->IsSwiping = false;
  if (ingredientType == IngredientType::HotDog || ingredientType == IngredientType::Cake)
    for (auto& piece : IngredientPieces)
      if (auto* body = piece ? piece->GetComponentInChildren<engine::Rigidbody>(true) : nullptr)
        body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  if (!SpatulaManager) {
    engine::Log::Error("IngredientLevelManager: no spatula rig to smash with");
    return;
  }
  // A shard or bit is swept along by the blades at their speed: striking a piece still whole it
  // would throw that piece across the board or off it. While smashing, the loose bits pass
  // through the whole pieces.
  engine::Physics::IgnoreLayerCollision(kIngredientLayer, kSmashedBitLayer);
  if (auto* smashing = SpatulaManager->GetComponent<SpatulaSmashing>()) smashing->SetEnabled(true);
  SpatulaManager->state = SpatulaState::SPATULA_SMASH;
}

void IngredientLevelManager::UpdateSmashedJellies() {
  if (SmashedJelliesCounter == TotalJellyPrefabs || ingredientType == IngredientType::MNM) return;
  SmashedJelliestimer += engine::Time::deltaTime();
  if (SmashedJelliestimer < 2) return;
  Transform* holder = SmashedJellyPieces ? SmashedJellyPieces->transform()->GetChild(0) : nullptr;
  if (Transform* crumb = holder ? holder->GetChild(SmashedJelliesCounter) : nullptr)
    engine::Destroy(crumb->gameObject());
  SmashedJelliestimer = 0;
  ++SmashedJelliesCounter;
}

void IngredientLevelManager::CheckSmashingFinished() {
  if (IsHard(ingredientType) || currentLevelState != LevelStates::SMASHING) return;
  UpdateSmashingProgress();
}

void IngredientLevelManager::UpdateSmashingProgress() {
  float sum = 0;
  int count = 0;
  bool allFinished = true;
  for (auto& piece : IngredientPieces) {
    MeshMorphing* m = FirstMorpher(piece.get());
    if (!m) continue;  // nothing to smash on this one
    sum += m->currentProgress;
    ++count;
    allFinished = allFinished && m->finished;
  }
  if (count == 0) {
    // Nothing can be smashed: the stage would never end, so it ends now.
    if (!noMorpherLogged_)
      engine::Log::Error("IngredientLevelManager: no smash piece has a mesh morpher; smashing ends at once");
    noMorpherLogged_ = true;
    SetBar(1);
    CompleteSmashingStage();
    return;
  }
  SetBar(sum / static_cast<float>(count));
  if (allFinished) CompleteSmashingStage();
}

double IngredientLevelManager::SmashTarget(int maxHits) const {
  double base = 1;
  switch (ingredientType) {
    case IngredientType::MNM: {
      auto* opening = OpeningStage ? OpeningStage->GetComponent<MnMOpening>() : nullptr;
      base = opening ? opening->chocolatesToSpawn / 1.5 : 0;
      break;
    }
    case IngredientType::Doritos: {
      auto* opening = OpeningStage ? OpeningStage->GetComponent<DoritoOpening>() : nullptr;
      base = opening ? opening->doritosToSpawn / 1.5 : 0;
      break;
    }
    case IngredientType::Cookie:
    case IngredientType::HotPepper: base = static_cast<double>(IngredientPieces.size()); break;
    case IngredientType::Chocolate: base = static_cast<double>(IngredientPieces.size()) * 0.8; break;
    default: break;
  }
  return base * maxHits;
}

void IngredientLevelManager::UpdateSmashingPiecesProgress(int maxHits) {
  // Hits count only while smashing: a late one must not end the stage a second time.
  if (currentLevelState != LevelStates::SMASHING) return;
  ++smashHits;
  const double target = SmashTarget(maxHits);
  const int needed = static_cast<int>(target);
  if (needed <= 0) {
    engine::Log::Error("IngredientLevelManager: the smashing target is " + std::to_string(target) +
                       " hits; smashing ends at this hit");
    SetBar(1);
  } else {
    SetBar(static_cast<float>(smashHits / target));
  }
  if (smashHits >= needed) {
    DisableSmash();
    CompleteSmashingStage();
  }
}

void IngredientLevelManager::DisableSmash() {
  for (auto& piece : IngredientPieces)
    if (auto* smash = piece ? piece->GetComponent<ChocolateSmash>() : nullptr) smash->finished = true;
}

void IngredientLevelManager::CompleteSmashingStage() {
  if (currentLevelState != LevelStates::SMASHING) return;
  CompleteStep("regular_smash");
  if (ProgressBar* bar = Bar()) {
    bar->UpdateProgress(1);
    if (bar->BarText) bar->BarText->text = "100/100";
  }
  PlayEffect("Stage");
  GreetAndDot();
  if (UIController* ui = UI()) ui->DisableTutorial(false);
  ResetBar();
  ResetGravity();
  engine::Physics::IgnoreLayerCollision(kIngredientLayer, kSmashedBitLayer, false);
  currentLevelState = LevelStates::PILING;
  engine::Time::SetTimeScale(0);
  SNPInterstitials::Show("post_smashing_regular", this, [this] {
    engine::Time::SetTimeScale(1);
    StartRoutine(StartPilingStage());
  });
}

void IngredientLevelManager::ChangeLiquidColour() {
  liquidTime += engine::Time::deltaTime() / 3;
  if (!liquidMixMaterial) return;
  liquidMixMaterial->SetFloat("_Speed", liquidSpeedWhileSmashing);
  liquidMixMaterial->SetColor(engine::Lerp(liquidStartColour, liquidEndColour, liquidTime));
  if (auto* puddle = liquidOnGround ? liquidOnGround->GetComponent<engine::Renderer>() : nullptr)
    puddle->SetMaterial(liquidMixMaterial);
}

}  // namespace game
