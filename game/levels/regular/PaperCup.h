// The regular level's serving cup: receives the rolls, the scraped pieces and the toppings, shows
// stink and fire effects for harmful desserts, and is handed to the customer.
#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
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

  // Whether a box lies wholly in the cup: within its inner box across, and not below its floor.
  bool Holds(const engine::Bounds& piece) const;
  // The top of what already lies in the cup under the box's footprint, leaving out `except`; the
  // inner box's floor when nothing does.
  float HeapTopUnder(const engine::Bounds& footprint, const engine::Rigidbody* except = nullptr) const;
  // Where a piece whose box is `piece` while its place is `at` lands, moved without turning:
  // `random` (a point of the drop box) pulled in so the whole piece is over the inside, and
  // lifted clear of the heap under it.
  engine::Vec3 DropPointFor(const engine::Bounds& piece, const engine::Vec3& at, engine::Vec3 random,
                            const engine::Rigidbody* self = nullptr) const;
  // Where such a piece, of the solid box `shape` turned by `turn`, lies on top of the heap with all
  // of it over the inside: the lowest of a few places round the middle.
  engine::Vec3 TopOfTheHeap(const engine::Bounds& piece, const engine::Vec3& at, engine::BoxCollider* shape,
                            const engine::Quat& turn, const engine::Rigidbody* self = nullptr) const;

  // A uniform random point of the box of a collider.
  static engine::Vec3 RandomPointIn(const engine::Collider* box);
  // The box a body collides with: its solid colliders; its place when it has none.
  static engine::Bounds BodyBounds(const engine::Rigidbody* body);
};

}  // namespace game
