// The pack openings (cookie and chip bag): the pack comes in with its intro clip, a swipe down
// scrubs its wrapper open, then the pack plays "Pour", whose clip event releases the pieces.
#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "game/levels/regular/IngredientOpening.h"
#include "game/levels/regular/OpeningScrub.h"

namespace game {

class PackOpening : public IngredientOpening {
 public:
  engine::Ref<engine::Animator> anim;      // the pack's own animator (intro, "Pour"); taken on its first frame
  engine::Ref<engine::Animator> openAnim;  // the wrapper's, scrubbed in "Peel"
  float inputDamping = scrub::kCookie.damping;
  engine::Ref<engine::GameObject> openingSound;  // made on first use
  bool isOpening = false;                        // scrubbing is live

  // The scrub step, each physics step while isOpening.
  void Open();
  engine::Routine Pour();
  void CompleteStage();
  // The "Pour" clip's event: the pieces fall free.
  virtual void EnablePhysics() = 0;
  virtual void DisablePhysics() = 0;

  void OnCreated() override;
  void OnStart() override;
  void OnPhysicsStep() override;

 protected:
  // The intro, then swipe mode and the tutorial: the shared part of the start.
  engine::Routine AwaitIntroThenGoLive();
  virtual const char* Placement() const = 0;
  virtual const ScrubRow& Row() const = 0;
};

}  // namespace game
