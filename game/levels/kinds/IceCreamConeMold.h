// The press mold of the ice-cream cone level: it takes the poured liquid (a Regular mold spreads
// it as a growing disc, a Filled mold fills its cavity upward), shows the splash and the revenge
// effects while it pours, and closes its lid to press the cone.
#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "game/catalogues/IceCreamLiquidManager.h"
#include "game/core/ConeMoldType.h"
#include "game/core/ItemTypes.h"

namespace game {

class IceCreamConeMold : public engine::Component {
 public:
  // Editor data.
  ConeMoldType moldType = ConeMoldType::None;
  engine::Ref<engine::GameObject> moldTop;  // the lid
  engine::Ref<engine::GameObject> liquid;   // hidden until the first drop lands
  engine::Ref<engine::Transform> coneSpawnPosition;
  engine::Ref<engine::ParticleSystem> splashEffects;  // optional; its child 0 is a second splash
  engine::Ref<engine::ParticleSystem> steamEffects;
  std::vector<engine::Ref<engine::ParticleSystem>> poisonEffects, fireEffects;
  engine::Vec3 topRotateAngle{0};  // the lid's local Euler angles when closed
  engine::Vec3 liquidSpreadScale{1};
  engine::Ref<engine::Transform> liquidFillPos;  // its local position is the full liquid's

  // Recorded when the mold starts.
  engine::Vec3 topStartAngle{0};
  engine::Vec3 liquidStartScale{1};
  engine::Vec3 liquidStartPos{0};

  // The liquid at fill t (clamped to 0..1); the effects of a revenge liquid start with it.
  void PourLiquid(float t, RevengeType revengeType);
  void StopEffects();
  void SetLiquidMaterial(const IceCreamLiquidProperties& record);

  void OnStart() override;

 private:
  bool recorded_ = false;
};

}  // namespace game
