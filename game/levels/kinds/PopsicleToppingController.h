// The popsicle level's topping shaker: the shaker family's, with pieces that land on the popsicle
// under the level, revenge effects on the mold, the popsicle flipped over half-way and by the Flip
// button, and an end behind "post_topping" while time keeps running.
#pragma once
#include "game/catalogues/PopsicleToppingManager.h"
#include "game/levels/regular/ToppingShaker.h"

namespace game {

class PopsicleToppingController : public ToppingShaker {
 public:
  // The delay of the flip at half the bar; the Flip button flips at once.
  static constexpr float kHalfWayFlipDelay = 0.2f;
  // The pause after the mold's flip before input comes back.
  static constexpr float kAfterFlip = 0.2f;

  PopsicleToppingProperties currentTopping;
  float pourForce = 0;  // not read

  PopsicleToppingController();

  // A pick in the topping panel.
  void SetTopping(PopsicleToppingProperties topping);
  // Turns the popsicle over after delay seconds; input waits for the turn.
  void FlipPopsicle(float delay);

 protected:
  engine::Transform* PieceParent() override;
  void OnRevengePiece(RevengeType type) override;
  void CheckCounts() override;
  void OnFinishing() override;
  void CompleteStage() override;

 private:
  engine::Routine RotatePopsicle(float delay);
  static void SetButtonsInteractable(bool on);
};

}  // namespace game
