// The tools' fixture on the regular level's stage scenes ("PourDemo", "ToppingDemo"): a scene is
// loaded and played by the finger through scripted pointer input, reading state only to know
// when to press and lift.
#pragma once
#include <functional>
#include <string>

#include "engine/pool/PoolManager.h"
#include "engine/render/ParticleSystem.h"
#include "game/catalogues/CatalogueData.h"
#include "game/core/EffectController.h"
#include "game/core/ServicesSdk.h"
#include "tests/game/tools/ToolFixture.h"

namespace game::testing {

class StageSceneFixture : public ToolFixture {
 protected:
  // With the services up, so the interstitials a stage shows are recorded (they close at once).
  void SetUp() override {
    ToolFixture::SetUp();
    SNPCore::Setup();
  }
  // The scene after its first frame.
  void Open(const char* scene) {
    engine::SceneManager::LoadScene(scene);
    Frames(2);
  }
  // Steps until the predicate holds; fails the test otherwise.
  void Until(const std::function<bool()>& pred, const char* what, int maxFrames = 900) {
    ASSERT_TRUE(StepUntil(pred, maxFrames)) << "never: " << what;
  }
  // The record of the catalogue file with this name.
  template <class Record>
  static Record Named(const std::string& name) {
    for (Record& r : CatalogueData::Load<Record>())
      if (r.name == name) return r;
    ADD_FAILURE() << "no record named " << name;
    return {};
  }
  // The named effect of the scene's effect controller is playing.
  static bool EffectPlaying(const std::string& name) {
    EffectController* effects = EffectController::Instance();
    if (!effects) return false;
    for (const Effects& e : effects->effects)
      if (e.name == name && e.efx && e.efx->activeInHierarchy())
        if (auto* ps = e.efx->GetComponent<engine::ParticleSystem>(); ps && ps->isPlaying()) return true;
    return false;
  }
};

}  // namespace game::testing
