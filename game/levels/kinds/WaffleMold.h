// The waffle iron: its lid, the dough shown in it while it presses, and its steam.
#pragma once
#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "game/catalogues/LiquidMaterial.h"

namespace game {

class WaffleMold : public engine::Component {
 public:
  engine::Ref<engine::GameObject> moldTop;
  engine::Ref<engine::GameObject> dough;  // a skinned mesh among its children
  engine::Ref<engine::Transform> waffleSpawnPosition;
  engine::Ref<engine::ParticleSystem> steamEffects;
  engine::Vec3 topRotateAngle{0};  // the lid's local Euler angles when closed
  engine::Vec3 topStartAngle{0};   // recorded when the mold starts

  void SetDoughMaterial(const LiquidMaterial& material);

  void OnStart() override;

 private:
  bool recorded_ = false;
};

}  // namespace game
