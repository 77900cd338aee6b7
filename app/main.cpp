// The game's executable: a window where there is a display, or the headless runner; either may be
// played by the built-in player (--autoplay N).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Shots.h"
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/PlaySave.h"
#include "app/autoplay/Session.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/gl/WindowApp.h"
#include "engine/store/Prefs.h"
#include "game/ui/UIController.h"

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

// The flags a replay of an autoplay run must repeat, because they change the game.
std::vector<std::string> ReplayFlags(const app::Options& o) {
  std::vector<std::string> flags;
  if (!o.ads.empty()) flags.push_back("--ads=" + o.ads);
  if (o.offline) flags.push_back("--offline");
  if (o.fps) flags.push_back("--fps " + std::to_string(*o.fps));
  if (!o.lang.empty()) flags.push_back("--lang " + o.lang);
  if (o.dev) flags.push_back("--dev");
  return flags;
}

// The built-in player plays o.autoplay levels of the loaded game; the frames (headless) or the
// window's life bound it. save: where DESSERT_PLAY_SAVE keeps the run, if anywhere.
int RunAutoplay(autoplay::Session& session, const app::Options& o, const engine::WindowOptions& window,
                const std::filesystem::path& save) {
  autoplay::RunOptions run;
  run.levels = o.autoplay;
  run.seed = session.seed();
  run.quitWhenFinished = !o.headless;
  run.recordPointer = !save.empty();
  run.careless = o.careless;
  autoplay::Autoplay player(run);
  player.Begin();
  if (o.headless) {
    const long frames = o.frames >= 0 ? o.frames : app::kMaxFrames;
    for (long i = 0; i < frames && !player.finished(); ++i) session.engine().Step();
  } else if (engine::RunWindow(session.engine(), window) != 0) {
    player.Stop("the window could not run");
  }
  if (!player.finished())
    player.Stop(o.headless ? "--frames " + std::to_string(o.frames) + " ran out" : "the window was closed");
  std::printf("%s\n", player.Summary().c_str());
  std::string error;
  if (!save.empty()) {
    if (autoplay::PlaySave::SaveScript(player.recorder(), save, session.seed(), player.frames(), ReplayFlags(o), error))
      std::printf("saved the start store and the pointer script in %s\n", save.c_str());
    else
      std::fprintf(stderr, "dessert: DESSERT_PLAY_SAVE: %s\n", error.c_str());
  }
  return player.exitCode();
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
  if (!o.headless && !display && o.screenshot.empty() && o.shots.empty()) {
    std::fprintf(stderr, "dessert: no display; running headless\n");
    o.headless = true;
  }

  if (o.fps && !o.headless && o.screenshot.empty() && o.shots.empty()) {
    std::fprintf(stderr, "dessert: --fps sets the simulated clock: it needs --headless or --screenshot\n%s",
                 app::Usage());
    return 2;
  }

  game::UIController::showDevelopmentAids = o.dev;

  autoplay::ConfigureApplication();
  autoplay::SessionOptions start;
  // --shots draws what a headless run plays: the game behaves as headless (no window cards of the
  // services, which a headless run never met) while the window draws.
  start.headless = o.headless || !o.shots.empty();
  start.drawn = !o.shots.empty();
  start.realClock = !o.headless && o.screenshot.empty() && o.shots.empty();
  if (o.fps) start.frameTime = 1.0f / static_cast<float>(*o.fps);
  start.seed = o.seed;
  start.dataDir = o.dataDir;
  start.lang = o.lang;
  start.ads = o.ads;
  start.offline = o.offline;
  autoplay::Session session(start);
  if (!o.script.empty() && !engine::Input::LoadScriptFile(o.script)) return 2;

  // The store as the first frame will find it, before the first scene is built.
  std::filesystem::path save = o.autoplay > 0 ? autoplay::PlaySave::FolderFromEnvironment() : "";
  if (!save.empty() && !autoplay::PlaySave::SaveStore(session.storeFile(), save, error)) {
    std::fprintf(stderr, "dessert: DESSERT_PLAY_SAVE: %s\n", error.c_str());
    return 2;
  }

  // The built-in player plays from the game's start.
  std::string scene = o.autoplay > 0 ? "Boot" : StartScene(o);
  if (!engine::SceneManager::IsRegistered(scene)) {
    std::fprintf(stderr, "dessert: no scene named '%s'\n", scene.c_str());
    return 2;
  }
  engine::SceneManager::LoadScene(scene);

  engine::WindowOptions w;
  w.title = "Dessert Counter";
  // A screenshot is of a set frame; without --frames, the first second's last.
  w.frames = o.frames >= 0 || o.screenshot.empty() ? o.frames : 60;
  w.screenshotPath = o.screenshot;
  // A screenshot run stays silent so it is quiet and repeatable.
  if (!o.headless && o.screenshot.empty() && o.shots.empty() && !engine::UseSdlAudio())
    engine::Log::Warning("no audio device; the game plays silently");

  if (o.autoplay > 0) return RunAutoplay(session, o, w, save);
  if (!o.shots.empty()) return app::RunShots(w, o.shots, session.engine().config().simulatedFrameTime);
  return o.headless ? RunHeadless(session.engine(), o) : engine::RunWindow(session.engine(), w);
}
