// What the player feeds is written as a pointer script that, read back by the game's script
// reader in a run without the player, gives the game the very same input frame by frame.
#include "PlayFixture.h"

namespace autoplay::testing {
namespace {

using engine::Button;
using engine::GameObject;
using engine::Vec2;
namespace UI = engine::UI;

// Every gesture, and a press that slides off its button before the release (no click).
engine::Routine EveryGesture(Player* p, Button* button) {
  co_await p->Tap(Spot::Of(button));
  co_await p->Hold(Spot::Screen({50, 900}), 0.3f);
  std::vector<Spot> path = {Spot::Screen({100, 100}), Spot::Screen({400, 300}), Spot::Screen({200, 800})};
  co_await p->Drag(path, 0.7f);
  co_await p->Swipe(Spot::Screen({270, 480}), Direction::Left);
  co_await p->Press(Spot::Of(button));
  co_await p->MoveTo(Spot::Screen({10, 10}), 0.1f);
  co_await p->Release();
  co_await p->Tap(Spot::Named("Button"));
}

struct Scene {
  Button* button = nullptr;
  InputTrace* trace = nullptr;
  int clicks = 0;
  void Build() {
    GameObject* canvas = UI::NewCanvas("Canvas");
    button = UI::NewButton("Button", canvas->transform(), "Go", {-100, 300}, {300, 160});
    button->onClick.AddListener([this] { ++clicks; });
    trace = GameObject::Create("Trace")->AddComponent<InputTrace>();
  }
};

class RecorderTest : public PlayFixture {};

TEST_F(RecorderTest, TheRecordedScriptReplaysTheSameInputFrameByFrame) {
  // Late in a long run too: frame times summed over minutes must still map to the same frames.
  for (int before : {0, 1, 20000}) {
    SCOPED_TRACE("starting after " + std::to_string(before) + " frames");
    eng.reset();
    eng = std::make_unique<engine::Engine>();
    eng->GetSystem<engine::InputSystem>();
    player = MakePlayer();
    Scene played;
    played.Build();
    eng->RunFrames(before);
    ASSERT_TRUE(Play(EveryGesture(player, played.button)));
    ASSERT_FALSE(player->failed()) << player->failure();
    eng->RunFrames(3);
    const long frames = engine::Time::frameCount();
    EXPECT_EQ(played.clicks, 2);
    const std::string script = player->recorder().Text({"a header line"});
    const size_t fed = player->recorder().events().size();
    const std::vector<InputFrame> playedFrames = played.trace->frames;
    player = nullptr;  // they go with their engine

    // The replay: the same scene, no player, the script through the game's own reader.
    eng.reset();
    eng = std::make_unique<engine::Engine>();
    eng->GetSystem<engine::InputSystem>();
    Scene replayed;
    replayed.Build();
    std::vector<engine::ScriptedPointer> parsed;
    ASSERT_TRUE(engine::Input::ParseScript(script, parsed));
    EXPECT_EQ(parsed.size(), fed);
    engine::Input::SetScript(parsed);
    eng->RunFrames(static_cast<int>(frames));

    EXPECT_EQ(replayed.clicks, 2);
    ASSERT_EQ(replayed.trace->frames.size(), playedFrames.size());
    int differing = 0;
    for (size_t i = 0; i < playedFrames.size() && differing < 5; ++i)
      if (!(playedFrames[i] == replayed.trace->frames[i])) {
        ++differing;
        ADD_FAILURE() << "played " << Describe(playedFrames[i]) << "\nreplayed " << Describe(replayed.trace->frames[i]);
      }
  }
}

TEST_F(RecorderTest, TheScriptStartsWithItsHeaderAndGivesEachEventItsLine) {
  PointerRecorder r;
  // Fed during frame 3 of a 1/60 s clock: reaches the game at frame 4.
  r.Add({engine::PointerAction::Down, {270, 480}, 0}, 3 / 60.0, 1 / 60.0);
  r.Add({engine::PointerAction::Move, {270.5f, 479.25f}, 0}, 4 / 60.0, 1 / 60.0);
  r.Add({engine::PointerAction::Up, {270.5f, 479.25f}, 0}, 4 / 60.0, 1 / 60.0);
  // Only the finger's press, moves and release have words in a script.
  r.Add({engine::PointerAction::Down, {1, 1}, 1}, 5 / 60.0, 1 / 60.0);
  r.Add({engine::PointerAction::Cancel, {1, 1}, 0}, 5 / 60.0, 1 / 60.0);
  EXPECT_EQ(r.Text({"replay: dessert --script play.txt"}),
            "# replay: dessert --script play.txt\n"
            "0.058333 down 270 480\n"
            "0.075000 move 270.5 479.25\n"
            "0.075000 up 270.5 479.25\n");
}

}  // namespace
}  // namespace autoplay::testing
