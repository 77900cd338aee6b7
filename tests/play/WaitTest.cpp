// The player's waits: they end when their condition holds or their time is up, in simulated time
// whatever the game's time scale; a wait that times out ends the whole run with its message.
#include "PlayFixture.h"

namespace autoplay::testing {
namespace {

using engine::GameObject;
using engine::Vec2;

class WaitTest : public PlayFixture {};

// The strategy a level issue might write: press, wait for something that never comes, go on.
engine::Routine PressAndWaitForever(Player* player, bool* reachedTheEnd) {
  co_await player->Press(Spot::Screen({270, 480}));
  co_await player->WaitFor([] { return false; }, "the mold panel", 2);
  *reachedTheEnd = true;
}

TEST_F(WaitTest, AWaitThatTimesOutEndsTheRunNamingWhatItWaitedFor) {
  std::vector<std::string> heard;
  player->onFailed = [&](const std::string& m) { heard.push_back(m); };
  auto* trace = GameObject::Create("Trace")->AddComponent<InputTrace>();
  bool reachedTheEnd = false;
  const long start = engine::Time::frameCount();
  ASSERT_TRUE(Play(PressAndWaitForever(player, &reachedTheEnd)));
  const long failedAt = engine::Time::frameCount();
  eng->Step();

  EXPECT_TRUE(player->failed());
  EXPECT_EQ(player->failure(), "waited 2.0 s for the mold panel");
  EXPECT_EQ(heard, std::vector<std::string>{"waited 2.0 s for the mold panel"});
  EXPECT_FALSE(reachedTheEnd) << "nothing after a failed wait runs";
  // Two frames to aim and one to press, then two simulated seconds.
  EXPECT_NEAR(failedAt - start, 3 + 120, 2);
  // The finger it held is lifted, so nothing stays pressed for what runs after.
  EXPECT_FALSE(player->fingerDown());
  ASSERT_FALSE(trace->frames.empty());
  EXPECT_FALSE(trace->frames.back().held);

  // A later failure does not replace the first.
  player->Fail("something else");
  EXPECT_EQ(player->failure(), "waited 2.0 s for the mold panel");
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(WaitTest, WaitsEndOnTheirConditionOrTimeInSimulatedSecondsWhateverTheTimeScale) {
  struct Case {
    const char* name;
    float timeScale;
    std::function<engine::Routine(Player*)> wait;
    long frames;  // from the start to the end of the wait
  };
  long readyAt = 0;
  const Case cases[] = {
      {"five frames", 1, [](Player* p) { return p->WaitFrames(5); }, 5},
      {"half a second", 1, [](Player* p) { return p->WaitSeconds(0.5f); }, 30},
      // An advertisement holds the time scale at 0; the player's clock is the finger's.
      {"a second, paused", 0, [](Player* p) { return p->WaitSeconds(1); }, 60},
      {"until a frame", 0,
       [&readyAt](Player* p) {
         readyAt = engine::Time::frameCount() + 40;
         return p->WaitFor([&readyAt] { return engine::Time::frameCount() >= readyAt; }, "frame 40", 5);
       },
       40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Time::SetTimeScale(c.timeScale);
    const long start = engine::Time::frameCount();
    ASSERT_TRUE(Play(c.wait(player)));
    EXPECT_NEAR(engine::Time::frameCount() - start, c.frames, 1);
    EXPECT_FALSE(player->failed()) << player->failure();
  }
  engine::Time::SetTimeScale(1);
}

engine::Routine WaitForever() {
  co_await engine::WaitUntil{[] { return false; }};
}

TEST_F(WaitTest, ALevelThatRunsPastItsDeadlineFailsEvenInAWaitWithoutATimeOut) {
  player->SetDeadline(1, "the level");
  EXPECT_TRUE(Play(WaitForever(), 200));
  EXPECT_EQ(player->failure(), "the level took longer than 1.0 s");

  // Cleared in time, it stays quiet.
  Player* other = MakePlayer();
  other->SetDeadline(1, "the level");
  other->StartRoutine(WaitForever());
  eng->RunFrames(30);
  other->ClearDeadline();
  eng->RunFrames(100);
  EXPECT_FALSE(other->failed()) << other->failure();
}

}  // namespace
}  // namespace autoplay::testing
