// Decides whether the settings menu offers the privacy-settings screen. Survives scene loads.
#pragma once
#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace game {

class PrivacySettingsManager : public engine::Component, public Singleton<PrivacySettingsManager> {
 public:
  // Only players who gave a consent answer (non-personalised or personalised) get the screen.
  static bool ShouldShowPrivacySettings();

  void OnCreated() override {
    engine::DontDestroyOnLoad(gameObject());
    AssignInstance(this);
  }
};

}  // namespace game
