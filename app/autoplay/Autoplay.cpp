/*
 * Plays a number of levels in a row with a coroutine on a Player component, and keeps the reports
 * and totals. Begin creates the player and starts Play, which takes each level along the road to
 * its start, runs the strategy for its kind, sees it out and checks it. The road and the strategy
 * work on the shared current_ report, which failure lines also read. Success, a player failure and
 * Stop all end in Finish, which freezes the clocks, the frame count and the recording for later
 * readers.
 */
#include "app/autoplay/Autoplay.h"

#include <cstdio>
#include <optional>

#include "app/autoplay/Careless.h"
#include "app/autoplay/GameState.h"
#include "app/autoplay/Memory.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace autoplay {

namespace {

double Now() { return engine::Time::unscaledTime(); }
// recorder() returns a reference, so the empty answer needs an object that outlives the call.
const PointerRecorder kNothingRecorded;

std::string PeakMemoryText() {
  std::optional<long> kib = PeakResidentKiB();
  return kib ? std::to_string(*kib) + " KiB" : "unknown";
}

// A revenge customer's goal is picked, or on a seeded share (one in four) avoided; outside a
// revenge level the picks are the run's own.
void ChooseRevengeGoal(Player* player, LevelReport* report, const std::vector<std::string>& picks) {
  // Both lists are rebuilt for each level, so one customer's goal does not carry over to the next.
  player->wanted = picks;
  player->avoided.clear();
  const std::string goal = report->revenge ? GameState::RevengeGoal() : "";
  if (goal.empty()) return;
  if (player->Choose(4) == 0) {
    player->avoided.push_back(goal);
    report->Note("not the goal " + goal);
  } else {
    // The goal goes ahead of the run's own picks: with picks {"Cookie"} and goal "Mint" the list
    // is {"Mint", "Cookie"}.
    player->wanted.insert(player->wanted.begin(), goal);
    report->Note("goal " + goal);
  }
}

}  // namespace

// The road gets pointers into this object, so they are set only after the options have moved into
// options_; pointers into the argument would dangle.
Autoplay::Autoplay(RunOptions options) : options_(std::move(options)) {
  options_.road.strategies = &options_.strategies;
  options_.road.report = &current_;
  options_.road.say = [this](const std::string& line) { Print(line); };
}

Autoplay::~Autoplay() {
  // The sink captures this and must go before the object does. logSink_ is still -1 if Begin never
  // ran.
  if (logSink_ >= 0) engine::Log::RemoveSink(logSink_);
  // The player's routines and its listener point at this run.
  if (!player_) return;
  player_->onFailed = nullptr;
  player_->StopAllRoutines();
  engine::Destroy(player_->gameObject());
}

void Autoplay::Begin() {
  // Counting stops once the run has finished, so errors logged during teardown stay out of the
  // summary.
  logSink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view) {
    if (level == engine::LogLevel::Error && !finished_) ++errorsLogged_;
  });
  engine::GameObject* go = engine::GameObject::Create("Autoplay");
  engine::DontDestroyOnLoad(go);
  Player* player = go->AddComponent<Player>();
  player->Seed(options_.seed);
  player->wanted = options_.picks;
  player->recordPointer = options_.recordPointer;
  player->careless = options_.careless;
  player->onFrame = [this] { checks_.Watch(); };
  // Play sets unsupported_ before it fails the player, which is how a kind without a strategy gets
  // its own wording here.
  player->onFailed = [this](const std::string& message) {
    std::string line =
        unsupported_ ? message + ", at " + current_.Where() : "autoplay failed at " + current_.Where() + ": " + message;
    Finish(true, line);
  };
  player_ = player;
  beginFrame_ = engine::Time::frameCount();
  beginTime_ = Now();
  beginWall_ = std::chrono::steady_clock::now();
  player->StartRoutine(Play(this, player));
}

