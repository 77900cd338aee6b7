// Command-line options of the game's executable.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  int frames = -1;  // -1: headless default, or until the window closes
  std::optional<unsigned> seed;
  std::string dataDir;
  std::string script;
  std::string lang;
  std::string screenshot;
  std::string shots;  // a folder: the window saves a picture of every stage and screen into it
  std::string scene;
  std::string ads;  // "", "none" or "instant"
  bool offline = false;
  bool dev = false;  // the development aids in the settings
  bool help = false;
  int autoplay = 0;  // levels the built-in player plays; 0: none, the finger is the player's
  bool careless = false;  // the built-in player also taps about as a careless person would
  std::optional<int> fps;  // frames a simulated second of the simulated clock; unset: 60
};

// --frames: about nineteen days of frames at 60 a second.
inline constexpr long long kMaxFrames = 100'000'000;
// --seed: the same bound, plenty of distinct runs.
inline constexpr long long kMaxSeed = 100'000'000;
// --autoplay: far more levels than the days hold, for long soaks.
inline constexpr long long kMaxAutoplay = 100'000;
// --fps: the simulated clock's frame rates a device may run at.
inline constexpr long long kMinFps = 10, kMaxFps = 240;

// Parses argv; on a bad argument returns nullopt with `error` set.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace app
