// An autoplay run: the built-in player plays the next levels the store gives, each through the
// shared road (LevelRoad) and its kind's strategy, printing one line per level and, when asked,
// a summary. Made and begun before the first frame; the caller steps frames until it finishes.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/LevelChecks.h"
#include "app/autoplay/LevelReport.h"
#include "app/autoplay/LevelRoad.h"
#include "app/autoplay/Player.h"
#include "app/autoplay/Strategies.h"

namespace autoplay {

struct RunOptions {
  int levels = 1;
  std::uint64_t seed = 1;  // of the player's own choices
  // Picks the strategies make by name wherever they are offered ("Cookie", "Grid Cut"); the
  // seed chooses the rest.
  std::vector<std::string> picks;
  StrategyTable strategies = GameStrategies();
  // The road's kind choice and time-outs (its strategies come from the table above).
  RoadOptions road;
  // Simulated seconds a level may take from its start to its customer walking away.
  float levelTimeout = 900;
  // Each line printed; stdout when empty.
  std::function<void(const std::string&)> print;
  // Application::Quit once finished (the window's loop stops on it).
  bool quitWhenFinished = false;
  // After this level and after the last, a line gives the peak resident memory so far
  // ("memory: peak 123456 KiB at level 10"): a soak compares the two.
  int memoryLevel = 10;
  // Keeps the pointer script the player feeds (recorder()); a run that saves no script leaves it
  // off, or every event of every level stays in memory.
  bool recordPointer = true;
  // The careless ways (Careless.h) besides the playing.
  bool careless = false;
};

class Autoplay {
 public:
  explicit Autoplay(RunOptions options);
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // Creates the player on an object that survives scene loads; it starts on the next frame.
  void Begin();
  // Every level played, or the run failed.
  bool finished() const { return finished_; }
  bool succeeded() const { return finished_ && !failed_; }
  int exitCode() const { return succeeded() ? 0 : 1; }
  // Ends a run that has not finished (the frames ran out) with an error line.
  void Stop(const std::string& why);
  // "autoplay: 3 of 3 levels played, 9 stars, +412 coins; 153.2 simulated s (9192 frames) in
  // 0.5 wall s: 0.0031 wall s per simulated s (319x real time); errors logged: 0; peak memory
  // 123456 KiB"
  std::string Summary() const;

  Player* player() const { return player_.get(); }
  const std::vector<LevelReport>& levels() const { return levels_; }
  // The level being played, or the last one begun, as far as it is known.
  const LevelReport& current() const { return current_; }
  // The failure's message, as its error line gives it; empty while none.
  const std::string& failure() const { return failure_; }
  // What the player fed, kept past the player's end once the run has finished.
  const PointerRecorder& recorder() const;
  // Frames stepped since Begin, for the replay's --frames.
  long frames() const;

 private:
  static engine::Routine Play(Autoplay* run, Player* player);
  void Print(const std::string& line) const;
  void Finish(bool failed, const std::string& line);

  RunOptions options_;
  engine::Ref<Player> player_;
  std::vector<LevelReport> levels_;
  LevelReport current_;
  bool unsupported_ = false;  // the failure is a kind without a strategy
  bool finished_ = false;
  bool failed_ = false;
  std::string failure_;
  PointerRecorder recorded_;
  LevelChecks checks_;
  int logSink_ = -1;
  int errorsLogged_ = 0;
  long beginFrame_ = 0, endFrame_ = 0;
  double beginTime_ = 0, endTime_ = 0;
  std::chrono::steady_clock::time_point beginWall_, endWall_;
};

}  // namespace autoplay
