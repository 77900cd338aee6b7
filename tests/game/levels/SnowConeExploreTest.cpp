/*
 * Plays the snow-cone level from scoop to serving with scripted finger strokes, printing
 * positions, camera and state instead of asserting on them. Each stage waits for the level's state
 * to change before the next stroke, since the strokes are timed for one stage at a time.
 */
#include "KindLevelFixture.h"
#include "engine/physics/Rigidbody.h"

namespace game::testing {
namespace {

class SnowConeExplore : public KindLevelFixture {};

TEST_F(SnowConeExplore, Runs) {
  engine::Log::SetPrintLevel(engine::LogLevel::Warning);
  StartSnowCone();
  Until([&] { return snowCone->currentState == SnowConeLevelStates::SCOOP; }, "scoop");
  Seconds(1.2f);
  auto* sc = snowCone->scoopController.get();
  auto pos = [&] { return sc->scooper->position(); };
  printf("scooper %f %f cam %d\n", pos().x, pos().y, Camera());
  float x = 270, y = 600;
  Down(x, y);
  // Shares x and y by reference and updates them only after the loop, so every step interpolates
  // from the same start and the next call continues from there: 270 to 370 in 20 steps moves 5
  // pixels at a time.
  auto moveTo = [&](float tx, float ty, int steps) {
    for (int i = 1; i <= steps; ++i) Move(x + (tx - x) * i / steps, y + (ty - y) * i / steps);
    x = tx;
    y = ty;
  };
  moveTo(370, 600, 20);
  printf("right: %f %f\n", pos().x, pos().y);
  moveTo(370, 480, 20);
  printf("down: %f %f\n", pos().x, pos().y);
  moveTo(270, 480, 20);
  printf("left: %f %f\n", pos().x, pos().y);
  Frames(20);
  // Ten climbs of 15 pixels take y from 480 to 630, showing at which height cubes are held.
  for (int i = 0; i < 10; ++i) {
    moveTo(270, y + 15, 6);
    printf("up: %f %f inside %d\n", pos().x, pos().y, sc->CubesInside());
  }
  Up(x, y);
  Frames(90);
  printf("state input %d cam %d swiping %d\n", sc->inputEnabled, Camera(), InputManager::Instance()->IsSwiping);
  // swipe down
  Down(270, 600);
  for (int i = 1; i <= 10; ++i) Move(270, 600 - i * 25);
  Up(270, 350);
  Until([&] { return snowCone->currentState == SnowConeLevelStates::BLEND; }, "blend", 900);
  printf("cubes in blender %zu\n", snowCone->cubes.size());
  Seconds(0.5f);
  // The finger stays down until the state reaches SYRUP.
  Down(270, 480);
  Until([&] { return snowCone->currentState == SnowConeLevelStates::SYRUP; }, "syrup", 900);
  Up(270, 480);
  Seconds(2.5f);
  printf("bottle at %f %f %f input %d\n", snowCone->syrupController->transform()->position().x,
         snowCone->syrupController->transform()->position().y, snowCone->syrupController->transform()->position().z,
         snowCone->syrupController->inputEnabled);
  Down(270, 480);
  int painted = 0;
  for (int i = 0; i < 120; ++i) {
    Move(270 + 40 * std::sin(i * 0.1f), 480 + 30 * std::cos(i * 0.13f));
    // Adds one for each move that leaves a collider in hit, so 120 is the most possible.
    painted += snowCone->syrupController->hit.collider != nullptr;
  }
  Up(270, 480);
  printf("ray hits %d done %d\n", painted, UI().DoneButton && UI().DoneButton->activeSelf());
  UI().FinishTopping();
  Seconds(4);
  for (auto& s : Placements()) printf("ad %s\n", s.c_str());
  printf("cup parent %s\n", snowCone->cup->transform()->parent()->name().c_str());
}

}  // namespace
}  // namespace game::testing
