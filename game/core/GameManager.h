// The play and menu states of the game. Survives scene loads.
#pragma once
#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace game {

enum class GamePlayState { Menu = 0, Game = 1, Lose = 2, Win = 3 };
enum class MenuState { MainMenu = 0, GamePlay = 1, GameOver = 2 };

class GameManager : public engine::Component, public Singleton<GameManager> {
 public:
  GamePlayState gamePlayState = GamePlayState::Menu;
  MenuState menuState = MenuState::MainMenu;
  float endWaitSeconds = 1;

  // Win and Lose only start a wait.
  void SetGamePlayState(GamePlayState state);

  void OnCreated() override;
  void OnStart() override;

 private:
  engine::Routine EndWait();
};

}  // namespace game
