// The chocolate bars, one after another: each wrapper rises, a swipe right scrubs it open, the
// bar drops out as an opened piece and the wrapper leaves. One stage end after the last bar.
#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "game/levels/regular/IngredientOpening.h"
#include "game/levels/regular/OpeningScrub.h"

namespace game {

class ChocolateOpening : public IngredientOpening {
 public:
  std::vector<engine::Ref<engine::Animator>> openAnims;  // one per wrapper; its first rigid body is the bar
  int index = 0;                                         // the wrapper being opened
  float inputDamping = scrub::kChocolate.damping;
  float wrapperHeight = 2.5f;       // world height a wrapper rises to
  float wrapperMoveOutTime = 0.5f;  // seconds the opened wrapper takes to leave
  engine::Ref<engine::GameObject> openingSound;
  bool isOpening = false;
  bool soundPlayed = false;

  static constexpr float kRiseTime = 0.75f;
  static constexpr float kWrapperGoneZ = 50;  // where an opened wrapper goes
  static constexpr float kBarSpin = 0.2f;     // the bar's random turn about y, either way

  // Raises the current wrapper; live once it is up.
  void StartStage();
  // The scrub step, each physics step while isOpening.
  void Open();
  engine::Routine CompleteOpen();
  engine::Routine ChocolateFall();

  void OnPhysicsStep() override;

 private:
  engine::Animator* Current() const;
};

}  // namespace game
