// The roll cut: upward swipes roll the spread sheet up, a pair of rolls at a time, while the two
// spatulas follow; each finished pair flies into the cup, and after the last pair the level goes
// on to the toppings or to serving.
#pragma once
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/render/Texture.h"
#include "game/catalogues/LiquidMaterial.h"
#include "game/levels/regular/PaperCup.h"
#include "game/tools/ToolSound.h"

namespace game {

class JellyRolling : public engine::Component {
 public:
  float inputDamping = 0.05f;             // swipe pixels to animation speed
  float rollToCupTime = 0.5f;             // seconds a roll flies to the cup
  engine::AnimationCurve rollToCupCurve;  // height added along the flight
  // Their children, one per roll, are the spatulas' start and end points.
  engine::Ref<engine::Transform> spatulaStartPositions, spatulaEndPositions;

  std::vector<engine::Ref<engine::Animator>> rolls;  // of its children, in order; in pairs
  std::vector<engine::Ref<PaperCup>> cups;
  int rollIndex = 0;  // first roll of the current pair
  int cupIndex = 0;   // pairs served
  int cupOffset = 0;  // next drop point
  float progress = 0;
  float progressFraction = 1.0f / 3;
  bool canRoll = false;
  ToolSound rollingSound;

  void SetMaterial(const std::vector<LiquidMaterial>& materials, std::shared_ptr<engine::Texture2D> texture);
  // The end of the roll animation: serves the current pair.
  void ServeRoll();
  // The rolls in use: an odd last one is left out.
  int UsableRolls() const { return static_cast<int>(rolls.size()) & ~1; }

  void OnCreated() override;
  void OnPhysicsStep() override;

 private:
  engine::Routine PairRoutine();
  engine::Routine RollFlight(engine::Ref<engine::Transform> roll, engine::Ref<engine::Transform> target);
  engine::Routine Completion();
  void Roll();
  engine::Transform* Point(const engine::Ref<engine::Transform>& points, int index) const;
};

}  // namespace game
