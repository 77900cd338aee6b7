// The mold a popsicle is built in, one per mold template: the body the pieces fall into, the stick,
// the area where pieces appear, one syrup layer's template and the syrup surface marker. It shows
// the syrup level, switches on the revenge effects, freezes the popsicle and turns and flips it.
// The customer's serving reads its type from the served popsicle.
#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ItemTypes.h"

namespace game {

class PopsicleMold : public engine::Component {
 public:
  PopsicleMoldType moldType = PopsicleMoldType::None;
  engine::Ref<engine::GameObject> moldObject;  // the body, hidden at freezing
  engine::Ref<engine::GameObject> mask;        // tagged "Popsicle"; its first collider takes the toppings
  engine::Ref<engine::GameObject> stick;       // hidden until freezing
  engine::Ref<engine::GameObject> stinkEffects, fireEffects;
  engine::Ref<engine::Collider> ingredientSpawnPoint;  // where ingredient pieces appear, above the mold
  float rotateTime = 0.5f;                             // seconds of the freeze turn and of a flip
  const engine::Prefab* liquidFillPrefab = nullptr;    // one layer of syrup, its root at the mold's origin
  // The syrup surface marker (it carries the surface trigger) and where it stands when full.
  engine::Ref<engine::Transform> pouringStart, pouringEnd;
  float syrupStartValue = 0, syrupEndValue = 1;  // the fill's "_Height" when empty and when full
  std::vector<engine::Ref<engine::ParticleSystem>> poisonEffects, fireLiquidEffects;

  // Run-time state.
  engine::Vec3 startPos{0};  // pouringStart's local position when the mold appeared
  bool isFlipped = true;     // which side the next topping turn goes to

  // The fill's height for t (clamped to 0..1); the surface marker rises with it.
  float GetFillValue(float t);
  void EnablePoisonEffects();
  void EnableFireLiquidEffects();
  void EnableStinkEffects();
  void EnableFireEffects();
  void StopPoisonEffects();
  void StopFireLiquidEffects();
  // The body and the surface markers go, the stick shows: a frozen popsicle.
  void Freeze();
  // Half a turn about z over rotateTime: out of the mold.
  engine::Routine RotateMold();
  // To pos in one second, turning for the toppings meanwhile.
  engine::Routine MoveToToppingPos(engine::Vec3 pos);
  // To face up (isFlipped) or over about x, then the mask takes toppings.
  engine::Routine RotateForTopping(float time);
  // A hop of 3 up and back while it turns over.
  engine::Routine Flip();
  // A point at a random x of the spawn area, at its centre's height and depth.
  engine::Vec3 GetRandomSpawnPosition() const;

  void OnStart() override;

 private:
  static void Play(const std::vector<engine::Ref<engine::ParticleSystem>>& systems);
  static void Stop(const std::vector<engine::Ref<engine::ParticleSystem>>& systems);
  static void Activate(const engine::Ref<engine::GameObject>& object);
};

}  // namespace game
