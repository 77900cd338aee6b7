// The finished waffle of a waffle level: its pieces (physics bodies, kinematic until they are
// stacked), one finished spread per piece (shown once that piece is spread), the stacked pose of
// each piece, and the whipped cream with the animation that pipes it.
#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/physics/Collision.h"
#include "game/catalogues/LiquidMaterial.h"

namespace game {

class Waffle : public engine::Component {
 public:
  static constexpr float kStackDrop = 5;         // a piece comes to its stack pose from this far above
  static constexpr float kStackMoveTime = 0.5f;  // and takes this long
  static constexpr float kStackStagger = 0.25f;  // piece i starts i times this later

  // Editor data.
  std::vector<engine::Ref<engine::GameObject>> wafflePieces;
  std::vector<engine::Ref<engine::GameObject>> finishedSpreads;
  engine::Ref<engine::Transform> stackPositions;  // child i: the stacked pose of piece i
  engine::Ref<engine::Animator> whippedCreamAnim;
  engine::Ref<engine::GameObject> cream;

  void SetWaffleMaterial(const LiquidMaterial& material);
  void SetSpreadMaterial(const LiquidMaterial& material);
  // The pieces fly to their stack poses, one after another, and drop onto the stack.
  void StackWaffles(engine::Transform* stackPoint);
  void DisablePhysics();
  // No code calls these: the pieces part along x, or along z.
  void CutVertical(float distance);
  void CutHorizontal(float distance);

 private:
  void Part(int piece, engine::Vec3 offset);
};

// One piece of a waffle: a light tap of the phone the first time it lands on another piece or
// on the plate, never again.
class WafflePiece : public engine::Component {
 public:
  bool hapticPlayed = false;

  void OnContactBegin(const engine::Collision& c) override;
};

}  // namespace game
