// Plays haptics through the vibration kit, at most one every 0.1 s unless forced, and none
// while they are off or while an ad has taken the sound over. Survives scene loads.
#pragma once
#include <string>

#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace game {

class HapticFeedbackController : public engine::Component, public Singleton<HapticFeedbackController> {
 public:
  static inline engine::Event<bool> OnHapticsEnabledChanged;

  // Stores the switch ("HapticsEnabled" 1 or 0) and announces it.
  static void ToggleHaptics(bool isOn);
  // type: selection 0, success 1, warning 2, failure 3, light 4, medium 5, heavy 6, none 7.
  static void TriggerHaptics(int type, bool force = false);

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
