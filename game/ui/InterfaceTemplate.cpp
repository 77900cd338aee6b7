/*
 * Keeps a settings object's section list pointing at its own sections through copies, and lets a
 * level button pick up its label.
 */
#include "game/ui/InterfaceTemplate.h"

#include "engine/ui/Text.h"

namespace game::templates {

UISettings::UISettings(const UISettings& other)
    : levelSettings(other.levelSettings),
      gamePlaySettings(other.gamePlaySettings),
      mainMenuSettings(other.mainMenuSettings),
      endScreenSettings(other.endScreenSettings),
      gameOverSettings(other.gameOverSettings),
      bossLevelSettings(other.bossLevelSettings) {
  // The list holds addresses of members, so it is rebuilt here; copied pointers would lead into
  // the other object and dangle once that is gone.
  Bind();
}

UISettings& UISettings::operator=(const UISettings& other) {
  levelSettings = other.levelSettings;
  gamePlaySettings = other.gamePlaySettings;
  mainMenuSettings = other.mainMenuSettings;
  endScreenSettings = other.endScreenSettings;
  gameOverSettings = other.gameOverSettings;
  bossLevelSettings = other.bossLevelSettings;
  Bind();
  return *this;
}

void UISettings::Bind() {
  settingsEditorBases = {&levelSettings,     &gamePlaySettings, &mainMenuSettings,
                         &endScreenSettings, &gameOverSettings, &bossLevelSettings};
}

void LevelButton::OnStart() {
  engine::Transform* t = transform();
  // Without children, levelText keeps the value it had.
  if (t->childCount() == 0) return;
  levelText = t->GetChild(0)->gameObject()->GetComponent<engine::Text>();
}

}  // namespace game::templates
