// The classes of a generic interface template: parameter holders of six screen kinds, a settings
// object with one editor section per kind, and a level-select button. No screen of the game is
// built from them and nothing reads them; they exist so that a scene or an asset may hold them.
// Their MainMenu and Gameplay have nothing to do with the screen controller's screens.
#pragma once
#include <array>

#include "engine/core/Core.h"
#include "engine/render/Texture.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game::templates {

// One editor section; Draw paints it into a screen rectangle.
class SettingsEditorBase {
 public:
  virtual ~SettingsEditorBase() = default;
  float yOffset = 0;
  bool show = false;
  virtual void Draw(const engine::Rect& rect) = 0;
};

class LevelSelectSettings final : public SettingsEditorBase {
 public:
  void Draw(const engine::Rect&) override {}
};
class GamePlayScreenSettings final : public SettingsEditorBase {
 public:
  void Draw(const engine::Rect&) override {}
};
class MainMenuScreenSettings final : public SettingsEditorBase {
 public:
  void Draw(const engine::Rect&) override {}
};
class EndScreenSettings final : public SettingsEditorBase {
 public:
  void Draw(const engine::Rect&) override {}
};
class GameOverScreenSettings final : public SettingsEditorBase {
 public:
  void Draw(const engine::Rect&) override {}
};
class BossLevelScreenSettings final : public SettingsEditorBase {
 public:
  void Draw(const engine::Rect&) override {}
};

// One section of each kind; settingsEditorBases lists this object's own six, in that order (a
// copy lists its own).
class UISettings {
 public:
  UISettings() { Bind(); }
  UISettings(const UISettings& other);
  UISettings& operator=(const UISettings& other);

  LevelSelectSettings levelSettings;
  GamePlayScreenSettings gamePlaySettings;
  MainMenuScreenSettings mainMenuSettings;
  EndScreenSettings endScreenSettings;
  GameOverScreenSettings gameOverSettings;
  BossLevelScreenSettings bossLevelSettings;
  std::array<SettingsEditorBase*, 6> settingsEditorBases{};

 private:
  void Bind();
};

// Image, text and colour references of the six screen kinds.
struct MainMenu {
  engine::Ref<engine::Image> CoinsImgComp, NumCoinsImgComp, PlayImgComp;
};
struct Gameplay {
  engine::Ref<engine::Image> NextImgComp, RestartImgComp, SelectImgComp, ProgressImgComp, FreeVideoImgComp;
};
struct GameOver {
  engine::Ref<engine::Text> FailedTextComp;
  engine::Ref<engine::Image> RetryImgComp;
};
struct LevelSelect {};
struct BossLevel {
  engine::Color BgColor{0, 0, 0, 1};
  engine::Ref<engine::Text> BattleTextComp;
  engine::Ref<engine::Image> BattleImgComp;
};
struct EndScreen {
  engine::Ref<engine::Image> CoinImgComp;
  engine::Color BgColor{0, 0, 0, 1};
};

class UIParamsEditor : public engine::Component {
 public:
  MainMenu mainmenu;
  Gameplay gameplay;
  GameOver gameover;
  LevelSelect levelselect;
  BossLevel bosslevel;
  EndScreen endscreen;
};

// A level-select button: on its first frame it takes its first child's text.
class LevelButton : public engine::Component {
 public:
  engine::Ref<engine::Text> levelText;
  int day = 0;
  int level = 0;

  void OnStart() override;
};

}  // namespace game::templates
