/*
 * Switches the preset pieces on, passing each to AddPiece, then waits kWait seconds before it
 * closes the stage and starts pouring.
 */
#include "game/levels/regular/PoopSpawning.h"

namespace game {

engine::Routine PoopSpawning::StartStage() {
  SpawnPoop();
  co_await engine::WaitSeconds{kWait};
  CompleteStage();
}

void PoopSpawning::SpawnPoop() {
  for (const auto& piece : poopPieces) {
    if (!piece) continue;
    piece->SetActive(true);
    AddPiece(piece.get());
  }
}

void PoopSpawning::CompleteStage() {
  CloseStage(false, true);
  StartPouring();
}

}  // namespace game
