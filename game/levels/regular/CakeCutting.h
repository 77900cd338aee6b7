// The cake: it comes in, each swipe down makes one knife pass (the animator's integer "Index"
// picks the pass), and after the second the cake slides over, turns and lets its slices drop onto
// the counter as the opened pieces, then leaves.
#pragma once
#include "engine/anim/Animator.h"
#include "game/levels/regular/IngredientOpening.h"

namespace game {

class CakeCutting : public IngredientOpening {
 public:
  static constexpr const char* kPlacement = "post_cake_cut";
  static constexpr int kCuts = 2;
  static constexpr float kPassTime = 0.75f;  // a knife pass, before the next swipe counts
  static constexpr float kSlideX = -4;       // local x the cut cake slides to
  static constexpr float kGoneZ = 25;        // where the emptied cake board goes
  static constexpr float kDropImpulse = 5;

  engine::Ref<engine::Animator> anim;  // first on the object or under it; taken on its first frame
  engine::Ref<engine::Transform> piecesParent;
  engine::Vec3 rotateAngle{0};                   // Euler degrees the cut cake turns to
  engine::Ref<engine::GameObject> openingSound;  // not played
  bool inputEnabled = false;
  bool canCut = false;
  int index = 1;  // the next pass

  engine::Routine StartStage();
  engine::Routine Cut();
  void CompleteCut();

  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  void TakeAnimator();
  void ReleaseSlices();
};

}  // namespace game
