/*
 * Takes the fragment out of physics, then moves its local position to zero frame by frame and
 * deactivates the object.
 */
#include "game/levels/regular/SmashedJellyPiece.h"

#include "engine/physics/Rigidbody.h"

namespace game {

void SmashedJellyPiece::MoveToPile(float time) {
  // Kinematic first, so gravity and collisions don't work against the slide.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  StartRoutine(Slide(time));
}

engine::Routine SmashedJellyPiece::Slide(float time) {
  if (engine::Transform* first = transform()->GetChild(0)) first->gameObject()->SetActive(false);
  const engine::Vec3 from = transform()->localPosition();
  // A time of zero or less skips the loop, so the piece snaps to the origin and hides at once.
  for (float elapsed = 0; elapsed < time;) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
    transform()->SetLocalPosition(engine::Lerp(from, engine::Vec3(0), time > 0 ? elapsed / time : 1));
  }
  transform()->SetLocalPosition(engine::Vec3(0));
  gameObject()->SetActive(false);
}

}  // namespace game
