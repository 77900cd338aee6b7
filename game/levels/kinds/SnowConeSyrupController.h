// The snow-cone level's syrup bottle: the pourer family's bottle, dragged over the cup and held to
// pour, that paints the snow under its cursor with the syrup instead of growing a puddle. It pours
// for as long as the player likes; Done, shown after the first pour, ends the stage.
#pragma once
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshPaint.h"
#include "game/catalogues/SnowConeSyrupManager.h"
#include "game/levels/regular/Pourer.h"

namespace game {

class SnowConeSyrupController : public Pourer {
 public:
  static constexpr float kRayHeight = 25;  // the paint ray starts this high above the cursor
  static constexpr float kExitDistance = 25;
  static constexpr float kExitTime = 0.5f;

  engine::Ref<engine::Collider> boundry;  // its work area
  engine::Ref<engine::PaintSphere> paintSphere;
  SnowConeSyrupProperties syrupProperties;
  bool pourStarted = false;  // the first pour came
  engine::RaycastHit hit;    // the last paint ray's hit
  engine::Vec3 rayPos{0};    // where the last paint ray started

  // The bottle comes in (the first call only).
  void StartStage();
  // Dresses bottle, stream and paint with the syrup.
  void SetSyrup(SnowConeSyrupProperties record);
  // One dab of syrup on the snow below the cursor; false when the ray meets no snow.
  bool PaintSnowCone();

 protected:
  void OnFlowStarted() override;
  // Dabs at sixty a second along the cursor's way since the last one: one a frame at 60 fps, and
  // no gaps in a quick stroke at a low frame rate nor a thicker coat at a high one.
  void WhilePouring() override;
  engine::Routine Finish() override;

 private:
  bool PaintAt(const engine::Vec3& at);
  int snowMask_ = 0;
  float dabsDue_ = 0;
  engine::Vec3 lastDab_{0};
  long lastDabFrame_ = -2;
};

}  // namespace game
