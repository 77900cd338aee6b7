// The built-in player: a finger on the screen and the patience to wait for what is shown. It acts
// only through pointer events fed to engine::Input (each one also recorded as a pointer script)
// and reads game state only to know when and where to press; it never calls stage code. Level
// strategies are routines hosted on it, written with its gestures and waits:
//   co_await player->Tap(Spot::Named("PlayButton"));
//   co_await player->WaitFor([] { return Pour::Done(); }, "the cup to fill", 20);
// A gesture or wait that cannot be done fails the whole run with a message naming what it waited
// for; everything the player was doing stops there.
// GCC 12 and co_await: a closure made inside the expression is destroyed twice, so a condition
// whose lambda owns something (a Ref, a string, a shared_ptr) is made a named std::function
// first; and a braced list does not compile there, so a drag's path is a named vector.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay/PointerRecorder.h"
#include "app/autoplay/Spot.h"
#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace autoplay {

enum class Direction { Up, Down, Left, Right };

// What the careless ways did (Careless.h), for the level's line.
struct CarelessCounts {
  int strayTaps = 0;
  int doubleTaps = 0;
  int earlyPresses = 0;
  int lifts = 0;
  int idles = 0;
};

class Player : public engine::Component {
 public:
  // How long a gesture waits for its spot to become pressable, in simulated seconds.
  static constexpr float kPressTimeout = 10;
  // What a wait gives a condition unless told otherwise.
  static constexpr float kWaitTimeout = 30;
  // A swipe travels this far: well past the 125 pixels the game's input calls a swipe.
  static constexpr float kSwipePixels = 300;
  static constexpr float kSwipeSeconds = 0.2f;
  // A spot must hold still (within this many pixels a sixtieth of a second) over two frames to be
  // pressed: an element that is still sliding in, or a camera still blending, is waited for as a
  // person would.
  static constexpr float kSteadyPixels = 2;

  // Gestures. Each ends once its last event has reached the game.
  // Down and up again a sixtieth of a second later (the next frame at 60 fps).
  engine::Routine Tap(Spot at);
  // Down, held still for the simulated seconds, up.
  engine::Routine Hold(Spot at, float seconds);
  // Down at the first spot, through the others over the seconds (each stretch taking its share
  // by its length on screen when the drag begins), up at the last; world spots are followed
  // frame by frame.
  engine::Routine Drag(std::vector<Spot> path, float seconds);
  // A quick straight drag from the spot.
  engine::Routine Swipe(Spot from, Direction direction, float pixels = kSwipePixels, float seconds = kSwipeSeconds);

  // The finger alone, for gestures that last until something happens: press, move while held,
  // wait for the game, release.
  engine::Routine Press(Spot at);
  // A careless player may come down before a stage is ready (while ready() does not hold yet),
  // wherever the spot is then, and hold on through the wait; PressOrHold then moves the held
  // finger to the spot, or presses (after idling a moment, now and then). A careful player just
  // presses, so a strategy awaits these only when careless: each nested routine costs a frame.
  engine::Routine MaybePressEarly(std::function<bool()> ready, Spot at);
  engine::Routine PressOrHold(Spot at);
  engine::Routine MoveTo(Spot to, float seconds);
  engine::Routine Release();
  // The finger, already down, goes each frame to where() says (brought to the screen's edge;
  // nullopt keeps it still) until done() holds; the run fails after the time-out naming what.
  // A careless player may lift once on the way and come down again where it was.
  engine::Routine Follow(std::function<std::optional<engine::Vec2>()> where, std::function<bool()> done,
                         std::string what, float timeout = kWaitTimeout);
  bool fingerDown() const { return fingerDown_; }
  engine::Vec2 fingerAt() const { return fingerAt_; }
  // Where a steering hand reckons the finger is: where it was fed or, at a rate other than 60
  // frames a second, where Follow last aimed it before rounding to whole pixels. At a high rate a
  // step is often under half a pixel, and rounding each away stalls the finger short of its mark.
  engine::Vec2 steerFrom() const { return steerFrom_; }

  // Waits. Each takes at least one frame. A condition is checked once a frame until it holds; at
  // the time-out (simulated seconds) the run fails with "waited 30.0 s for <what>".
  // The window's interstitial card covers the game wherever it comes, often as a stage ends under
  // a held finger: while a wait or Follow goes on, the finger lifts and taps its Continue, as a
  // person would.
  engine::Routine WaitFor(std::function<bool()> condition, std::string what, float timeout = kWaitTimeout);
  // As many frames as at 60 fps: that many sixtieths of a simulated second.
  engine::Routine WaitFrames(int frames);
  // Simulated seconds, unscaled: they pass while the game's time scale is 0.
  engine::Routine WaitSeconds(float seconds);

  // Ends the run: every routine the player hosts stops, and the listener hears the message. The
  // routine that calls it should return at once. Only the first failure counts.
  void Fail(std::string message);
  bool failed() const { return failed_; }
  const std::string& failure() const { return failure_; }
  std::function<void(const std::string&)> onFailed;

  // A choice among count options (0 to count - 1), from the run's seed and never from the game's
  // random numbers, so a replay of the recorded script meets the same game.
  int Choose(int count);
  // Of the named options, the first one asked for in `wanted` (a test's row asks for its picks),
  // else one by the seed, not one of `avoided` while another is offered; -1 when there are none.
  int ChooseAmong(const std::vector<std::string>& options);
  bool Wants(const std::string& option) const;
  std::vector<std::string> wanted, avoided;
  void Seed(std::uint64_t seed) {
    choices_.seed(static_cast<std::mt19937_64::result_type>(seed));
    careless_.seed(static_cast<std::mt19937_64::result_type>(seed ^ 0x9e3779b97f4a7c15ull));
  }

  // The careless ways, off unless asked (--careless). Their draws come from a stream of their own,
  // so a careful run's choices stay what they were for its seed.
  bool careless = false;
  CarelessCounts carelessDone;
  // True one time in `odds`, when careless.
  bool CarelessChance(int odds);
  int CarelessChoose(int count);
  // Called once a frame (the run's checks).
  std::function<void()> onFrame;

  // Fails the run with "<what> took longer than N s" unless ClearDeadline comes first; for
  // waits written without a time-out.
  void SetDeadline(float seconds, std::string what);
  void ClearDeadline() { deadline_ = -1; }

  const PointerRecorder& recorder() const { return recorder_; }
  // Keeps every event fed in recorder(); off, nothing is kept (a long run would hold them all).
  bool recordPointer = true;

  void OnFrame() override;

 private:
  // Waits until the spot resolves to the same point on two frames running; the point is in
  // aim_. Fails the run when it does not within kPressTimeout.
  engine::Routine Aim(Spot at, std::string gesture);
  // Press, named in messages as the gesture it begins ("tap", "drag from").
  engine::Routine PressAs(Spot at, std::string gesture);
  void Feed(engine::PointerAction action, engine::Vec2 at);
  // The interstitial card is up and its Continue can be pressed.
  static bool AdCardUp();
  engine::Routine AnswerAdCard();

  PointerRecorder recorder_;
  bool fingerDown_ = false;
  engine::Vec2 fingerAt_{0};
  engine::Vec2 steerFrom_{0};
  engine::Vec2 aim_{0};
  bool failed_ = false;
  std::string failure_;
  std::mt19937_64 choices_{1};
  std::mt19937_64 careless_{2};
  double deadline_ = -1;
  float deadlineSeconds_ = 0;
  std::string deadlineWhat_;
};

// Seconds with one decimal, as messages give them ("30.0").
std::string SecondsText(double seconds);

}  // namespace autoplay
