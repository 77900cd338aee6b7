// A topping piece, spawned by the shaker of every level kind: it sticks to the dessert it lands
// on, goes back to the pool when it reaches the ground first, and settles a moment after landing
// anywhere else. Pieces come from the pool, so each spawn starts it falling afresh.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collision.h"
#include "engine/pool/IPoolable.h"
#include "engine/render/Renderer.h"
#include "game/core/ItemTypes.h"

namespace game {

class Topping : public engine::Component, public engine::IPoolable {
 public:
  float delay = 1;                     // seconds from a first landing elsewhere to settling
  Axis normalAxischange = Axis::None;  // on a cone, the Euler axis set to rotationValue
  float rotationValue = 0;             // degrees
  bool hasCollided = false;

  // The piece's colour, or with none the template's own. Every part drawn with the template's
  // main material takes it; details in materials of their own keep theirs.
  void SetColour(std::optional<engine::Color> colour);

  void OnCreated() override;
  void OnContactBegin(const engine::Collision& c) override;
  void OnSpawned() override;

 private:
  void StickTo(engine::Transform* dessert, const engine::Collision& c);
  // On a cone it lies along its own forward with the contact normal as up.
  void FaceAlongSurface(const engine::Collision& c);
  void Settle();
  engine::Routine SettleLater();
  engine::Color templateColour_{1, 1, 1, 1};
  std::vector<engine::Ref<engine::Renderer>> coloured_;
};

}  // namespace game
