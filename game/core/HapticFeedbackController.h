// Plays haptics through the vibration kit, at most one every 0.1 s unless forced, and none
// while they are off or while an ad has taken the sound over. Survives scene loads.
#pragma once
#include <string>

#include "engine/core/Core.h"
#include "engine/services/Vibration.h"
#include "game/core/Singleton.h"

namespace game {

using engine::services::HapticKind;

class HapticFeedbackController : public engine::Component, public Singleton<HapticFeedbackController> {
 public:
  static inline engine::Event<bool> OnHapticsEnabledChanged;

  // Stores the switch ("HapticsEnabled" 1 or 0) and announces it.
  static void ToggleHaptics(bool isOn);
  static void TriggerHaptics(HapticKind type, bool force = false);

  float _hapticTimer = 0;  // seconds before the next unforced haptic may play
  bool _currentlyActive = true;
  bool _hapticsPaused = false;
  float _hapticMinimumDelay = 0.1f;
  std::string _hapticsEnabledPrefsString = "HapticsEnabled";

  void OnCreated() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void OnPauseGameMusic(bool pauseMusic) { _hapticsPaused = pauseMusic; }
};

}  // namespace game
