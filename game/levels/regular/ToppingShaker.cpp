/*
 * Runs a topping stage from the first pick to the hand-over to the level flow. Choose stores the
 * topping and tweens the container in, and input stays off until that tween lands. From then on
 * OnFrame drags the container while the finger is held, and Move starts PourToppings, whose shakes
 * pass through chained tweens to SpawnTopping. That counts the shake, spawns its pieces and calls
 * CheckCounts, which ends the stage once the count is reached. Finish sets finished, which tween
 * callbacks and late shakes test, then leads through Continue to CompleteStage.
 */
#include "game/levels/regular/ToppingShaker.h"

#include "engine/render/Projector.h"
#include "engine/store/Random.h"
#include "game/core/HapticFeedbackController.h"
#include "game/core/InputManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SNPInterstitials.h"
#include "game/levels/regular/RandomTurn.h"
#include "game/levels/regular/TemplateSpawn.h"
#include "game/levels/regular/Topping.h"
#include "game/tools/ToolBounds.h"
#include "game/ui/UIController.h"

namespace game {

using engine::Vec3;

namespace {
}  // namespace

void ToppingShaker::OnStart() { FirstFrame(); }

// Reached from OnStart or from Choose, whichever comes first, so a pick made before the start
// still finds its renderer and cursor. The flag keeps the touch subscription to one.
void ToppingShaker::FirstFrame() {
  if (firstFrameDone_) return;
  firstFrameDone_ = true;
  if (!touch_.Subscribe(
          this, [this] { OnTap(); }, [this](bool held) { OnHold(held); }, [this] { OnStop(); }))
    engine::Log::Warning(name() + ": no InputManager to shake with");
  if (policy.resetsInputOnStart)
    if (InputManager* input = InputManager::Instance()) {
      input->ResetMousePos();
      input->isRotated = false;
    }
  bounds = BoundsOrUnbounded(boundry.get(), name());
  if (!toppingContainer) {
    engine::Log::Error(name() + ": no container to shake");
    return;
  }
  if (auto* projector = toppingContainer->gameObject()->GetComponentInChildren<engine::Projector>(true))
    cursor_ = projector->gameObject();
  containerRenderer_ = toppingContainer->gameObject()->GetComponentInChildren<engine::Renderer>(true);
  toppingContainer->gameObject()->SetActive(false);
}

void ToppingShaker::Choose(ShakerTopping topping) {
  FirstFrame();
  topping_ = std::move(topping);
  hasTopping_ = true;
  piece_ = topping_.toppingPrefab.empty() ? nullptr : engine::Prefabs::Load(topping_.toppingPrefab);
  // With no template the shakes still run and count towards the bar and the finish; they just
  // spawn no pieces.
  if (!piece_)
    engine::Log::Error(name() + ": topping '" + topping_.name + "' has no piece template; it shakes nothing");
  if (containerRenderer_ && topping_.containerTexture)
    containerRenderer_->material()->SetMainTexture(topping_.containerTexture);
  // A pick after the end changes the look alone: input stays off for good.
  if (finished || !toppingContainer) return;
  InputManager* input = InputManager::Instance();
  // A later pick leaves the container where it is and restarts the drag from there, so the offset
  // gathered so far is not applied a second time.
  if (started) {
    if (input) input->ResetMousePos();
    startPos = toppingContainer->position();
    return;
  }
  started = true;
  if (UIController* ui = UIController::Instance()) ui->ShowTutorial(6);
  Vec3 rest = DropInTarget();
  toppingContainer->SetPosition(rest + Vec3(0, kDropInHeight, 0));
  toppingContainer->gameObject()->SetActive(true);
  // Input opens on landing, because Move writes the position every held frame and would fight the
  // tween. startPos is taken at the rest height, which Move then keeps as the container's y.
  engine::DOMove(toppingContainer.get(), rest, kDropInTime).SetEase(engine::Ease::OutQuad).OnComplete([this] {
    if (finished) return;
    SetCursor(true);
    inputEnabled = true;
    if (InputManager* in = InputManager::Instance()) in->ResetMousePos();
    startPos = toppingContainer->position();
  });
}

Vec3 ToppingShaker::DropInTarget() const { return toppingContainer->position(); }

void ToppingShaker::SetCursor(bool on) {
  if (cursor_) cursor_->SetActive(on);
}

void ToppingShaker::ShowDone(bool on) {
  UIController* ui = UIController::Instance();
  if (ui && ui->DoneButton) ui->DoneButton->SetActive(on);
}

// Each drag is measured from where the container stands at the tap; with the old startPos it would
// jump back to where the previous drag began.
void ToppingShaker::OnTap() {
  if (inputEnabled && toppingContainer) startPos = toppingContainer->position();
}

void ToppingShaker::OnHold(bool held) {
  if (inputEnabled) isHeld = held;
}

// Stopping the routines ends PourToppings without running its loop test, so isPouring must be
// cleared by hand. Left true, it would keep Move from ever starting the next pour.
void ToppingShaker::OnStop() {
  if (!inputEnabled) return;
  StopAllRoutines();
  isPouring = false;
  // The rattle loops: it rests with the finger (a shake under way still finishes and spawns).
  sound.Pause();
}

void ToppingShaker::OnFrame() {
  if (inputEnabled && isHeld) Move();
}

// The offset is taken from the start of the drag, not added frame by frame. With startPos.x 2,
// start.x - end.x of 3 and a multiplier of 1 the target is 5, and an upper bound of 4 holds it at
// 4. The input's y drives world z.
void ToppingShaker::Move() {
  InputManager* input = InputManager::Instance();
  if (!input || !toppingContainer) return;
  if (policy.boundsEachFrame) bounds = BoundsOrUnbounded(boundry.get(), name());
  const Vec3 start = input->startPos, end = input->endPos;
  const Vec3 mn = bounds.min(), mx = bounds.max();
  float x = engine::Mathf::Clamp(startPos.x + (start.x - end.x) * inputMultiplier, mn.x, mx.x);
  float z = engine::Mathf::Clamp(startPos.z + (start.y - end.y) * inputMultiplier, mn.z, mx.z);
  toppingContainer->SetPosition({x, startPos.y, z});
  // One pour routine runs at a time; the flag is set before the start so that the following frames
  // do not add more.
  if (!isPouring) {
    isPouring = true;
    StartRoutine(PourToppings());
  }
  if (!tutorialShown) {
    tutorialShown = true;
    if (UIController* ui = UIController::Instance()) ui->DisableTutorial(true);
  }
}

engine::Routine ToppingShaker::PourToppings() {
  // Each shake is due delay after the last one was due, not after the frame it came in: waited
  // out from that frame, a slow frame rate would shake up to a frame late every time.
  double due = engine::Time::time();
  while (isPouring && hasTopping_) {
    PourTopping();
    // A cadence of zero would shake without end inside one frame.
    if (delay <= 0) {
      co_await engine::NextFrame{};
      continue;
    }
    // With a delay of 0.3 and a first shake at 10.0, the next are due at 10.3 and 10.6. If the
    // frame for 10.3 comes at 10.35, the one after is still due at 10.6.
    due += delay;
    // At least one frame passes even when due is already behind, so after a long stall the missed
    // shakes are made up one per frame.
    do {
      co_await engine::NextFrame{};
    } while (engine::Time::time() < due);
  }
}

// The first child is tweened in local y because Move sets the container's own position. Pieces
// appear 0.2 s into the shake (0.05 up, 0.15 jolt), and the 0.1 s return makes 0.3 s, equal to the
// default delay. Without a child they spawn at once.
void ToppingShaker::PourTopping() {
  sound.On(SoundType::Shaker, transform());
  engine::Transform* shaking = toppingContainer ? toppingContainer->GetChild(0) : nullptr;
  if (!shaking) {
    SpawnTopping();
    return;
  }
  // Up a little, then the jolt that throws the pieces out, and back.
  pourTween = engine::DOLocalMoveY(shaking, 0.25f, 0.05f).SetEase(engine::Ease::InOutQuad).OnComplete([this, shaking] {
    engine::DOLocalMoveY(shaking, 1.5f, 0.15f).SetEase(engine::Ease::InOutBounce).OnComplete([this, shaking] {
      SpawnTopping();
      engine::DOLocalMoveY(shaking, 0, 0.1f).SetEase(engine::Ease::InOutBounce);
    });
  });
}

void ToppingShaker::SpawnTopping() {
  // A shake still in the air when the stage ended: nothing more is counted or spawned.
  if (finished) return;
  // Counts shakes, not pieces: a topping with toppingAmount 5 still adds 1.
  ++currentToppingCount;
  HapticFeedbackController::TriggerHaptics(HapticKind::LightImpact);
  if (piece_)
    for (int i = 0; i < topping_.toppingAmount; ++i) SpawnPiece();
  CheckCounts();
}

void ToppingShaker::SpawnPiece() {
  Vec3 at = toppingContainer ? toppingContainer->position() : transform()->position();
  if (toppingSpawnPoint) {
    engine::Bounds box = toppingSpawnPoint->bounds();
    Vec3 lo = box.min(), hi = box.max();
    at = {engine::Random::Range(lo.x, hi.x), engine::Random::Range(lo.y, hi.y), engine::Random::Range(lo.z, hi.z)};
  }
  engine::GameObject* piece = SpawnAtTemplateRotation(piece_, at, PieceParent());
  if (!piece) return;
  engine::Transform* t = piece->transform();
  if (topping_.randomRotation) t->SetEulerAngles(TurnedAtRandom(t->eulerAngles(), topping_.rotateAxis));
  if (policy.pieceScale != 1) t->SetLocalScale(t->localScale() * policy.pieceScale);
  if (auto* topping = piece->GetComponent<Topping>()) {
    // Left empty when the topping lists no colours, and still passed on: SetColour then restores
    // the template's colour, which a reused piece may have lost in an earlier spawn.
    std::optional<engine::Color> colour;
    if (!topping_.colours.empty())
      colour =
          topping_.colours[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(topping_.colours.size())))];
    topping->SetColour(colour);
  }
  if (topping_.revengeType != RevengeType::None) CountRevengePiece();
}

