/*
 * Registers a handler for the "PlayHaptics" message, so that each such message sent to this
 * component triggers one MediumImpact haptic.
 */
#include "game/levels/regular/Peel.h"

#include "game/core/HapticFeedbackController.h"
#include "game/levels/regular/IngredientOpening.h"

namespace game {

void Peel::OnCreated() {
  RegisterMessage("PlayHaptics", [this] { PlayHaptics(); });
}

void Peel::PlayHaptics() { HapticFeedbackController::TriggerHaptics(HapticKind::MediumImpact); }

}  // namespace game
