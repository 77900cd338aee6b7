/*
 * Picks the first play and menu states from the name of the active scene, then records the play
 * states it is given.
 */
#include "game/core/GameManager.h"

namespace game {

void GameManager::OnCreated() {
  engine::DontDestroyOnLoad(gameObject());
  AssignInstance(this);
}

void GameManager::OnStart() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  // With no active scene the game counts as being in the menu.
  bool gameplay = scene && scene->name() == "Gameplay";
  gamePlayState = gameplay ? GamePlayState::Game : GamePlayState::Menu;
  menuState = gameplay ? MenuState::GamePlay : MenuState::MainMenu;
}

void GameManager::SetGamePlayState(GamePlayState state) {
  gamePlayState = state;
  if (state == GamePlayState::Win || state == GamePlayState::Lose) StartRoutine(EndWait());
}

engine::Routine GameManager::EndWait() { co_await engine::WaitSeconds{endWaitSeconds}; }

}  // namespace game
