/*
 * Filters contacts by the "Ground" tag and latches hitGround, so bounces and later ground contacts
 * give no further haptics.
 */
#include "game/levels/regular/PieceFall.h"

#include "game/core/HapticFeedbackController.h"
#include "game/levels/regular/IngredientOpening.h"

namespace game {

void PieceFall::OnContactBegin(const engine::Collision& collision) {
  if (hitGround || !collision.CompareTag("Ground")) return;
  hitGround = true;
  HapticFeedbackController::TriggerHaptics(HapticKind::LightImpact);
}

}  // namespace game
