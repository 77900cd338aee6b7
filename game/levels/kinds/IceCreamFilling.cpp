/*
 * Lays the cream of a cone dollop by dollop while the finger is held. Touches only set isHeld;
 * OnFrame starts the pour once a filling is chosen, and two routines then run side by side: Travel
 * moves the nozzle and lays dollops, Stream sends falling pieces from the outlet. They share
 * index, which Travel advances and Stream aims by, and which survives a release so that the next
 * hold goes on from there. Init must come first, as it supplies the positions and the touch
 * subscription. Cream, at the end, moves both the dollops and the stream pieces.
 */
#include "game/levels/kinds/IceCreamFilling.h"

#include <algorithm>
#include <string>

#include "engine/pool/PoolManager.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/core/EffectController.h"
#include "game/core/HapticFeedbackController.h"
#include "game/levels/kinds/IceCreamLevelManager.h"
#include "game/levels/regular/Pourer.h"
#include "game/ui/StageBar.h"
#include "game/ui/UIController.h"

namespace game {

using engine::Vec3;

void IceCreamFilling::Init(engine::GameObject* creamObject) {
  // Once: a second subscription would hear every touch twice.
  if (!touch_.Subscribe(
          this, [] {}, [this](bool held) { OnHold(held); }, [this] { OnStop(); }))
    engine::Log::Warning(name() + ": no InputManager to fill with");
  // A swap of cream objects mid-way starts the laying afresh on the new one.
  StopAllRoutines();
  isPouring = false;
  creamParent = creamObject ? creamObject->transform() : nullptr;
  index = 0;
  // Counted once, before laying: LayDollop spawns its copies under the same parent, so a later
  // childCount would take them for positions.
  creamPositions = creamParent ? creamParent->childCount() : 0;
  // A moveTime of 3 s over 12 positions gives 0.25 s for each.
  timeForEachPos = creamPositions > 0 ? moveTime / static_cast<float>(creamPositions) : 0;
  if (creamPositions == 0)
    engine::Log::Error(name() + ": the cone's cream has no dollop positions; the filling ends at its first pour");
  stage_bar::Reset();
}

void IceCreamFilling::SetFilling(IceCreamFillingProperties record) {
  // Choosing the same filling again changes nothing. A different one may be chosen midway: Colour
  // reads the record for each piece, so dollops already laid keep their colours.
  if (fillingProperties && fillingProperties->name == record.name) return;
  if (!fillingProperties)
    if (UIController* ui = UIController::Instance()) ui->ShowTutorial(5);
  fillingProperties = std::move(record);
}

void IceCreamFilling::OnHold(bool held) {
  if (!finished) isHeld = held;
}

void IceCreamFilling::OnStop() {
  if (finished) return;
  // Ends Travel and Stream together but keeps index; the next hold travels on from where the
  // nozzle stopped.
  StopAllRoutines();
  isPouring = false;
  fillingSound.Stop();
}

void IceCreamFilling::OnFrame() {
  // isPouring keeps a held finger from starting a second pair of routines on the next frame.
  if (fillingProperties && isHeld && !finished && !isPouring) StartPouring();
}

void IceCreamFilling::StartPouring() {
  isPouring = true;
  if (!tutorialShown) {
    tutorialShown = true;
    if (UIController* ui = UIController::Instance()) ui->DisableTutorial(true);
  }
  fillingSound.On(SoundType::CreamFilling, transform());
  StartRoutine(Travel());
}

engine::Transform* IceCreamFilling::Nozzle() const { return transform(); }

Vec3 IceCreamFilling::Outlet() const { return creamSpawnPoint ? creamSpawnPoint->position() : transform()->position(); }

engine::Routine IceCreamFilling::Travel() {
  // Completing here lets the level go on even when the cone has nothing to fill.
  if (creamPositions == 0 || !creamParent) {
    Complete();
    co_return;
  }
  // The spot above dollop i at the nozzle's own height, so the nozzle only moves sideways.
  auto over = [this](int i) {
    Vec3 p = creamParent->GetChild(i)->position();
    return Vec3(p.x, Nozzle()->position().y, p.z);
  };
  // Only a fresh cream starts here: the nozzle jumps to the first position and lays its dollop
  // without travel time. After a release index is at least 1 and this is skipped.
  if (index == 0) {
    Nozzle()->SetPosition(over(0));
    LayDollop(0);
    index = 1;
  }
  StartRoutine(Stream());
  // The time a frame runs past one dollop counts toward the next, so the cream takes moveTime at
  // any frame rate instead of up to a frame more per dollop.
  Vec3 from = Nozzle()->position();
  float t = 0;
  while (index < creamPositions) {
    co_await engine::NextFrame{};
    // The cone may have changed during the wait, so the parent and the child are checked before
    // use.
    if (!creamParent || index >= creamParent->childCount()) {
      Complete();
      co_return;
    }
    t = StepOver(t, timeForEachPos);
    // t counts in dollops: if a slow frame brings it to 2.3, two dollops are laid at once and 0.3
    // of the way to the next remains.
    for (; t >= 1 && index < creamPositions; t -= 1) {
      Nozzle()->SetPosition(over(index));
      LayDollop(index);
      ++index;
      if (ProgressBar* bar = stage_bar::Get())
        bar->UpdateProgress(static_cast<float>(index) / static_cast<float>(creamPositions));
      from = Nozzle()->position();
      // Looked at again after laying, because the next pass and the move below read the child at
      // the new index.
      if (index < creamPositions && index >= creamParent->childCount()) {
        Complete();
        co_return;
      }
    }
    if (index < creamPositions) Nozzle()->SetPosition(engine::Lerp(from, over(index), t));
  }
  Complete();
}

engine::Routine IceCreamFilling::Stream() {
  while (isPouring) {
    if (creamPour && creamParent && creamParent->childCount() > 0) {
      // Travel can push index to the end while this still runs; the clamp keeps the aim on an
      // existing child.
      int at = std::min(index, creamParent->childCount() - 1);
      const Vec3 nozzle = Nozzle()->position();
      // Straight below the nozzle, at the height of the dollop being laid.
      const Vec3 target(nozzle.x, creamParent->GetChild(at)->position().y, nozzle.z);
      if (engine::GameObject* piece = engine::PoolManager::Spawn(creamPour, Outlet(), engine::QuatIdentity)) {
        // Pour returns the piece to the pool when it lands, so the stream leaves nothing behind.
        if (auto* cream = piece->GetComponent<Cream>()) cream->Pour(target, kCreamTime);
        Colour(piece, static_cast<int>(streamClock_));
      }
    }
    HapticFeedbackController::TriggerHaptics(HapticKind::LightImpact);
    // The colours change at the pace of sixty pieces a second, whatever the frame rate.
    streamClock_ += engine::Time::FrameShare();
    co_await engine::NextFrame{};
  }
}

void IceCreamFilling::LayDollop(int i) {
  engine::Transform* position = creamParent ? creamParent->GetChild(i) : nullptr;
  if (!position) return;
  // The hidden dollop at the position serves as the template; its copy starts at the outlet and
  // falls into place.
  engine::GameObject* copy =
      engine::PoolManager::Spawn(position->gameObject(), Outlet(), engine::QuatIdentity, creamParent.get());
  if (!copy) return;
  // Dollops differ in size and shape along the swirl (each its own piece of the piped rope); the
  // copy, made from the template, takes its position's.
  copy->transform()->SetLocalScale(position->localScale());
  auto* shape = position->GetComponent<engine::MeshFilter>();
  auto* laid = copy->GetComponent<engine::MeshFilter>();
  if (shape && laid && shape->sharedMesh()) laid->SetSharedMesh(shape->sharedMesh());
  // The template is hidden, so the copy is activated here; Fall then keeps its mesh off until it
  // lands.
  copy->SetActive(true);
  if (auto* cream = copy->GetComponent<Cream>()) cream->Fall(position->position(), position->rotation(), kCreamTime);
  Colour(copy, i);
}

void IceCreamFilling::Colour(engine::GameObject* piece, int i) const {
  // No colours: the template's own stays.
  if (!fillingProperties || fillingProperties->fillingColours.empty()) return;
  const auto& colours = fillingProperties->fillingColours;
  // The colours repeat in order: with three of them, dollop 4 takes 4 % 3 = 1, the second.
  const engine::Color c = colours[static_cast<size_t>(i) % colours.size()];
  for (auto* r : piece->GetComponentsInChildren<engine::Renderer>(true)) r->material()->SetColor(c);
}

void IceCreamFilling::Complete() {
  // Both flags are set before anything else: isPouring ends Stream's loop, and finished makes
  // OnFrame, OnHold and OnStop ignore further touches.
  isPouring = false;
  finished = true;
  StopAllRoutines();
  fillingSound.Release();
  UIController* ui = UIController::Instance();
  stage_bar::Set(1);
  if (ui) {
    ui->DisableIceCreamFillingMenu();
    ui->DisableTutorial(false);
  }
  if (EffectController* effects = EffectController::Instance())
    effects->SetPositionAndPlay("Stage", IceCreamLevelManager::kStageEffectSpot, true);
  if (ui) {
    ui->ShowGreetText();
    ui->CompleteStage();
  }
  // Told last, after the bar, menu and greeting of this stage are settled.
  if (IceCreamLevelManager* level = IceCreamLevelManager::Instance()) level->CompleteFillingStage();
}

// Dollops and stream pieces.

void Cream::Fall(Vec3 position, engine::Quat rotation, float time) {
  // The dollop falls unseen while the stream pieces show the flow; Move turns the mesh on at the
  // landing.
  ShowMesh(false);
  StopAllRoutines();
  StartRoutine(Move(position, time, false));
  StartRoutine(Turn(rotation, time));
}

void Cream::Pour(Vec3 position, float time) {
  // Pieces are reused from the pool, so movement left from an earlier use is stopped first.
  StopAllRoutines();
  StartRoutine(Move(position, time, true));
  StartRoutine(Turn(engine::Euler(0, 0, 90), time));
}

engine::Routine Cream::Move(Vec3 target, float time, bool despawn) {
  const Vec3 from = transform()->position();
  for (float t = 0; t < 1;) {
    co_await engine::NextFrame{};
    t = StepOver(t, time);
    transform()->SetPosition(engine::Lerp(from, target, t));
  }
  // A stream piece is spent on landing, while a dollop stays as part of the cone.
  if (despawn)
    engine::PoolManager::Despawn(gameObject());
  else
    ShowMesh(true);
}

engine::Routine Cream::Turn(engine::Quat target, float time) {
  // The turn takes the middle of the fall: for a time of 1 s it waits 0.3 s and turns for 0.4 s,
  // ending at about 0.7 s, before the landing.
  co_await engine::WaitSeconds{0.3f * time};
  // Read after the wait, so the turn starts from the rotation the piece has at that moment.
  const engine::Quat from = transform()->rotation();
  for (float t = 0; t < 1;) {
    t = StepOver(t, 0.4f * time);
    transform()->SetRotation(engine::Slerp(from, target, t));
    if (t < 1) co_await engine::NextFrame{};
  }
}

void Cream::ShowMesh(bool on) {
  // Only the renderers are switched; the object stays active and its routines go on.
  for (auto* r : GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(on);
}

}  // namespace game
