// The finished cone of the ice-cream level: its three cream bodies (plain, poop and fire), its fill
// pose (tip down) and dip pose (open end down), the two dip coats whose "_Height" only ever grows
// as the cone goes deeper, their drips, and the revenge effects. The customer's serving reads its
// mold kind and design.
#pragma once
#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/catalogues/IceCreamConeManager.h"
#include "game/catalogues/IceCreamDipManager.h"
#include "game/core/ConeMoldType.h"
#include "game/core/ItemTypes.h"

namespace game {

class IceCreamCone : public engine::Component {
 public:
  // Editor data.
  ConeMoldType moldType = ConeMoldType::None;
  IceCreamConeType coneType = IceCreamConeType::None;
  // Each holds one hidden dollop per cream position, in the order they are laid.
  engine::Ref<engine::GameObject> cream, poopCream, fireCream;
  engine::Ref<engine::GameObject> stinkEffects, fireEffects;
  engine::Vec3 fillPosition{0}, fillRotation{0};      // world pose for filling and toppings
  engine::Vec3 dipPosition{0}, dipRotation{0};        // world pose for dipping the open end
  engine::Ref<engine::GameObject> dipTop, dipBottom;  // the coats; their material has "_Height"
  engine::Ref<engine::ParticleSystem> dripEffectTop, dripEffectBottom;
  float topDipLowerHeight = 0, bottomDipLowerHeight = 0;  // lowest world y of the cone
  float topDipStartHeight = 0, bottomDipStartHeight = 0;  // world y where the coat begins
  engine::Vec2 topDipValues{0}, bottomDipValues{0};       // "_Height" at the start (x) and lowest (y)
  engine::Vec3 flipRotation{0};                           // read by no code

  // Run-time.
  float currentTopDipValue = 0, currentBottomDipValue = 0;
  bool isRotated = false;
  // The coat material last worked on.
  static inline std::weak_ptr<engine::Material> mat;

  void ApplyDip(engine::GameObject* obj, float value);
  float GetLowerHeight(bool isTop) const { return isTop ? topDipLowerHeight : bottomDipLowerHeight; }
  float GetStartHeight(bool isTop) const { return isTop ? topDipStartHeight : bottomDipStartHeight; }
  // The coat of that end follows the cone's depth, never receding.
  void SetDip(bool isTop);
  // Whether value would deepen that coat.
  bool CheckValue(float value, bool isTop) const;
  void PlayDipEffects(bool isTop);
  void StopDipEffects();
  void SetDipColour(const IceCreamDipProperties& record);
  void SetDipTexture(const IceCreamConeProperties& record);
  void EnableStinkEffects();
  void EnableFireEffects();
  // A half turn about y in 0.2 s.
  void Rotate();

  void OnStart() override;
};

}  // namespace game
