// The game fixture of tests/game/core for the catalogue tests, with helpers for the upgrade and
// shop tests.
#pragma once
#include <string>

#include "../core/GameFixture.h"
#include "engine/services/Services.h"

namespace game::testing {

class UpgradeFixture : public GameFixture {
 protected:
  // Ads in the given mode, behind the services SDK as the game sets it up.
  void Services(engine::services::AdsMode ads, bool online = true) {
    engine::services::Configure({ads, online});
    SNPCore::Setup();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng->Step();
  }
};

}  // namespace game::testing
