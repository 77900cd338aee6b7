// The six openings whose swipe scrubs an animation, each played to its end through the finger,
// and the scrub's rules at their edges: its direction, its speed, its end, its sound.
#include <algorithm>
#include <ostream>
#include <set>
#include <string>

#include "OpeningFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"

namespace game::testing {
namespace {

// What each opening should do, as the game's design gives it (not read from the game's table).
struct Row {
  const char* opening;
  ScrubDirection direction;
  float damping;
  const char* sound;
  float endAt;
  bool strictEnd;  // ends only above endAt
  int hint;
  const char* placement;
  size_t pieces;
  // What the stage end leaves of the opening's first child: "hidden", "shown", or "" where the
  // opening's own steps hide it (the last banana, the last wrapper).
  const char* firstChild;
};

constexpr auto kDown = ScrubDirection::Down, kRight = ScrubDirection::Right;
// clang-format off
const Row kRows[] = {
    {"Jelly",      kDown,  0.5f,  "LidOpening",        0.6f,  true,  2, "post_jelly_open",     6,  "hidden"},
    {"Watermelon", kRight, 0.5f,  "WatermelonCutting", 0.99f, false, 1, "post_watermelon_cut", 1,  "shown"},
    {"Banana",     kDown,  0.75f, "BananaPeeling",     0.5f,  false, 2, "post_banana_peel",    1,  ""},
    {"Cookie",     kDown,  0.5f,  "WrapperOpening",    0.99f, false, 2, "post_cookie_open",    4,  "hidden"},
    {"Doritos",    kDown,  0.5f,  "WrapperOpening",    0.99f, false, 2, "post_doritos_open",   20, "hidden"},
    {"Chocolate",  kRight, 0.5f,  "WrapperOpening",    0.99f, false, 1, "post_chocolate_open", 3,  ""},
};
// clang-format on

void PrintTo(const Row& row, std::ostream* os) { *os << row.opening; }

class OpeningScrubTest : public OpeningFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(OpeningScrubTest, AHeldSwipeOpensItAndItHandsItsPiecesToPouring) {
  const Row& row = GetParam();
  Load(row.opening);
  constexpr float kDistance = 200;
  float maxBar = 0;
  float speedSeen = -1;
  std::set<std::string> sounds;
  bool hintShown = false;
  ASSERT_TRUE(PlayToEnd(row.direction, kDistance, 2400,
                        [&] {
                          hintShown = hintShown || (view.live() && TutorialShown(row.hint));
                          maxBar = std::max(maxBar, Bar());
                          if (engine::GameObject* s = view.sound()) sounds.insert(s->name);
                          // A finger held still at the distance: the speed the scrub gives it.
                          if (view.live() && down && engine::Input::touchCount() > 0 &&
                              engine::Input::GetTouch(0).phase == engine::TouchPhase::Stationary)
                            speedSeen = std::max(speedSeen, view.scrubbed()->GetFloat("Speed"));
                        }))
      << row.opening << " never asked for pouring";

  EXPECT_NEAR(speedSeen, kDistance * engine::Time::fixedDeltaTime() * row.damping, 1e-4f);
  EXPECT_EQ(sounds, std::set<std::string>{row.sound});
  EXPECT_LE(maxBar, 1.0f) << "the bar never passes full";
  EXPECT_GT(maxBar, 0.9f);
  EXPECT_EQ(Bar(), 0) << "reset at the end";

  // The stage end: one step closed, one dot, one greeting, one interstitial, then pouring once.
  EXPECT_EQ(StepsClosed(), std::vector<std::string>{"regular_ingredient"});
  EXPECT_EQ(PouringAsked(), 1);
  EXPECT_EQ(Placements(), std::vector<std::string>{row.placement});
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(DotsLit(), 1);
  EXPECT_EQ(UIController::Instance()->currentStage, 1);
  EXPECT_EQ(Greetings(), 1);
  EXPECT_TRUE(Flow()->stageCompleteSound.exists()) << "the greeting plays the flow's stage sound";
  EXPECT_TRUE(hintShown) << "hint " << row.hint << " while live";
  EXPECT_FALSE(AnyTutorialShown());
  EXPECT_FALSE(InputManager::Instance()->IsSwiping);

