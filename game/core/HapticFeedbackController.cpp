/*
 * Lets vibration requests through only while haptics are on and not paused, and spaces them out
 * with a timer. TriggerHaptics starts that timer and OnFrame runs it down.
 */
#include "game/core/HapticFeedbackController.h"

#include "engine/services/Vibration.h"
#include "engine/store/Prefs.h"
#include "game/core/SNPCore.h"

namespace game {

void HapticFeedbackController::OnCreated() {
  // An object that does not become the instance stops here, without subscribing or being kept
  // across scene loads.
  if (!AssignInstance(this)) return;
  _currentlyActive = engine::Prefs::GetInt(_hapticsEnabledPrefsString, 1) != 0;
  SNPCore::PauseGameMusicEvent.Subscribe(this, &HapticFeedbackController::OnPauseGameMusic);
  ToggleHaptics(true);
  engine::DontDestroyOnLoad(gameObject());
}

void HapticFeedbackController::OnDestroyed() {
  SNPCore::PauseGameMusicEvent.Unsubscribe(this, &HapticFeedbackController::OnPauseGameMusic);
}

// Unscaled: the settings menu stops time, and its buttons still give haptics.
void HapticFeedbackController::OnFrame() {
  if (_hapticTimer > 0) _hapticTimer -= engine::Time::unscaledDeltaTime();
}

void HapticFeedbackController::ToggleHaptics(bool isOn) {
  HapticFeedbackController* self = Instance();
  if (self) {
    self->_currentlyActive = isOn;
    engine::Prefs::SetInt(self->_hapticsEnabledPrefsString, isOn ? 1 : 0);
  } else {
    // With no instance the choice is just stored; listeners are told either way.
    engine::Prefs::SetInt("HapticsEnabled", isOn ? 1 : 0);
  }
  OnHapticsEnabledChanged.Invoke(isOn);
}

void HapticFeedbackController::TriggerHaptics(HapticKind type, bool force) {
  HapticFeedbackController* self = Instance();
  if (!self || self->_hapticsPaused || !self->_currentlyActive) return;
  // A request that comes too early is dropped, not queued. force skips this test alone, and a
  // forced vibration restarts the delay too.
  if (!force && self->_hapticTimer > 0) return;
  engine::services::Vibration::Play(type);
  self->_hapticTimer = self->_hapticMinimumDelay;
}

}  // namespace game