// Runs once per piece, so a shake of 5 pieces updates the satisfaction 5 times. goalChosen limits
// the goal animation to one play. The hook at the end is called even when the policy does not
// count revenge.
void ToppingShaker::CountRevengePiece() {
  if (policy.countsRevenge)
    if (LevelManager* levels = LevelManager::Instance()) {
      if (levels->IsRevengeLevel()) {
        levels->UpdateRevengeCustomerSatisfaction();
        if (!goalChosen && levels->GetRevengeLevelGoalType() == RevengeGoalType::Topping &&
            topping_.name == levels->GetRevengeLevelGoal()) {
          goalChosen = true;
          if (UIController* ui = UIController::Instance()) ui->StartRoutine(ui->PlayGoalAnim(true));
        }
      } else {
        levels->UpdateCustomerSatisfaction();
      }
    }
  OnRevengePiece(topping_.revengeType);
}

void ToppingShaker::CheckCounts() {
  if (PlayerData::TOPPINGBARDISABLED.Get() == 0) {
    UIController* ui = UIController::Instance();
    if (ui && ui->progressBar) {
      // With 4 of 8 shakes the fill is 0.5. It passes 1 when shaking goes on beyond
      // maxToppingCount, and a maximum of 0 counts as full instead of dividing by it.
      float fill = maxToppingCount > 0 ? static_cast<float>(currentToppingCount) / maxToppingCount : 1.0f;
      ui->progressBar->UpdateProgress(fill);
    }
    if (currentToppingCount >= maxToppingCount) ShowDone(true);
  }
  // Tested even with the bar disabled, and after Done is shown: when one shake reaches both
  // counts, the finish must come last to hide the button again.
  if (currentToppingCount >= finishToppingCount) Finish();
}

