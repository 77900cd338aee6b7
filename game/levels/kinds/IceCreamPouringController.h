// The cone level's liquid machine spout: a fixed member of the pourer family. It neither moves nor
// tilts; a tap pours drops straight down until the release, and only drops that land in the mold's
// cavity (tagged "Ground") fill it, each by its frame's share over liquidSpreadTime. Full, it ends
// the pouring stage. Its state goes IDLE, NOTPOURING, FINISHED: it never marks itself POURING.
#pragma once
#include "game/catalogues/IceCreamLiquidManager.h"
#include "game/levels/kinds/FixedSpoutPourer.h"
#include "game/levels/regular/LiquidDrop.h"

namespace game {

class IceCreamPouringController : public FixedSpoutPourer {
 public:
  float moveTime = 1;          // read by no code
  float liquidSpreadTime = 3;  // drop credits that fill the mold (3: 2.5 s of pouring)
  IceCreamLiquidProperties liquidProperties;

  IceCreamPouringController();

  // The machine has arrived: input on, tutorial 5, the liquid to pour.
  void SetLiquid(IceCreamLiquidProperties record);
  // One drop, made in a frame of madeInFrame seconds, landed in the cavity.
  void StartSpreadLiquid(float madeInFrame);
  void DropLanded(float madeInFrame) override { StartSpreadLiquid(madeInFrame); }

 protected:
  bool HasLiquid() const override { return hasLiquid_; }
  const LiquidMaterial* DropLook() const override { return &liquidProperties.liquidOnGroundMaterial; }
  void CompletePouringStage() override;
  // Its own finish, unlike the family's: the pour sound is not released here, and the stage effect
  // plays only with an interface.
  engine::Routine Finish() override;

 private:
  bool hasLiquid_ = false;
};

// A drop of the cone's liquid. Its pourer is the LiquidDrop's bottle, set when it is spawned.
class IceCreamLiquidDrop : public LiquidDrop {
 public:
  IceCreamPouringController* pouringController() const {
    return dynamic_cast<IceCreamPouringController*>(bottle.get());
  }
};

}  // namespace game
