// The game's executable: a window where there is a display, or the headless runner.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/gl/WindowApp.h"
#include "engine/services/Services.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Prefs.h"
#include "engine/store/Random.h"
#include "game/core/InputManager.h"

namespace {

constexpr int kDefaultHeadlessFrames = 600;

std::string StartScene(const app::Options& o) {
  if (!o.scene.empty()) return o.scene;
  return engine::SceneManager::IsRegistered("Boot") ? "Boot" : "Empty";
}

void PrintStatus(const char* prefix) {
  std::string status = engine::Application::StatusLine();
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  // The game's status names the scene itself; without one, name it here.
  if (status.empty()) status = std::string("scene ") + (s ? s->name() : "-");
  std::printf("%s t=%.1fs frame=%ld %s\n", prefix, engine::Time::unscaledTime(), engine::Time::frameCount(),
              status.c_str());
  std::fflush(stdout);
}

int RunHeadless(engine::Engine& eng, const app::Options& o) {
  int frames = o.frames >= 0 ? o.frames : kDefaultHeadlessFrames;
  long nextReport = 60;
  for (int i = 0; i < frames && !engine::Application::quitRequested(); ++i) {
    eng.Step();
    if (engine::Time::frameCount() >= nextReport) {
      PrintStatus("tick");
      nextReport += 60;  // one line per simulated second
    }
  }
  PrintStatus("summary");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!parsed) {
    std::fprintf(stderr, "dessert: %s\n%s", error.c_str(), app::Usage());
    return 2;
  }
  app::Options o = *parsed;
  if (o.help) {
    std::printf("%s", app::Usage());
    return 0;
  }

  // Headless is the default where there is no display to open a window on.
  bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
  if (!o.headless && !display && o.screenshot.empty()) {
    std::fprintf(stderr, "dessert: no display; running headless\n");
    o.headless = true;
  }

  // The engine names no game: the folders and the switches read from the environment come from here.
  // DESSERT_SOURCE_DIR lets builds outside the source tree still find the game's data folder.
  engine::DataPaths::Settings paths;
  paths.folderName = "dessert";
  const char* source = std::getenv("DESSERT_SOURCE_DIR");
  paths.sourceDir = source && *source ? source : DESSERT_SOURCE_DIR_DEFAULT;
  engine::DataPaths::Configure(paths);
  if (const char* logInput = std::getenv("DESSERT_LOG_INPUT"); logInput && std::string(logInput) == "1")
    game::InputManager::logEventsOfEveryInstance = true;

  engine::EngineConfig config;
  config.headless = o.headless;
  config.realClock = !o.headless && o.screenshot.empty();
  engine::Engine eng(config);
  eng.GetSystem<engine::InputSystem>();
  engine::Random::InitState(o.seed ? *o.seed : (o.headless ? 1u : static_cast<unsigned>(std::time(nullptr))));
  if (!o.lang.empty()) engine::Application::SetSystemLanguage(o.lang);
  if (!o.dataDir.empty()) engine::DataPaths::SetDataDir(o.dataDir);
  engine::Prefs::Open(engine::DataPaths::persistentDataPath() / "prefs.db");
  engine::services::Config services;
  services.ads = o.ads == "none"      ? engine::services::AdsMode::None
                 : o.ads == "instant" ? engine::services::AdsMode::Instant
                 : o.headless         ? engine::services::AdsMode::Instant
                                      : engine::services::AdsMode::Window;
  services.online = !o.offline;
  engine::services::Configure(services);
  if (!o.script.empty() && !engine::Input::LoadScriptFile(o.script)) return 2;

  std::string scene = StartScene(o);
  if (!engine::SceneManager::IsRegistered(scene)) {
    std::fprintf(stderr, "dessert: no scene named '%s'\n", scene.c_str());
    return 2;
  }
  engine::SceneManager::LoadScene(scene);

  int code = 0;
  if (!o.headless) {
    // A screenshot run stays silent so it is quiet and repeatable.
    if (o.screenshot.empty() && !engine::UseSdlAudio())
      engine::Log::Warning("no audio device; the game plays silently");
    engine::WindowOptions w;
    w.title = "Dessert Counter";
    // A screenshot is of a set frame; without --frames, the first second's last.
    w.frames = o.frames >= 0 || o.screenshot.empty() ? o.frames : 60;
    w.screenshotPath = o.screenshot;
    code = engine::RunWindow(eng, w);
  } else {
    code = RunHeadless(eng, o);
  }
  engine::Prefs::Close();
  return code;
}
