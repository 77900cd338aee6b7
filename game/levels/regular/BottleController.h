// The regular level's liquid bottle: dragged over the opened ingredient and held to pour. While it
// pours the puddle grows, the pieces under it soak up the liquid and the progress bar fills by
// itself; CompleteTime seconds of pouring, however split, end the stage.
#pragma once
#include "engine/tween/Tweens.h"
#include "game/catalogues/LiquidManager.h"
#include "game/levels/regular/Pourer.h"

namespace game {

class BottleController : public Pourer {
 public:
  // Editor data (the family's in Pourer).
  engine::Ref<engine::Transform> HandPosition;  // where the player's hand holds it
  engine::Vec3 EndLocation{0};                  // where it goes when the stage ends
  float endMoveTime = 1;
  float CompleteTime = 3;  // seconds of pouring that complete the stage
  float liquidSpeedWhilePouring = 0.3f;
  engine::Vec3 liquidSpreadScale{1};  // the puddle's full local scale
  engine::Vec3 startTiltRotation{0};  // the first level's hint tilt
  float startTiltTime = 1;
  float startTiltDelay = 1;

  // Run-time state.
  float Ctimer = 0;  // seconds poured
  float spreadTime = 0;
  engine::Vec3 spreadStartScale{1};
  LiquidProperties liquidProperties;
  engine::Ref<engine::GameObject> liquidOnGround;  // the level's puddle
  engine::TweenRef tiltTween;
  engine::SequenceRef tiltSequence;
  bool spreadStarted = false;
  bool canMove = false;  // the first pour is done

  // Hand 1 takes the bottle.
  engine::Routine MoveHandToBottle();
  // The bottle comes in (the first call only).
  void StartStage();
  // Dresses bottle, puddle and stream with the liquid.
  void SetLiquid(LiquidProperties record);
  // The puddle shows on the first call and grows while the bottle pours.
  void StartSpreadLiquid();
  void DropLanded(float) override { StartSpreadLiquid(); }

  void OnStart() override;

 protected:
  void OnArrived() override;
  void OnPourStarting() override;
  void OnFlowStarted() override;
  void WhilePouring() override;
  void OnFlowStopped() override;
  engine::Routine Finish() override;

 private:
  engine::GameObject* Puddle();
  engine::Routine SpreadPuddle();
  // One soak step for the piece under the cursor, if any.
  void SoakPieceBelow();
  void StartRevengeEffects();
  engine::RoutineHandle spreading_;
  int ingredientMask_ = 0;
};

}  // namespace game
