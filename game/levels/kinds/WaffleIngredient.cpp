/*
 * Breaks an ingredient up over the mixing time and floats its pieces. BreakIntoPieces, called on
 * mixing frames, frees a batch of bodies and tells each piece the surface height; the piece then
 * polls its own height, rises to the surface and is held level with it. SubmergePieces ends this
 * by parenting the pieces to a point and sinking them to its height.
 */
#include "game/levels/kinds/WaffleIngredient.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "game/levels/kinds/StationMoves.h"
#include "game/levels/kinds/WaffleLevelManager.h"

namespace game {

void WaffleIngredient::OnStart() {
  // BreakIntoPieces calls this too, in case mixing comes first; a second collection would put
  // loosened pieces back into the list.
  if (collected_) return;
  collected_ = true;
  pieces.clear();
  for (auto* rb : GetComponentsInChildren<engine::Rigidbody>(true)) pieces.emplace_back(rb);
  std::stable_sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) {
    return a->transform()->position().y > b->transform()->position().y;
  });
  // Rounded down: 23 pieces in 5 hits give 4 a batch, and the last batch takes the remaining 7.
  piecesPerHit = static_cast<int>(pieces.size()) / Hits();
}

void WaffleIngredient::BreakIntoPieces(float time) {
  OnStart();
  timer += engine::Time::deltaTime();
  if (hits >= Hits()) return;
  // With 10 s of mixing and 5 hits, batches come at about 0, 2, 4, 6 and 8 s.
  if (hits > 0 && timer < time / static_cast<float>(Hits())) return;
  timer = 0;
  WaffleLevelManager* level = WaffleLevelManager::Instance();
  const float surface =
      level && level->ingredientDropPoint ? level->ingredientDropPoint->position().y : transform()->position().y;
  for (auto& rb : GetRandomPieces()) {
    if (!rb) continue;
    rb->SetKinematic(false);
    if (auto* piece = rb->GetComponent<WaffleIngredientPiece>()) {
      piece->height = surface;
      piece->canCheck = true;
    }
  }
  ++hits;
}

std::vector<engine::Ref<engine::Rigidbody>> WaffleIngredient::GetRandomPieces() {
  std::vector<engine::Ref<engine::Rigidbody>> batch;
  if (hits + 1 >= Hits()) {
    batch.swap(pieces);
    return batch;
  }
  // Every other piece from the top: each one taken closes the gap before the next is read.
  for (int i = 0; i < piecesPerHit && i < static_cast<int>(pieces.size()); ++i) {
    // With three a batch, pieces 0, 2 and 4 of the list go.
    batch.push_back(pieces[static_cast<size_t>(i)]);
    pieces.erase(pieces.begin() + i);
  }
  return batch;
}

void WaffleIngredient::SubmergePieces(engine::Transform* point) {
  if (!point) return;
  for (auto* piece : GetComponentsInChildren<WaffleIngredientPiece>()) {
    piece->transform()->SetParent(point, true);
    piece->Submerge();
  }
}

void WaffleIngredientPiece::Init(float surfaceHeight) {
  height = surfaceHeight;
  canCheck = true;
}

void WaffleIngredientPiece::OnFrame() {
  if (!canCheck) return;
  timer += engine::Time::deltaTime();
  if (timer < kCheckInterval) return;
  timer = 0;
  CheckHeight();
}

void WaffleIngredientPiece::CheckHeight() {
  if (transform()->position().y >= height) return;
  // One rise is enough, as Rise ends by freezing the height.
  canCheck = false;
  StartRoutine(Rise());
}

engine::Routine WaffleIngredientPiece::Rise() {
  if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetKinematic(true);
  engine::TweenRef up = engine::DOMoveY(transform(), height, kRiseTime);
  co_await stations::Finished(up);
  if (auto* rb = GetComponent<engine::Rigidbody>()) {
    rb->SetKinematic(false);
    rb->SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
  }
}

void WaffleIngredientPiece::Submerge() {
  canCheck = false;
  // Stopped before the tween is killed: a waiting Rise would otherwise go on and make the body
  // non-kinematic during the sink.
  StopAllRoutines();
  engine::DOKill(transform());
  StartRoutine(Sink());
}

engine::Routine WaffleIngredientPiece::Sink() {
  if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetKinematic(true);
  co_await engine::WaitSeconds{0.25f};
  engine::TweenRef down = engine::DOLocalMoveY(transform(), 0, 1.5f);
  co_await stations::Finished(down);
  gameObject()->SetActive(false);
}

}  // namespace game
