// The waffle level's topping shaker, of the shaker family: three-quarter-size pieces under its own
// parent, no bar, no Done of its own (the level shows Done for the whole stage), no revenge; its
// finish shows "post_topping" without stopping time.
#pragma once
#include "game/catalogues/ToppingManager.h"
#include "game/levels/regular/ToppingShaker.h"

namespace game {

class WaffleToppingController : public ToppingShaker {
 public:
  float pourForce = 0;  // read by no code
  ToppingProperties currentTopping;

  WaffleToppingController();

  // A pick in the topping panel.
  void SetTopping(ToppingProperties record);

 protected:
  engine::Transform* PieceParent() override { return transform()->parent(); }
  void CheckCounts() override;
  void CompleteStage() override;
};

}  // namespace game
