/*
 * Recolours the waffle's pieces and spreads, and stacks the pieces by flying each to a point above
 * its pose and letting physics drop it. For this a piece changes between two conditions: without
 * collisions in flight, then solid and falling. DisablePhysics later makes the pieces kinematic so
 * that the finished stack holds still. Separately, a piece gives one haptic tap at its first
 * contact with a waffle or cup tag.
 */
#include "game/levels/kinds/Waffle.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/HapticFeedbackController.h"
#include "game/levels/regular/ColliderTag.h"
#include "game/tools/LiquidTint.h"

namespace game {

namespace {

void SetKinematic(engine::GameObject* piece, bool kinematic) {
  if (!piece) return;
  if (auto* rb = piece->GetComponent<engine::Rigidbody>()) rb->SetKinematic(kinematic);
}

void SetColliding(engine::GameObject* piece, bool on) {
  if (!piece) return;
  for (engine::Collider* c : piece->GetComponents<engine::Collider>()) c->SetEnabled(on);
}

// The piece drops from its stack pose: solid again, and falling.
void Drop(engine::GameObject* piece) {
  SetColliding(piece, true);
  SetKinematic(piece, false);
}
}  // namespace

void Waffle::SetWaffleMaterial(const LiquidMaterial& material) {
  for (auto& piece : wafflePieces)
    if (piece)
      if (auto* r = piece->GetComponent<engine::Renderer>()) ApplyLiquidMaterial(*r->material(), material);
}

void Waffle::SetSpreadMaterial(const LiquidMaterial& material) {
  for (auto& spread : finishedSpreads)
    if (spread)
      if (auto* r = spread->GetComponent<engine::Renderer>()) r->material()->SetColor(material.colour);
}

void Waffle::StackWaffles(engine::Transform* stackPoint) {
  if (!stackPoint) return;
  transform()->SetParent(stackPoint, true);
  // Pieces parented to the waffle would be carried along when it jumps to the stack point;
  // detached with their world pose kept, they start their flight from where they lie.
  for (auto& piece : wafflePieces)
    if (piece) piece->transform()->SetParent(nullptr, true);
  transform()->SetLocalPosition(engine::Vec3(0));
  // The quarters still waiting lie where the stack rises, and a flying one passes through the
  // others: until it drops, a piece is not solid, or it would shove the stack apart.
  for (auto& piece : wafflePieces) SetColliding(piece.get(), false);
  for (size_t i = 0; i < wafflePieces.size(); ++i) {
    engine::GameObject* piece = wafflePieces[i].get();
    if (!piece) continue;
    piece->transform()->SetParent(transform(), true);
    engine::Transform* pose = stackPositions ? stackPositions->GetChild(static_cast<int>(i)) : nullptr;
    if (!pose) {
      engine::Log::Warning(name() + ": no stack pose for piece " + std::to_string(i) + "; it drops where it is");
      Drop(piece);
      continue;
    }
    // The turn is immediate; the tween below moves the position alone.
    piece->transform()->SetRotation(pose->rotation());
    engine::Ref<engine::GameObject> ref = piece;
    // Piece 3 starts after 0.75 s and arrives at 1.25 s, 5 above its pose; the fall from there is
    // left to physics.
    engine::DOMove(piece->transform(), pose->position() + engine::Vec3(0, kStackDrop, 0), kStackMoveTime)
        .SetEase(engine::Ease::OutQuad)
        .SetDelay(static_cast<float>(i) * kStackStagger)
        .OnComplete([ref] { Drop(ref.get()); });
  }
}

void Waffle::DisablePhysics() {
  for (auto& piece : wafflePieces) SetKinematic(piece.get(), true);
}

void Waffle::Part(int piece, engine::Vec3 offset) {
  if (piece < 0 || piece >= static_cast<int>(wafflePieces.size()) || !wafflePieces[static_cast<size_t>(piece)]) return;
  engine::Transform* t = wafflePieces[static_cast<size_t>(piece)]->transform();
  // The goal is worked out now, from the place before the delay.
  engine::DOMove(t, t->position() + offset, 0.1f).SetDelay(0.25f);
}

void Waffle::CutVertical(float distance) {
  // Together with CutHorizontal this numbers the quarters round the waffle: 0 at -x -z, 1 at -x
  // +z, 2 at +x +z, 3 at +x -z.
  Part(0, {-distance, 0, 0});
  Part(1, {-distance, 0, 0});
  Part(2, {distance, 0, 0});
  Part(3, {distance, 0, 0});
}

void Waffle::CutHorizontal(float distance) {
  Part(0, {0, 0, -distance});
  Part(3, {0, 0, -distance});
  Part(1, {0, 0, distance});
  Part(2, {0, 0, distance});
}

void WafflePiece::OnContactBegin(const engine::Collision& c) {
  if (hapticPlayed || !(HasTag(c, "Waffle") || HasTag(c, "Cup"))) return;
  hapticPlayed = true;
  HapticFeedbackController::TriggerHaptics(HapticKind::LightImpact);
}

}  // namespace game
