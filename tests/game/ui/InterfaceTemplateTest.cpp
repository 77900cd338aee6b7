// The interface template classes: the settings list its own six sections, also in a copy, and a
// level button finds its text on its first frame.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/ui/UI.h"
#include "game/ui/InterfaceTemplate.h"

namespace game::templates {
namespace {

TEST(InterfaceTemplateTest, SettingsListTheirOwnSectionsInOrder) {
  UISettings original;
  original.endScreenSettings.yOffset = 12;
  UISettings copy = original;
  UISettings assigned;
  assigned = original;
  for (UISettings* s : {&original, &copy, &assigned}) {
    const std::array<SettingsEditorBase*, 6> own{&s->levelSettings,     &s->gamePlaySettings, &s->mainMenuSettings,
                                                 &s->endScreenSettings, &s->gameOverSettings, &s->bossLevelSettings};
    EXPECT_EQ(s->settingsEditorBases, own);
    EXPECT_EQ(s->settingsEditorBases[3]->yOffset, 12);
  }
}

TEST(InterfaceTemplateTest, ALevelButtonTakesItsFirstChildsText) {
  engine::Engine eng;
  engine::GameObject* canvas = engine::UI::NewCanvas("Canvas");
  engine::Button* button = engine::UI::NewButton("Level", canvas->transform(), "12", {0, 0}, {200, 100});
  auto* level = button->gameObject()->AddComponent<LevelButton>();
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  auto* empty = bare->AddComponent<LevelButton>();
  eng.Step();
  ASSERT_TRUE(level->levelText);
  EXPECT_EQ(level->levelText->text, "12");
  EXPECT_FALSE(empty->levelText) << "no child, no text";
}

}  // namespace
}  // namespace game::templates
