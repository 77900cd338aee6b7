// A pourer of the family that stands still over a mold: it pours while the finger is down once a
// liquid is chosen, lets drops fall straight down from its spout, and fills by the drops that land
// on the liquid's surface (tagged "Popsicle Liquid") instead of by pouring time. The popsicle's
// syrup machine and the cone's pouring machine are its members; each gives what a landed drop does.
#pragma once
#include "game/catalogues/LiquidMaterial.h"
#include "game/levels/regular/Pourer.h"

namespace game {

class FixedSpoutPourer : public Pourer {
 public:
  // The fill at which the mold counts as full.
  static constexpr float kFull = 0.99f;

  float progress = 0;  // 0..1, raised by the landed drops

  // How a fixed spout pours: no drag, no tilt, drops straight down onto the popsicle liquid.
  static PourerPolicy SpoutPolicy();

  FixedSpoutPourer();

  void OnStart() override;

 protected:
  // A liquid is chosen.
  virtual bool HasLiquid() const = 0;
  // What the drops look like: the chosen liquid's colour and texture.
  virtual const LiquidMaterial* DropLook() const = 0;
  // The level's end of the pouring stage, after the stage dot.
  virtual void CompletePouringStage() = 0;

  // One landed drop's share of the fill of fillTime seconds: the time of the frame that made it,
  // scaled so that a drop made at 60 fps counts the physics step it always counted. Drops leave
  // one a frame, so the fill takes the same time at any frame rate.
  void AddLandedDrop(float fillTime, float madeInFrame);
  static float DropCredit(float madeInFrame);
  // The bar shows the fill; a full mold (OnFull first) ends the pour, once.
  void CheckProgress();
  virtual void OnFull() {}

  bool CanPour() const override { return HasLiquid(); }
  void OnPourStarting() override;
  void DressDrop(engine::GameObject* drop) override;
  engine::Routine Finish() override;
};

}  // namespace game