engine::Routine Autoplay::Play(Autoplay* run, Player* player) {
  const RunOptions& o = run->options_;
  for (int i = 1; i <= o.levels; ++i) {
    LevelReport& r = run->current_;
    // r is current_ itself, the object options_.road.report points at, so it is reset in place.
    r = LevelReport{};
    r.index = i;
    r.of = o.levels;
    r.day = GameState::Day();
    r.count = GameState::LevelCount();
    player->carelessDone = {};
    run->checks_.BeforeRoad(run->errorsLogged_);
    co_await ReachLevelStart(player, &r, &o.road);
    run->checks_.AtStart(r.vip);
    ChooseRevengeGoal(player, &r, o.picks);
    // r.kind was blank after the reset, so the lookup has to follow the road.
    Strategy play = FindStrategy(o.strategies, r.kind);
    if (!play) {
      run->unsupported_ = true;
      player->Fail("autoplay cannot play " + KindName(r.kind) + " levels yet");
      co_return;
    }
    // One deadline covers both the playing and the seeing out, and is cleared before the next road
    // begins.
    player->SetDeadline(o.levelTimeout, "the level");
    co_await play(player, &r);
    co_await SeeLevelOut(player, &r, &o.road);
    player->ClearDeadline();
    // A failed level leaves before it is recorded, so levels_ holds only levels played to the end
    // that also passed the checks.
    if (player->failed()) co_return;
    if (std::string careless = CarelessText(player->carelessDone); !careless.empty()) r.Note(careless);
    if (std::string broken = run->checks_.Broken(run->errorsLogged_); !broken.empty()) {
      player->Fail(broken);
      co_return;
    }
    run->levels_.push_back(r);
    run->Print(r.Line());
    // A run of 3 levels with memoryLevel 10 prints this once, at level 3; a run of 20 prints it at
    // 10 and 20.
    if (i == o.memoryLevel || i == o.levels)
      run->Print("memory: peak " + PeakMemoryText() + " at level " + std::to_string(i));
  }
  run->Finish(false, "");
}

// Finish comes first, so the recording is copied and the failure line printed before the routines
// stop.
void Autoplay::Stop(const std::string& why) {
  if (finished_) return;
  Finish(true, "autoplay stopped at " + current_.Where() + ": " + why);
  if (player_) player_->StopAllRoutines();
}

// The first call wins and later ones change nothing. An empty line means success: nothing is
// printed and failure_ stays empty.
void Autoplay::Finish(bool failed, const std::string& line) {
  if (finished_) return;
  finished_ = true;
  failed_ = failed;
  failure_ = line;
  endFrame_ = engine::Time::frameCount();
  endTime_ = Now();
  endWall_ = std::chrono::steady_clock::now();
  if (player_) recorded_ = player_->recorder();
  if (!line.empty()) Print(line);
  if (options_.quitWhenFinished) engine::Application::Quit();
}

const PointerRecorder& Autoplay::recorder() const {
  if (finished_) return recorded_;
  return player_ ? player_->recorder() : kNothingRecorded;
}

long Autoplay::frames() const { return (finished_ ? endFrame_ : engine::Time::frameCount()) - beginFrame_; }

// Stars and coins come from completed levels only. With 120 simulated seconds in 2 wall seconds
// the ratios read 0.0167 and 60x; a zero divisor gives 0 instead. snprintf cuts the text at the
// buffer's size.
std::string Autoplay::Summary() const {
  int stars = 0, coins = 0;
  for (const LevelReport& r : levels_) {
    stars += r.stars;
    coins += r.coins;
  }
  double simulated = (finished_ ? endTime_ : Now()) - beginTime_;
  double wall =
      std::chrono::duration<double>((finished_ ? endWall_ : std::chrono::steady_clock::now()) - beginWall_).count();
  char text[400];
  std::snprintf(text, sizeof text,
                "autoplay: %zu of %d levels played, %d stars, %+d coins; %.1f simulated s (%ld frames) in %.2f wall s: "
                "%.4f wall s per simulated s (%.0fx real time); errors logged: %d; peak memory %s",
                levels_.size(), options_.levels, stars, coins, simulated, frames(), wall,
                simulated > 0 ? wall / simulated : 0.0, wall > 0 ? simulated / wall : 0.0, errorsLogged_,
                PeakMemoryText().c_str());
  return text;
}

// The flush brings each line out at once, even when stdout is a pipe or a file.
void Autoplay::Print(const std::string& line) const {
  if (options_.print) {
    options_.print(line);
    return;
  }
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace autoplay
