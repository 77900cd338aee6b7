// The boot scene: the application object and every manager that survives scene loads, in the
// order they must be created (a manager that reads another when created comes after it).
#include "engine/core/Core.h"
#include "game/core/ABTestManager.h"

using namespace engine;

namespace {

GameObject* Add(const char* path) { return Instantiate(Prefabs::Load(path)); }

void BuildBoot(Scene&) {
  Add("Managers/MainManager");
  Add("Managers/PlayerData");
  Add("Managers/RemoteManager");
  Add("Managers/DailyUnlockManager");
  Add("Managers/TimeManager");
  Add("Managers/CustomerData");
  Add("Managers/GameManager");
  Add("Managers/AnalyticsManager");
  Add("Managers/LocalizationManager");
  Add("Managers/NotificationManager");
  Add("Managers/PrivacySettingsManager");
  Add("Managers/HapticFeedbackController");
  Add("Managers/SoundManager");
  Add("Managers/AudioManager");
  Add("Managers/InputManagers");
  Add("Managers/MV_RemoteConfigHelper");
  Add("Managers/UnlockManager");
  Add("Managers/VIPUnlockManager");
  Add("Managers/RevengeUnlockManager");
  // Before both revenge sets, so that the set it switches off never registers.
  GameObject* abTest = Add("Managers/ABTestManager");
  GameObject* normal = Add("Managers/RevengeLevelManager");
  GameObject* narrative = Add("Managers/RevengeLevelManagerNarrative");
  if (auto* ab = abTest ? abTest->GetComponent<game::ABTestManager>() : nullptr) {
    ab->RevengeLevelManager = normal;
    ab->RevengeLevelManagerNarrative = narrative;
  }
  Add("Managers/LevelManager");
}

const bool registered = [] {
  SceneManager::Register("Boot", BuildBoot);
  return true;
}();

}  // namespace
