/*
 * Holds the switch that hasImplementation reports to the other wrappers. Setup turns it on, relays
 * ad sound pauses to the game's music and starts the remote fetch; Shutdown ends the relay and
 * turns it off, after which Setup can run again.
 */
#include "game/core/SNPCore.h"

#include "engine/core/Log.h"
#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "engine/services/Services.h"
#include "game/core/SNPGameProgression.h"

namespace game {
namespace {
bool setUp = false;
int audioRelay = 0;  // subscription that forwards the ads' sound takeover
}  // namespace

void SNPCore::Setup() {
  // A second subscription would raise PauseGameMusicEvent twice per change and overwrite the id
  // needed to remove the first.
  if (setUp) {
    engine::Log::Warning("services SDK: Setup was already called");
    return;
  }
  setUp = true;
  audioRelay =
      engine::services::Ads::AudioPauseChanged().Subscribe([](bool pause) { PauseGameMusicEvent.Invoke(pause); });
  engine::services::Analytics::FetchRemoteConfig();
}

bool SNPCore::hasImplementation() { return setUp; }

// Reads as offline until Setup has run, whatever the real connection.
bool SNPCore::IsConnectedToTheInternet() { return setUp && engine::services::IsConnectedToTheInternet(); }

void SNPCore::Shutdown() {
  // audioRelay holds a live subscription only while setUp is true.
  if (setUp) engine::services::Ads::AudioPauseChanged().Unsubscribe(audioRelay);
  setUp = false;
  SNPGameProgression::FirebaseEvents::sdkLevel_ = 0;
}

}  // namespace game
