// Makes its object's scale breathe in x and z with a triangle wave, to squeeze a soft body.
#pragma once
#include "engine/core/Core.h"

namespace game {

class SoftBodyTest : public engine::Component {
 public:
  float UpdateScaleTime = 5;  // how fast the scale follows its target, per second
  float maxScaleX = 5;
  float maxScaleZ = 3;
  float LengthX = 1;  // height and half period of the z wave
  float LengthZ = 1;  // height and half period of the x wave

  // Rises from 0 to length and falls back, period 2 x length; 0 for a length of 0 or less.
  static float Wave(double time, float length);
  engine::Vec3 TargetScale(double time) const;

  void OnFrame() override;
};

}  // namespace game
