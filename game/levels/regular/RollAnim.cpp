/*
 * Binds the "ServeRoll" message to the controller's ServeRoll; with no controller set it logs an
 * error instead.
 */
#include "game/levels/regular/RollAnim.h"

#include "game/levels/regular/JellyRolling.h"

namespace game {

void RollAnim::OnCreated() {
  RegisterMessage("ServeRoll", [this] { ServeRoll(); });
}

void RollAnim::ServeRoll() {
  if (rollingController)
    rollingController->ServeRoll();
  else
    engine::Log::Error("RollAnim: no roll cut to hand the roll to");
}

}  // namespace game
