/*
 * Turns gestures into pointer events for a single finger, using routines that yield frame by
 * frame. A press waits in Aim until its spot resolves and holds still; Feed then sends the event
 * and updates the finger state that the other routines read. Presses and lifts must pair up:
 * pressing with the finger already down fails the run, and so does moving or following with it up.
 * Fail keeps the first message, lifts the finger, stops the hosted routines and tells the
 * listener.
 */
#include "app/autoplay/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/autoplay/Steer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/services/Ads.h"

namespace autoplay {

using engine::PointerAction;
using engine::Vec2;

namespace {

// Time-outs and gestures are measured on the unscaled clock, so a game that sets its time scale to
// 0 cannot freeze them.
double Now() { return engine::Time::unscaledTime(); }

// The player's steps were tuned a frame each at 60 fps; they last a sixtieth of a second (a frame
// at least) at any rate. Less a hair, so that one 60 fps frame always makes one.
constexpr double kSixtieth = 1.0 / 60 - 1e-6;
// This frame's length in sixtieths of a second.
float SixtiethsThisFrame() { return engine::Time::unscaledDeltaTime() * 60.0f; }

// The interstitial card's button, by its path.
const char* const kAdContinue = "AdCard/Panel/Continue";

// Screen y grows upwards, so Up is +1.
Vec2 Step(Direction d) {
  switch (d) {
    case Direction::Up: return {0, 1};
    case Direction::Down: return {0, -1};
    case Direction::Left: return {-1, 0};
    case Direction::Right: return {1, 0};
  }
  return {0, 0};
}

}  // namespace

std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}

// The gestures send their events through here, which keeps fingerDown_ and fingerAt_ in step with
// what the input was given. Resetting steerFrom_ drops any unrounded aim left from an earlier
// frame.
void Player::Feed(PointerAction action, Vec2 at) {
  engine::PointerEvent e{action, at, 0};
  engine::Input::Feed(e);
  if (recordPointer) recorder_.Add(e);
  fingerDown_ = action != PointerAction::Up;
  fingerAt_ = at;
  steerFrom_ = at;
}

