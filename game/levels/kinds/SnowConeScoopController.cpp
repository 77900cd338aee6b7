/*
 * Moves the ice scoop through its stage: dragged by the finger, carried to the pouring spot once
 * it holds enough cubes, then tipped by a swipe down. OnFrame reads the input and chooses between
 * dragging and tipping, while inputEnabled shuts it out during the scripted moves. Movement goes
 * through MoveBodyTo, which leaves a short leg for OnPhysicsStep to carry out, so that the scoop
 * pushes the cubes through physics. Tip ends by handing control back to the level manager.
 */
#include "game/levels/kinds/SnowConeScoopController.h"

#include "engine/physics/Collider.h"

#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/InputManager.h"
#include "game/core/PhysicsManager.h"
#include "game/levels/kinds/KindStages.h"
#include "game/levels/kinds/SnowConeLevelManager.h"
#include "game/levels/regular/Pourer.h"
#include "game/ui/UIController.h"

namespace game {

using engine::Vec3;

void SnowConeScoopController::OnStart() {
  iceCubes.clear();
  SnowConeLevelManager* level = SnowConeLevelManager::Instance();
  // The list is taken while all the cubes are still under the tray; the level manager later moves
  // some of them to the blender.
  if (level && level->tray)
    for (auto* body : level->tray->GetComponentsInChildren<engine::Rigidbody>(true)) iceCubes.emplace_back(body);
}

engine::Rigidbody* SnowConeScoopController::Body() const {
  return scooper ? scooper->gameObject()->GetComponent<engine::Rigidbody>() : nullptr;
}

void SnowConeScoopController::StartStage() {
  if (!touch_.Subscribe(
          this, [this] { OnTap(); }, [this](bool held) { OnHold(held); }, [this] { OnStop(); }))
    engine::Log::Warning(name() + ": no InputManager to scoop with");
  // The factor applies to the current gravity, so this relies on the level manager having reset it
  // first; the manager resets it again when blending starts.
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->MultiplyGravity(kGravity);
  inputEnabled = true;
  if (UIController* ui = UIController::Instance()) ui->ShowTutorial(0);
  if (InputManager* input = InputManager::Instance()) input->ResetMousePos();
  if (scooper) startPos = scooper->position();
}

void SnowConeScoopController::OnTap() {
  // Each touch drags from where the scoop stands now, so a new touch does not make it jump back.
  if (inputEnabled && scooper) startPos = scooper->position();
}

void SnowConeScoopController::OnHold(bool held) { isHeld = held; }

void SnowConeScoopController::OnFrame() {
  if (!inputEnabled) return;
  InputManager* input = InputManager::Instance();
  if (!input) return;
  if (input->IsSwiping) {
    // After the take-away only a swipe down goes on.
    if (input->swipeDown) {
      if (UIController* ui = UIController::Instance()) ui->DisableTutorial(false);
      StartRoutine(Tip());
    }
    return;
  }
  if (isHeld) Drag();
}

void SnowConeScoopController::Drag() {
  InputManager* input = InputManager::Instance();
  if (!scooper || !input) return;
  if (!hasStarted) {
    hasStarted = true;
    if (UIController* ui = UIController::Instance()) ui->DisableTutorial(true);
  }
  const Vec3 start = input->startPos, end = input->endPos;
  const float bottom = scoopBottomPosition ? scoopBottomPosition->position().y : startPos.y;
  // The target is the touch's start position plus the whole finger offset, not a sum of frame
  // steps, so no error builds up. With startPos.x 2, an offset of 0.5 and a multiplier of 4, x
  // becomes 4. Height cannot go below the bottom marker, and depth stays fixed.
  Vec3 to{startPos.x + (start.x - end.x) * inputMultiplier,
          engine::Mathf::Clamp(startPos.y + (start.y - end.y) * inputMultiplier, bottom, 100.0f), startPos.z};
  const float top = scoopTopPosition ? scoopTopPosition->position().y : bottom;
  Vec3 euler = engine::EulerAngles(scooper->rotation());
  // The tilt follows the height: at the bottom it is scoopMinAngle, halfway to the top marker the
  // mean of both angles. The other two angles are kept.
  euler.x = engine::Mathf::Lerp(scoopMinAngle, scoopMaxAngle, engine::Mathf::InverseLerp(bottom, top, to.y));
  MoveBodyTo(to, engine::Euler(euler));
  // Lifting alone is not enough: with too few cubes in the dish the drag simply goes on, and the
  // player can dip again.
  if (scoopEndPosition && to.y > scoopEndPosition->position().y && CubesInside() >= cubesToComplete)
    StartRoutine(TakeAway());
}

void SnowConeScoopController::MoveBodyTo(const Vec3& position, const engine::Quat& rotation) {
  if (!Body()) {
    // Without a rigid body there is no physics step to wait for, so the transform is set directly.
    scooper->SetPositionAndRotation(position, rotation);
    return;
  }
  // A new call replaces an unfinished leg and starts from where the scoop actually is. The leg is
  // meant to last one frame.
  leg_ = {scooper->position(), position, scooper->rotation(), rotation, engine::Time::deltaTime(), 0, true};
}

void SnowConeScoopController::OnPhysicsStep() {
  engine::Rigidbody* body = Body();
  if (!leg_.active || !body) return;
  leg_.elapsed += engine::Time::fixedDeltaTime();
  // At 60 fps a frame is shorter than a step: the first step goes all the way, as it always did.
  const float t = leg_.time > 0 ? leg_.elapsed / leg_.time : 1;
  // On long frames the leg is split over several steps: with a 0.04 s frame and 0.02 s steps, t is
  // 0.5 and then 1. The last step uses the exact target and ends the leg, so the body is not
  // driven further until a new one is set.
  if (t >= 1) {
    leg_.active = false;
    body->MovePosition(leg_.toPos);
    body->MoveRotation(leg_.toRot);
    return;
  }
  body->MovePosition(engine::Lerp(leg_.fromPos, leg_.toPos, t));
  body->MoveRotation(engine::Slerp(leg_.fromRot, leg_.toRot, t));
}

int SnowConeScoopController::CubesInside() const {
  // The dish is its colliders' box: the floor alone is thinner than a cube, and the handle's
  // renderer reaches over cubes left in the tray.
  if (!scooper) return 0;
  std::vector<engine::Collider*> walls = scooper->gameObject()->GetComponentsInChildren<engine::Collider>();
  if (walls.empty()) return 0;
  // Starts from a real collider's box; growing a default box could pull in a point the scoop does
  // not cover.
  engine::Bounds box = walls.front()->bounds();
  for (engine::Collider* c : walls) {
    box.Encapsulate(c->bounds().min());
    box.Encapsulate(c->bounds().max());
  }
  int n = 0;
  for (const auto& cube : iceCubes)
    if (cube && box.Contains(cube->transform()->position())) ++n;
  return n;
}

engine::Routine SnowConeScoopController::TakeAway() {
  KindStages::Camera(26);
  // Stops OnFrame from dragging against this move or starting a second take-away, as the height
  // condition still holds.
  inputEnabled = false;
  if (UIController* ui = UIController::Instance()) ui->DisableTutorial(false);
  if (scooper && scoopPourPosition) {
    const Vec3 from = scooper->position();
    for (float t = 0; t < 1;) {
      // Capped at 1 so that the last pass lands exactly on the pouring spot.
      t = std::min(t + engine::Time::deltaTime() / kTakeAwayTime, 1.0f);
      MoveBodyTo(engine::Lerp(from, scoopPourPosition->position(), t), scooper->rotation());
      co_await engine::NextFrame{};
    }
  }
  touch_.Unsubscribe();
  if (InputManager* input = InputManager::Instance()) {
    // From here the input is read as swipes; the reset clears what the drag left behind.
    input->SetSwipe(true);
    input->Reset();
  }
  if (UIController* ui = UIController::Instance()) ui->ShowTutorial(2);
  // Enabled last, so a swipe cannot tip the scoop before it has arrived.
  inputEnabled = true;
}

engine::Routine SnowConeScoopController::Tip() {
  inputEnabled = false;
  if (scooper && scoopPourPosition) {
    const engine::Quat from = scooper->rotation();
    for (float t = 0; t < 1;) {
      t = StepOver(t, pourRotateTime);
      MoveBodyTo(scooper->position(), engine::Slerp(from, scoopPourPosition->rotation(), t));
      co_await engine::NextFrame{};
    }
  }
  // Gives the cubes time to fall, because CompleteScoopingStage takes along only those inside the
  // blender's box at that moment.
  co_await engine::WaitSeconds{kTipWait};
  // The exit is not awaited: the stage completes while the scoop is still sliding out.
  if (scooper) engine::DOMoveX(scooper.get(), scooper->position().x + kExitDistance, kExitTime);
  if (SnowConeLevelManager* level = SnowConeLevelManager::Instance()) level->CompleteScoopingStage();
}

}  // namespace game
