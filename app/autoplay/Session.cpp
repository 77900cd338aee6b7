/*
 * Applies the application's environment settings, then builds a session in dependent steps: the
 * engine, the random seed, the language and data folder, the preference store and finally the
 * services. The session owns the engine and closes the store before letting it go.
 */
#include "app/autoplay/Session.h"

#include <cstdlib>
#include <ctime>

#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Prefs.h"
#include "engine/store/Random.h"
#include "game/core/InputManager.h"

namespace autoplay {

void ConfigureApplication() {
  // The engine names no game: the folders and the switches read from the environment come from here.
  // DESSERT_SOURCE_DIR lets builds outside the source tree still find the game's data folder.
  engine::DataPaths::Settings paths;
  paths.folderName = "dessert";
  const char* source = std::getenv("DESSERT_SOURCE_DIR");
  // An empty variable counts as unset and falls back to the folder built in at compile time.
  paths.sourceDir = source && *source ? source : DESSERT_SOURCE_DIR_DEFAULT;
  engine::DataPaths::Configure(paths);
  if (const char* logInput = std::getenv("DESSERT_LOG_INPUT"); logInput && std::string(logInput) == "1")
    game::InputManager::logEventsOfEveryInstance = true;
}

Session::Session(const SessionOptions& o) {
  engine::EngineConfig config;
  config.headless = o.headless;
  config.realClock = o.realClock;
  config.simulatedFrameTime = o.frameTime;
  config.drawInterface = !o.headless || o.drawn;
  engine_ = std::make_unique<engine::Engine>(config);
  engine_->GetSystem<engine::InputSystem>();
  // A given seed is used even when it is 0. Without one, headless runs repeat with 1 and windowed
  // runs vary with the time.
  seed_ = o.seed ? *o.seed : (o.headless ? 1u : static_cast<unsigned>(std::time(nullptr)));
  engine::Random::InitState(seed_);
  if (!o.lang.empty()) engine::Application::SetSystemLanguage(o.lang);
  if (!o.dataDir.empty()) engine::DataPaths::SetDataDir(o.dataDir);
  // The data folder must be set before this line, or the store would open in the usual place.
  storeFile_ = engine::DataPaths::persistentDataPath() / "prefs.db";
  engine::Prefs::Open(storeFile_);
  engine::services::Config services;
  // Text other than "none" or "instant" acts like an empty setting: instant when headless, cards
  // in the window.
  services.ads = o.ads == "none"      ? engine::services::AdsMode::None
                 : o.ads == "instant" ? engine::services::AdsMode::Instant
                 : o.headless         ? engine::services::AdsMode::Instant
                                      : engine::services::AdsMode::Window;
  services.online = !o.offline;
  engine::services::Configure(services);
}

Session::~Session() {
  engine::Prefs::Close();
  engine_.reset();
}

}  // namespace autoplay