engine::Routine Player::Aim(Spot at, std::string gesture) {
  const double until = Now() + kPressTimeout;
  std::optional<Vec2> last;
  std::string problem;
  for (;;) {
    std::optional<Vec2> p = at.Resolve(&problem);
    // The allowance grows with the frame: 2 pixels at 60 fps, 4 at 30 fps, 1 at 120 fps.
    if (p && last && glm::distance(*p, *last) <= kSteadyPixels * SixtiethsThisFrame()) {
      aim_ = *p;
      co_return;
    }
    if (p && last) problem = "does not hold still";
    // An unresolved frame clears last, so the two matching points must come from consecutive
    // looks.
    last = p;
    if (Now() >= until) {
      Fail("waited " + SecondsText(kPressTimeout) + " s to " + gesture + " " + at.Describe() + ": it " + problem);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine Player::Press(Spot at) { co_await PressAs(at, "press"); }

engine::Routine Player::MaybePressEarly(std::function<bool()> ready, Spot at) {
  if (fingerDown_ || !careless || ready() || !CarelessChance(3)) co_return;
  // Locate, not Resolve: the spot need not be pressable yet, only have a place. The finger stays
  // down for PressOrHold to pick up.
  if (std::optional<Vec2> early = at.Locate()) {
    ++carelessDone.earlyPresses;
    engine::Log::Info("autoplay: pressing early at " + at.Describe());
    Feed(PointerAction::Down, *early);
    co_await engine::NextFrame{};
  }
}

engine::Routine Player::PressOrHold(Spot at) {
  if (fingerDown_) {
    // Held from before: on to where the press was meant.
    if (std::optional<Vec2> to = at.Locate(); to && *to != fingerAt_) {
      Feed(PointerAction::Move, *to);
      co_await engine::NextFrame{};
    }
    co_return;
  }
  if (CarelessChance(6)) {
    ++carelessDone.idles;
    // Idles for 2, 3 or 4 seconds.
    co_await WaitSeconds(2.0f + static_cast<float>(CarelessChoose(3)));
  }
  co_await Press(at);
}

engine::Routine Player::PressAs(Spot at, std::string gesture) {
  if (fingerDown_) {
    Fail("cannot " + gesture + " " + at.Describe() + ": the finger is still down");
    co_return;
  }
  co_await Aim(at, gesture);
  Feed(PointerAction::Down, aim_);
  const double downAt = Now();
  // Holds for a sixtieth of a second but at least one frame: one frame at 60 fps or slower, three
  // at 144 fps, where two last only 13.9 ms.
  do co_await engine::NextFrame{};
  while (Now() - downAt < kSixtieth);
}

engine::Routine Player::Release() {
  if (!fingerDown_) co_return;
  Feed(PointerAction::Up, fingerAt_);
  const double upAt = Now();
  do co_await engine::NextFrame{};
  while (Now() - upAt < kSixtieth);
}

engine::Routine Player::MoveTo(Spot to, float seconds) {
  if (!fingerDown_) {
    Fail("cannot move the finger to " + to.Describe() + ": it is not down");
    co_return;
  }
  const Vec2 from = fingerAt_;
  const double start = Now();
  std::string problem;
  // Located once before the first wait, so a spot that drops out of sight at once still has a
  // place to head for.
  std::optional<Vec2> target = to.Locate(&problem);
  for (;;) {
    co_await engine::NextFrame{};
    // A world spot moves with the camera: follow it, keeping its last place while it cannot be seen.
    if (std::optional<Vec2> now = to.Locate(&problem)) target = now;
    if (!target) {
      Fail("cannot move the finger to " + to.Describe() + ": it " + problem);
      co_return;
    }
    // The share of the way covered: a 300 pixel swipe over 0.2 s is at 0.25, or 75 pixels, after
    // 0.05 s. Zero seconds gives 1, a single jump.
    float f = seconds > 0 ? static_cast<float>(std::min(1.0, (Now() - start) / seconds)) : 1.0f;
    // Measured from the fixed start to the target's latest place, so the finger ends on a moving
    // target exactly when f reaches 1.
    Vec2 p = glm::round(from + (*target - from) * f);
    if (p != fingerAt_) Feed(PointerAction::Move, p);
    if (f >= 1) break;
  }
  // The last move reaches the game a frame before anything that follows, a lift say: what follows
  // the finger while it is held sees where it ended.
  co_await engine::NextFrame{};
}

engine::Routine Player::Follow(std::function<std::optional<Vec2>()> where, std::function<bool()> done, std::string what,
                               float timeout) {
  if (!fingerDown_) {
    Fail("cannot follow " + what + ": the finger is not down");
    co_return;
  }
  const double until = Now() + timeout;
  const Vec2 edge(static_cast<float>(engine::Screen::width() - 1), static_cast<float>(engine::Screen::height() - 1));
  // A careless finger comes off the glass once, a moment in, and down again where it was.
  double liftAt = CarelessChance(3) ? Now() + 0.5 + 0.25 * CarelessChoose(7) : -1;
  while (!done()) {
    // The limit counts from the start of the gesture; time spent on an ad card or a careless lift
    // is not given back.
    if (Now() >= until) {
      Fail("waited " + SecondsText(timeout) + " s for " + what);
      co_return;
    }
    if (AdCardUp()) {
      co_await AnswerAdCard();
      // Back to the top, since the stage may have ended while the card was up.
      continue;
    }
    // Once a card has taken the finger, what follows is the game's, not the gesture's.
    if (!fingerDown_) {
      co_await engine::NextFrame{};
      continue;
    }
    if (liftAt >= 0 && Now() >= liftAt) {
      liftAt = -1;
      ++carelessDone.lifts;
      engine::Log::Info("autoplay: lifting in the middle of " + what);
      const Vec2 at = fingerAt_;
      Feed(PointerAction::Up, at);
      // Off the glass for 3 to 12 sixtieths of a second.
      co_await WaitFrames(3 + CarelessChoose(10));
      Feed(PointerAction::Down, at);
      co_await engine::NextFrame{};
      continue;
    }
    if (std::optional<Vec2> to = where()) {
      // The inner max keeps the clamp's upper bound from falling below its lower one if the screen
      // reports no size.
      const Vec2 exact = glm::clamp(*to, Vec2(0), glm::max(edge, Vec2(0)));
      const Vec2 p = glm::round(exact);
      if (p != fingerAt_) Feed(PointerAction::Move, p);
      if (FrameShare() != 1.0f) steerFrom_ = exact;
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine Player::Tap(Spot at) {
  co_await PressAs(at, "tap");
  co_await Release();
  // A careless finger taps a button twice, the second time wherever the first landed.
  if (failed_ || !at.OnElement() || !CarelessChance(5)) co_return;
  ++carelessDone.doubleTaps;
  co_await WaitFrames(CarelessChoose(4));
  // Goes down at the point Aim found for the first tap without looking again, so it lands there
  // even if the button has since moved or gone.
  Feed(PointerAction::Down, aim_);
  co_await engine::NextFrame{};
  co_await Release();
}

engine::Routine Player::Hold(Spot at, float seconds) {
  co_await PressAs(at, "hold");
  co_await WaitSeconds(seconds);
  co_await Release();
}

engine::Routine Player::Drag(std::vector<Spot> path, float seconds) {
  if (path.empty()) {
    Fail("cannot drag along an empty path");
    co_return;
  }
  co_await PressAs(path.front(), "drag from");
  // Each stretch's share of the time, by its length on screen now.
  std::vector<float> lengths;
  float total = 0;
  Vec2 previous = fingerAt_;
  for (size_t i = 1; i < path.size(); ++i) {
    // A spot that cannot be placed now counts as no distance, so its stretch gets no time unless
    // all lengths are zero.
    Vec2 p = path[i].Locate().value_or(previous);
    lengths.push_back(glm::distance(previous, p));
    total += lengths.back();
    previous = p;
  }
  for (size_t i = 1; i < path.size(); ++i) {
    // Stretches of 300 and 100 pixels over 2 s take 1.5 s and 0.5 s. When nothing has any length,
    // the time is split evenly.
    float share = total > 0 ? lengths[i - 1] / total : 1.0f / static_cast<float>(lengths.size());
    co_await MoveTo(path[i], seconds * share);
  }
  co_await Release();
}

engine::Routine Player::Swipe(Spot from, Direction direction, float pixels, float seconds) {
  co_await PressAs(from, "swipe from");
  // Starts from where the press really landed. An end point beyond the screen is brought back to
  // its edge by Locate.
  co_await MoveTo(Spot::Screen(fingerAt_ + Step(direction) * pixels), seconds);
  co_await Release();
}

engine::Routine Player::WaitFor(std::function<bool()> condition, std::string what, float timeout) {
  const double until = Now() + timeout;
  while (!condition()) {
    // Looked at before the time-out, so a card that is up at the limit is answered and the
    // condition tested once more before the run can fail.
    if (AdCardUp()) {
      co_await AnswerAdCard();
      continue;
    }
    if (Now() >= until) {
      Fail("waited " + SecondsText(timeout) + " s for " + what);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// Waits for the button to be pressable, not just for the ad to show, so the finger is not lifted
// while the card cannot yet be answered.
bool Player::AdCardUp() { return engine::services::Ads::isShowing() && Spot::Named(kAdContinue).Resolve(); }

engine::Routine Player::AnswerAdCard() {
  // The lift must come first, because Tap fails the run when the finger is down. Afterwards the
  // finger stays up, which Follow checks for.
  co_await Release();
  co_await Tap(Spot::Named(kAdContinue));
}

engine::Routine Player::WaitFrames(int frames) {
  if (frames <= 0) co_return;
  const double start = Now();
  do co_await engine::NextFrame{};
  while (Now() - start < frames * kSixtieth);
}

engine::Routine Player::WaitSeconds(float seconds) { co_await engine::WaitRealSeconds{seconds}; }

void Player::Fail(std::string message) {
  if (failed_) return;
  failed_ = true;
  failure_ = std::move(message);
  // Otherwise OnFrame would go on reporting the passed deadline each frame.
  ClearDeadline();
  // Nothing is left pressed for whatever runs after.
  if (fingerDown_) Feed(PointerAction::Up, fingerAt_);
  StopAllRoutines();
  if (onFailed) onFailed(failure_);
}

int Player::ChooseAmong(const std::vector<std::string>& options) {
  // The order of wanted decides, not that of options: wanted {b, a} with options {a, b} gives 1. A
  // match wins even over avoided, and takes no draw from the seed.
  for (const std::string& w : wanted)
    for (size_t i = 0; i < options.size(); ++i)
      if (options[i] == w) return static_cast<int>(i);
  std::vector<int> allowed;
  for (size_t i = 0; i < options.size(); ++i)
    if (std::find(avoided.begin(), avoided.end(), options[i]) == avoided.end()) allowed.push_back(static_cast<int>(i));
  // When every option is avoided, the choice falls back to all of them.
  if (allowed.empty()) return options.empty() ? -1 : Choose(static_cast<int>(options.size()));
  // Maps the draw back to an index in options: with a, b, c and b avoided, allowed is {0, 2}, so a
  // draw of 1 gives 2.
  return allowed[static_cast<size_t>(Choose(static_cast<int>(allowed.size())))];
}

bool Player::Wants(const std::string& option) const {
  return std::find(wanted.begin(), wanted.end(), option) != wanted.end();
}

// The careless test comes first, so a careful player draws nothing. Odds of 1 or less hold every
// time for a careless one.
bool Player::CarelessChance(int odds) { return careless && CarelessChoose(odds) == 0; }

int Player::CarelessChoose(int count) {
  if (count <= 1) return 0;
  return static_cast<int>(careless_() % static_cast<std::uint64_t>(count));
}

int Player::Choose(int count) {
  // With nothing to choose between, no number is drawn, so the later choices of the seed do not
  // shift.
  if (count <= 1) return 0;
  return static_cast<int>(choices_() % static_cast<std::uint64_t>(count));
}

// One deadline is held at a time; a new one replaces the last.
void Player::SetDeadline(float seconds, std::string what) {
  deadline_ = Now() + seconds;
  deadlineSeconds_ = seconds;
  deadlineWhat_ = std::move(what);
}

void Player::OnFrame() {
  if (onFrame) onFrame();
  // A negative deadline_ means none is set. onFrame runs first, so it can still clear or replace
  // the deadline in the same frame.
  if (deadline_ >= 0 && Now() >= deadline_)
    Fail(deadlineWhat_ + " took longer than " + SecondsText(deadlineSeconds_) + " s");
}

}  // namespace autoplay