void ToppingShaker::Finish() {
  if (finished) return;
  finished = true;
  // Must come before CompleteTopping is started, or it would stop that routine too.
  StopAllRoutines();
  // The shake in flight and a drop-in still under way end here, so neither acts after the end.
  pourTween.Kill();
  // pourTween is just the first tween of a shake; the jolt and the return are tweens of the child
  // and are killed there.
  if (toppingContainer) {
    engine::DOKill(toppingContainer.get());
    if (engine::Transform* shaking = toppingContainer->GetChild(0)) engine::DOKill(shaking);
  }
  if (gameObject()->activeInHierarchy()) {
    StartRoutine(CompleteTopping());
    return;
  }
  // Hidden, it cannot host the finish: end at once rather than leave the stage hanging.
  engine::Log::Warning(name() + ": finished while hidden");
  isPouring = inputEnabled = false;
  sound.Release();
  ShowDone(false);
  Continue();
}

engine::Routine ToppingShaker::CompleteTopping() {
  isPouring = false;
  inputEnabled = false;
  sound.Release();
  ShowDone(false);
  if (UIController* ui = UIController::Instance()) ui->DisableTutorial(false);
  SetCursor(false);
  OnFinishing();
  co_await engine::NextFrame{};
  // A container that never came in is not moved. The exit is not awaited: Continue follows at
  // once.
  if (started && toppingContainer) engine::DOMoveX(toppingContainer.get(), kExitX, kExitTime);
  Continue();
}

void ToppingShaker::Continue() {
  if (policy.pausesTimeAtFinish) engine::Time::SetTimeScale(0);
  // The time scale goes back to 1 before CompleteStage whether or not the policy stopped it, so
  // the next stage does not begin with time standing still.
  SNPInterstitials::Show("post_topping", this, [this] {
    engine::Time::SetTimeScale(1);
    CompleteStage();
  });
}

}  // namespace game
