// The cone level's topping shaker, of the shaker family: it drops into the middle of its work area,
// lays half-size pieces under its own parent, and a revenge topping sets the cone burning or
// stinking; its finish lights the stage dot and shows "post_topping" without stopping time.
#pragma once
#include "game/catalogues/ToppingManager.h"
#include "game/levels/regular/ToppingShaker.h"

namespace game {

class IceCreamToppingController : public ToppingShaker {
 public:
  float pourForce = 0;  // read by no code
  ToppingProperties currentTopping;

  IceCreamToppingController();

  // A pick in the topping panel.
  void SetTopping(ToppingProperties record);

 protected:
  engine::Transform* PieceParent() override { return transform()->parent(); }
  engine::Vec3 DropInTarget() const override;
  void OnRevengePiece(RevengeType type) override;
  void OnFinishing() override;
  void CompleteStage() override;
};

}  // namespace game
