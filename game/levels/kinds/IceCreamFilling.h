// The cone's cream nozzle: while the finger is held it travels over the cream positions of the
// cone's cream object, laying a dollop on each, with a stream of cream falling under it. A release
// stops it where it is; the next hold goes on toward the same position. The last dollop ends the
// filling stage.
#pragma once
#include <optional>

#include "engine/core/Core.h"
#include "game/catalogues/IceCreamFillingManager.h"
#include "game/tools/ToolSound.h"
#include "game/tools/TouchSubscription.h"

namespace game {

class IceCreamFilling : public engine::Component {
 public:
  static constexpr float kCreamTime = 0.35f;  // seconds a dollop or a stream piece takes to land

  // Editor data.
  const engine::Prefab* creamPour = nullptr;  // one piece of the falling stream
  float moveTime = 3;                         // seconds to travel over every position
  engine::Ref<engine::Transform> creamSpawnPoint;

  // Run-time.
  engine::Ref<engine::Transform> creamParent;  // the cone's cream object; its children in laying order
  bool isHeld = false;
  bool isPouring = false;
  bool finished = false;
  bool tutorialShown = false;
  int index = 0;
  int creamPositions = 0;
  float timeForEachPos = 0;
  std::optional<IceCreamFillingProperties> fillingProperties;  // none before the first pick
  ToolSound fillingSound;

  // Takes the cream object to lay (the stage start, or a poop or fire filling's swap).
  void Init(engine::GameObject* creamObject);
  void SetFilling(IceCreamFillingProperties record);

  void OnHold(bool held);
  void OnStop();

  void OnFrame() override;

 private:
  engine::Transform* Nozzle() const;
  engine::Vec3 Outlet() const;
  void StartPouring();
  engine::Routine Travel();
  engine::Routine Stream();
  void LayDollop(int i);
  void Colour(engine::GameObject* piece, int i) const;
  void Complete();

  TouchSubscription touch_;
  float streamClock_ = 0;  // sixtieths of a second of stream poured so far, for its colours
};

// One dollop laid on the cone or one piece of the falling stream.
class Cream : public engine::Component {
 public:
  // Hidden until it lands at the position, turning to the rotation on the way.
  void Fall(engine::Vec3 position, engine::Quat rotation, float time);
  // Falls to the position, turning on its side, and goes back to the pool there.
  void Pour(engine::Vec3 position, float time);

 private:
  engine::Routine Move(engine::Vec3 target, float time, bool despawn);
  engine::Routine Turn(engine::Quat target, float time);
  void ShowMesh(bool on);
};

}  // namespace game
