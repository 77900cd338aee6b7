// The game made ready to run as the executable starts it, up to its first frame: the engine
// (headless: null backends and a simulated clock), the seed of the game's random numbers, the
// language, the player's data folder, the preference store and the services. Tests and
// benchmarks that play the real game start it the same way, so their runs match `dessert`'s.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"

namespace autoplay {

struct SessionOptions {
  bool headless = true;
  // The window's real clock; false gives the fixed 1/60 s of a headless or screenshot run.
  bool realClock = false;
  // Of the simulated clock, in seconds.
  float frameTime = 1.0f / 60.0f;
  // Of the game's random numbers; unset: 1 headless, the time of day in the window.
  std::optional<unsigned> seed;
  std::string dataDir;  // empty: the usual folder
  std::string lang;     // empty: English
  std::string ads;      // "none", "instant", or empty: instant headless, cards in the window
  bool offline = false;
  // Headless, but its frames are drawn all the same (--shots).
  bool drawn = false;
};

// The folders and switches the application names for the engine, from its environment
// (DESSERT_SOURCE_DIR, DESSERT_LOG_INPUT). Once, before the first Session.
void ConfigureApplication();

class Session {
 public:
  explicit Session(const SessionOptions& options);
  // Closes the store, then the engine.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  engine::Engine& engine() { return *engine_; }
  unsigned seed() const { return seed_; }
  // The preference store's file.
  const std::filesystem::path& storeFile() const { return storeFile_; }

 private:
  std::unique_ptr<engine::Engine> engine_;
  unsigned seed_ = 1;
  std::filesystem::path storeFile_;
};

}  // namespace autoplay