  // Every piece is handed over once, alive and out of anything the stage hides.
  ASSERT_NO_FATAL_FAILURE(ExpectPiecesHandedOnce(row.pieces));
  if (*row.firstChild) {
    EXPECT_EQ(view.root->transform()->GetChild(0)->gameObject()->activeSelf(), std::string(row.firstChild) == "shown");
  }
}

// The end comes at the row's t (strictly above it for the jelly's lid), whatever the finger does.
TEST_P(OpeningScrubTest, ItEndsExactlyAtItsTime) {
  const Row& row = GetParam();
  Load(row.opening);
  ASSERT_TRUE(WaitUntilLive());
  engine::Animator* scrubbed = view.scrubbed();
  std::string state = scrubbed->GetCurrentAnimatorStateInfo(0).name;
  view.step();  // the scrubbed state is current from the first step on
  state = scrubbed->GetCurrentAnimatorStateInfo(0).name;
  struct Edge {
    float t;
    bool ends;
  };
  const Edge edges[] = {{row.endAt - 0.001f, false}, {row.endAt, !row.strictEnd}, {row.endAt + 0.001f, true}};
  for (const Edge& edge : edges) {
    SCOPED_TRACE(edge.t);
    if (!view.live()) break;
    scrubbed->Play(state, 0, edge.t);
    view.step();
    EXPECT_EQ(!view.live(), edge.ends);
    if (edge.ends) break;
  }
  EXPECT_FALSE(view.live()) << "ended by " << row.endAt + 0.001f;
}

// A finger on the wrong side of its start, or back there after opening a little, stops the
// animation where it is, without rewinding it, and holds its sound; going forward again goes on.
TEST_P(OpeningScrubTest, TheWrongWayHoldsItWithoutRewinding) {
  const Row& row = GetParam();
  Load(row.opening);
  ASSERT_TRUE(WaitUntilLive());
  engine::Vec2 start{270, 600};
  engine::Vec2 forward = row.direction == kDown ? engine::Vec2(0, -160) : engine::Vec2(160, 0);
  engine::Animator* scrubbed = view.scrubbed();

  Drag(start, -forward, 4);
  for (int i = 0; i < 30; ++i) MoveTo(start - forward);
  EXPECT_EQ(scrubbed->GetFloat("Speed"), 0);
  EXPECT_NEAR(T(scrubbed), 0, 1e-6f);
  EXPECT_FALSE(view.sound()) << "no sound before it moves";
  EXPECT_EQ(Bar(), 0);

  for (int i = 1; i <= 6; ++i) MoveTo(start + forward * (i / 6.0f));
  engine::Ref<engine::GameObject> sound = view.sound();
  ASSERT_TRUE(sound);
  auto* source = sound->GetComponent<engine::AudioSource>();
  EXPECT_TRUE(source->isPlaying());
  float opened = T(scrubbed);
  EXPECT_GT(opened, 0);
  EXPECT_TRUE(view.live()) << "a short drag does not finish it";

  for (int i = 1; i <= 6; ++i) MoveTo(start + forward - forward * (i / 3.0f));
  float held = T(scrubbed);
  for (int i = 0; i < 30; ++i) MoveTo(start - forward);
  EXPECT_EQ(scrubbed->GetFloat("Speed"), 0);
  EXPECT_FLOAT_EQ(T(scrubbed), held);
  EXPECT_GE(held, opened);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(view.sound(), sound.get()) << "held, not made anew";

  for (int i = 1; i <= 6; ++i) MoveTo(start + forward * (i / 6.0f));
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(view.sound(), sound.get());
  EXPECT_GT(T(scrubbed), held);
}

INSTANTIATE_TEST_SUITE_P(Openings, OpeningScrubTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.opening); });

}  // namespace
}  // namespace game::testing
