// The popsicle level's syrup machine: a fixed spout over the mold that drips syrup while the finger
// is down. Each drop that reaches the syrup's surface raises the fill; a new syrup starts a new
// layer in its colour, drawn one step earlier than the last; a full mold ends the syrup stage.
#pragma once
#include "game/catalogues/PopsicleLiquidManager.h"
#include "game/levels/kinds/FixedSpoutPourer.h"
#include "game/levels/kinds/PopsicleMold.h"

namespace game {

class PopsicleSyrupController : public FixedSpoutPourer {
 public:
  static constexpr int kFirstRenderQueue = 3998;

  float moveTime = 1;        // not read
  float liquidFillTime = 5;  // drop credits that fill the mold (5: about 4.2 s of pouring)
  PopsicleLiquidProperties liquidProperties;
  int currentRenderQueue = kFirstRenderQueue;     // of the next syrup layer
  bool started = false;                           // a syrup was chosen
  bool goalChosen = false;                        // the revenge goal animation played
  engine::Ref<engine::GameObject> currentLiquid;  // the layer being filled
  engine::Ref<PopsicleMold> mold;

  // The syrup stage begins over this mold: its surface marker shows.
  void Init(PopsicleMold* popsicleMold);
  // A syrup pick; the same syrup again changes nothing.
  void SetLiquid(PopsicleLiquidProperties properties);
  // A drop made in a frame of madeInFrame seconds reached the surface.
  void StartFillLiquid(float madeInFrame);
  void DropLanded(float madeInFrame) override { StartFillLiquid(madeInFrame); }

  // A new layer of the current syrup inside the mold.
  void SpawnLiquid();
  void SetLiquidColour(engine::GameObject* liquid, bool setRenderQueue);
  void SetLiquidFillScale(float t);

 protected:
  bool HasLiquid() const override { return started; }
  const LiquidMaterial* DropLook() const override {
    return started ? &liquidProperties.popsicleLiquidMaterial : nullptr;
  }
  void OnFull() override { SetLiquidFillScale(1); }
  void CompletePouringStage() override;

 private:
  void CountRevengeDrop();
};

}  // namespace game
