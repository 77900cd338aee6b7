// A shaped cutter of the regular level: on a swipe down it presses into the spread, the spread
// goes, the cut pieces jump up out of it and fall back, and after an interstitial the pieces are
// handed to the level flow for scraping. The cut runs once per cutter.
#pragma once
#include "engine/core/Core.h"

namespace game {

class ShapeCutter : public engine::Component {
 public:
  // The cutter model with its animator; its first and second children are the hands' grips.
  engine::Ref<engine::GameObject> JellyCutter;
  // Parent of the cut pieces, each with a rigid body; hidden until the cut.
  engine::Ref<engine::GameObject> JellyPiecesParent;
  float gravityMultiplier = 6;          // while the pieces jump
  float minForce = 75, maxForce = 125;  // each piece's upward impulse, both included
  bool isCut = false;

  // Armed one second after the start; swipes before that are never seen.
  bool armed() const { return armed_; }

  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Routine StartCut();
  engine::Routine Cut();
  bool armed_ = false;
};

}  // namespace game
