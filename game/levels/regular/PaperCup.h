// The regular level's serving cup: receives the rolls, the scraped pieces and the toppings, shows
// stink and fire effects for harmful desserts, and is handed to the customer.
#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "game/catalogues/ToppingManager.h"

namespace game {

class PaperCup : public engine::Component {
 public:
  engine::Ref<engine::Transform> cubeDropPoint;                // with a collider: where scraped pieces land
  std::vector<engine::Ref<engine::Transform>> rollDropPoints;  // two per pair of rolls
  engine::Ref<engine::Collider> toppingSpawnPoint;
  engine::Ref<engine::Collider> boundry;  // the inside of the cup
  engine::Ref<engine::GameObject> rollCollider;
  engine::Ref<engine::GameObject> stinkEffects, fireEffects;

  // Hides every body under the cup that lies outside its inner box.
  void CheckCubes();
  void ActivateStinkEffects();
  void ActivateFireEffects();
  // Drops one portion of the topping into the cup.
  engine::Routine PourToppings(ToppingProperties record);

  // A uniform random point of the box of a collider.
  static engine::Vec3 RandomPointIn(const engine::Collider* box);
};

}  // namespace game
