// The regular level's topping shaker: pieces fall into the paper cup, a poop topping makes the
// cup stink, and the stage ends behind "post_topping" with time standing still.
#pragma once
#include "game/catalogues/ToppingManager.h"
#include "game/levels/regular/ToppingShaker.h"

namespace game {

class RegularToppingController : public ToppingShaker {
 public:
  engine::Ref<engine::Transform> cup;  // parent of every spawned piece
  // The regular level's names for the shared counts.
  int& maxRegularToppingCount = maxToppingCount;
  int& finishRegularToppingCount = finishToppingCount;

  ToppingProperties currentTopping;

  // A pick in the topping panel.
  void SetTopping(ToppingProperties record);

 protected:
  engine::Transform* PieceParent() override;
  void OnRevengePiece(RevengeType type) override;
  void CompleteStage() override;

 private:
  bool warnedCup_ = false;
};

}  // namespace game
