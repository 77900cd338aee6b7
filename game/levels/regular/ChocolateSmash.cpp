/*
 * Breaks a whole piece into its shards over a set number of hits. OnStart gathers the shards and
 * switches them off inside the whole; the first hit wakes them and hides the whole, each hit frees
 * a share, and the last frees the remainder. The first blow arrives as a solid contact, which
 * turns the collider into a trigger, so later blows come through OnTriggerBegin.
 */
#include "game/levels/regular/ChocolateSmash.h"

#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/store/Random.h"
#include "game/core/HapticFeedbackController.h"
#include "game/levels/regular/IngredientLevelManager.h"

namespace game {

void ChocolateSmash::OnStart() {
  if (pieces.empty()) {
    engine::Rigidbody* own = GetComponent<engine::Rigidbody>();
    // The search includes this object's own body, which is left out: it belongs to the whole piece
    // and is not a shard. A list that is already filled is kept as it is.
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true))
      if (body != own) pieces.emplace_back(body);
  }
  // Rounded down, with the last hit making up the difference: 10 shards over 4 hits free 2, 2, 2
  // and then 4. With fewer shards than hits the share is 0 and all wait for the last hit.
  piecesPerHit = static_cast<int>(pieces.size()) / HitsToBreak();
  // The shards sit inside the whole piece until they are released: the two must not push apart.
  if (auto* whole = GetComponent<engine::Collider>())
    for (auto& piece : pieces)
      if (piece)
        for (engine::Collider* c : piece->gameObject()->GetComponentsInChildren<engine::Collider>(true))
          engine::Physics::IgnoreCollision(whole, c);
  Enclose();
}

void ChocolateSmash::Enclose() {
  auto wait = [&](engine::Component* c) {
    // Parts that are already disabled are not recorded, so Open turns on only what was switched
    // off here.
    if (!c || !c->enabled()) return;
    c->SetEnabled(false);
    enclosed_.emplace_back(c);
  };
  for (auto& piece : pieces) {
    if (!piece) continue;
    wait(piece.get());
    for (engine::Collider* c : piece->gameObject()->GetComponentsInChildren<engine::Collider>(true)) wait(c);
  }
}

void ChocolateSmash::Open() {
  for (auto& c : enclosed_)
    if (c) c->SetEnabled(true);
  enclosed_.clear();
}

namespace {

// Only a smashing level takes hits: the spatulas stand over the pieces before, and a blow the level
// does not count must not break a piece, or the level's target could never be reached.
bool Smashing() {
  IngredientLevelManager* level = IngredientLevelManager::Instance();
  // Without a level manager hits count as well.
  return !level || level->currentLevelState == LevelStates::SMASHING;
}

}  // namespace

void ChocolateSmash::OnContactBegin(const engine::Collision& c) {
  if (finished || !c.CompareTag("Spatula") || !Smashing()) return;
  // Held still and made a trigger, the piece is no longer knocked about by the blades, which can
  // pass through it for the following hits.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetTrigger(true);
  HapticFeedbackController::TriggerHaptics(HapticKind::LightImpact);
  Hit();
}

void ChocolateSmash::OnTriggerBegin(engine::Collider* other) {
  if (finished || !other || !other->CompareTag(TriggerTag()) || !Smashing()) return;
  HapticFeedbackController::TriggerHaptics(HapticKind::MediumImpact);
  Hit();
}

void ChocolateSmash::Release(engine::Rigidbody* piece) {
  if (!piece) return;
  piece->SetKinematic(false);
  IngredientLevelManager* level = IngredientLevelManager::Instance();
  // Moved out from under the whole piece, if the level has a place for the shards.
  if (level && level->SmashedJellyPieces) piece->transform()->SetParent(level->SmashedJellyPieces->transform());
}

void ChocolateSmash::Hit() {
  if (finished) return;
  const int toBreak = HitsToBreak();
  if (hits == 0) {
    // The shards' colliders and bodies have to be enabled before any is released below, and the
    // whole is hidden in the same step so that the two do not show together.
    Open();
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
    for (auto& go : toDisable)
      if (go) go->SetActive(false);
  }
  // `hits` still excludes the current blow, hence the + 1: with 4 to break, the blow that finds
  // hits at 3 is the last.
  if (hits + 1 >= toBreak) {
    for (auto& piece : pieces) Release(piece.get());
    pieces.clear();
  } else {
    for (int i = 0; i < piecesPerHit && !pieces.empty(); ++i) {
      int k = engine::Random::Range(0, static_cast<int>(pieces.size()));
      Release(pieces[static_cast<size_t>(k)].get());
      // Erased once released, so a shard is not drawn twice and the last hit handles only those
      // left.
      pieces.erase(pieces.begin() + k);
    }
  }
  if (IngredientLevelManager* level = IngredientLevelManager::Instance()) level->UpdateSmashingPiecesProgress(toBreak);
  ++hits;
  if (hits >= toBreak) {
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
    finished = true;
  }
}

}  // namespace game
