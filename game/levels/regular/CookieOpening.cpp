#include "game/levels/regular/CookieOpening.h"

#include "engine/physics/Rigidbody.h"

namespace game {

engine::Routine CookieOpening::StartStage() {
  DisablePhysics();
  co_await AwaitIntroThenGoLive();
}

void CookieOpening::DisablePhysics() { SetKinematic(cookies.get(), true); }

void CookieOpening::EnablePhysics() {
  if (!cookies) return;
  for (engine::Rigidbody* body : cookies->gameObject()->GetComponentsInChildren<engine::Rigidbody>(true)) {
    body->SetKinematic(false);
    AddPiece(body->gameObject());
  }
  // Out of the pack, so the cookies stay when the pack is hidden.
  cookies->SetParent(OpeningParent(), true);
}

}  // namespace game
