// The road to a level's start on the real game: the player taps Play and picks a kind on the kind
// menu, found by their objects' names. A small stand-in of those two screens shows them here once
// the customer stands at the counter; its kind buttons start the level as the menu's do.
#include "RealGame.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "game/core/CustomerData.h"
#include "game/core/LevelManager.h"

namespace autoplay::testing {
namespace {

using engine::GameObject;
using game::LevelType;
namespace UI = engine::UI;

class StartScreens : public engine::Component {
 public:
  engine::Ref<GameObject> play, menu;
  std::vector<std::string> pressed;
  bool shown = false;

  void Build() {
    GameObject* canvas = UI::NewCanvas("Screens", {1080, 1920}, 0, 10);
    engine::DontDestroyOnLoad(canvas);
    engine::Button* playButton = UI::NewButton("PlayButton", canvas->transform(), "PLAY", {0, -700}, {560, 200});
    play = playButton->gameObject();
    menu = UI::NewRect("GameplayMenu", canvas->transform(), {0, 0}, {1080, 1920})->gameObject();
    playButton->onClick.AddListener([this] {
      pressed.push_back("PlayButton");
      play->SetActive(false);
      menu->SetActive(true);
    });
    struct Kind {
      const char* name;
      LevelType type;
      engine::Vec2 at;
    };
    for (Kind k : {Kind{"Button_CLASSIC", LevelType::Regular, {-235, 390}},
                   Kind{"Button_POPSICLE", LevelType::Popsicle, {235, 390}},
                   Kind{"Button_WAFFLE", LevelType::Waffle, {0, -490}}}) {
      engine::Button* b = UI::NewButton(k.name, menu->transform(), k.name, k.at, {430, 410});
      std::string name = k.name;
      LevelType type = k.type;
      b->onClick.AddListener([this, name, type] {
        pressed.push_back(name);
        menu->SetActive(false);
        game::LevelManager* levels = game::LevelManager::Instance();
        levels->StartRoutine(levels->StartLevel(type, 0));
      });
    }
    play->SetActive(false);
    menu->SetActive(false);
  }
  void OnFrame() override {
    if (shown || game::CustomerData::CURRENTCUSTOMERSTATE.Get() != game::CustomerData::CustomerState::Stand) return;
    shown = true;
    play->SetActive(true);
  }
};

engine::Routine PlaysNothing(Player*, LevelReport*) { co_return; }

class LevelRoadTest : public RealGame {};

TEST_F(LevelRoadTest, ThePlayerTapsPlayAndPicksAKindOnTheKindMenu) {
  struct Case {
    const char* name;
    std::optional<LevelType> kind;  // asked for
    bool popsicleUnlocked;
    std::vector<std::string> pressed;
    const char* failure;
  };
  const Case cases[] = {
      {"the kind asked for",
       LevelType::Waffle,
       false,
       {"PlayButton", "Button_WAFFLE"},
       "autoplay cannot play waffle levels yet, at level 1 of 1 (day 1, count 3, waffle)"},
      // Of the unlocked kinds, the one it can play (the stand-in strategy plays nothing, so the
      // end screen never records the level).
      {"an unlocked kind it can play",
       std::nullopt,
       true,
       {"PlayButton", "Button_POPSICLE"},
       "autoplay failed at level 1 of 1 (day 1, count 3, popsicle): waited 2.0 s for the level to be recorded (the "
       "end screen)"},
      {"no unlocked kind it can play",
       std::nullopt,
       false,
       {"PlayButton", "Button_CLASSIC"},
       "autoplay cannot play regular levels yet, at level 1 of 1 (day 1, count 3, regular)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions options;
    options.road.kind = c.kind;
    options.road.endTimeout = 2;
    options.strategies = {{LevelType::Popsicle, PlaysNothing}};
    StartScreens* screens = nullptr;
    Start(options, dir / c.name, [&] {
      // A store at count 3 that has had its first run (no older counters to bring on).
      engine::Prefs::SetInt("NlevelCount", 3);
      engine::Prefs::SetInt("LevelDataSet", 1);
      engine::Prefs::SetInt("PopsicleUnlocked", c.popsicleUnlocked ? 1 : 0);
      GameObject* go = GameObject::Create("StartScreens");
      engine::DontDestroyOnLoad(go);
      screens = go->AddComponent<StartScreens>();
      screens->Build();
    });
    ASSERT_TRUE(PlayToTheEnd(20000));
    EXPECT_EQ(screens->pressed, c.pressed);
    EXPECT_EQ(run->failure(), c.failure);
    Stop();
  }
}

}  // namespace
}  // namespace autoplay::testing
