/*
 * Takes a pair of spatulas through the tool stages of a level, with routines that move the rig,
 * the spatulas and the hands over time. The state field tells which stage is live, and OnUpdate
 * works only in the scraping one. SetScrapState begins the passes; OnUpdate measures them by the z
 * of spatula 0 and steps ScrappingStageIndex. After the last pass CompleteScraping sends the
 * leftover pieces to the cup, moves the rig away and goes on through an interstitial to
 * CompleteLevel. The stage methods use the lists that OnStart fills, so it has to run first.
 */
#include "game/tools/SpatulaManager.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "game/core/CameraManager.h"
#include "game/core/EffectController.h"
#include "game/core/HandController.h"
#include "game/core/HapticFeedbackController.h"
#include "game/core/InputManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PhysicsManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SNPInterstitials.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/levels/regular/JellyCubeRb.h"
#include "game/tools/SpatulaSmashing.h"
#include "game/ui/StageBar.h"
#include "game/ui/UIController.h"

namespace game {

using engine::Vec3;

namespace {

UIController* UI() { return UIController::Instance(); }

}  // namespace

void SpatulaManager::OnCreated() {
  AssignInstance(this);
  // For an animation event; no code sets the state this way.
  RegisterMessage("ChangeState", [this](const engine::MessageArg& arg) {
    if (const int* s = std::get_if<int>(&arg)) ChangeState(static_cast<SpatulaState>(*s));
  });
}

void SpatulaManager::OnStart() {
  anim = GetComponent<engine::Animator>();
  // Later code picks from these lists by index, so reordering the rig's children changes which
  // spatula leads the scraping and which probe is switched on for piling.
  for (SpatulaBoxCast* probe : GetComponentsInChildren<SpatulaBoxCast>(true)) pileControllers.emplace_back(probe);
  for (SpatulaSpread* s : GetComponentsInChildren<SpatulaSpread>(true)) spatulas.emplace_back(s);
  IngredientLevelManager* level = IngredientLevelManager::Instance();
  if (level && level->PaperCups)
    for (PaperCup* cup : level->PaperCups->GetComponentsInChildren<PaperCup>(true)) cups.emplace_back(cup);
}

// An index past the end gives null, so callers can ask for spatula 1 of a rig that has just one,
// and must test the result.
SpatulaSpread* SpatulaManager::Spatula(size_t i) const { return i < spatulas.size() ? spatulas[i].get() : nullptr; }

// Counts active spatulas only, unlike Spatula: if the first of three is inactive, index 0 gives
// the second. The counter steps only when the spatula is active, because the test before it
// short-circuits.
SpatulaSpread* SpatulaManager::ActiveSpatula(int i) const {
  int seen = 0;
  for (const auto& s : spatulas)
    if (s && s->gameObject()->activeInHierarchy() && seen++ == i) return s.get();
  return nullptr;
}

// Both hand moves run side by side, and the wait after them equals their 0.5 s, so the pose starts
// when the hands arrive. The pose is taken by value because the coroutine still needs it after its
// first suspension, when a caller's temporary string would be gone.
engine::Routine SpatulaManager::HandsOntoSpatulas(bool smashGrip, std::string pose, float settle) {
  HandController* hands = HandController::Instance();
  for (int i = 0; i < 2; ++i) {
    SpatulaSpread* s = ActiveSpatula(i);
    if (!s) {
      engine::Log::Error("SpatulaManager: no active spatula " + std::to_string(i) + " for hand " + std::to_string(i));
      continue;
    }
    if (hands) StartRoutine(hands->MoveHand(i, smashGrip ? s->SmashHandPoint : s->HoldHandPoint, 0.5f, true));
  }
  co_await engine::WaitSeconds{0.5f};
  // Looked up again because the controller may have gone during the wait.
  if ((hands = HandController::Instance())) {
    hands->PlayHandAnimation(0, pose);
    hands->PlayHandAnimation(1, pose);
  }
  co_await engine::WaitSeconds{settle};
}

engine::Routine SpatulaManager::MoveHandsToSpatulasSmashing() {
  co_await HandsOntoSpatulas(true, "Spatula_Smash", 0.5f);
}

// Smashing is completed before its component is switched off, and the animator is off while
// SmashingToPiling moves the rig by script, so that the two do not both drive it. The state
// changes only after that routine ends: about 0.5 s of movement, 0.5 s for the hands and 1 s of
// settling, some 2 s in all.
engine::Routine SpatulaManager::ChangeToPileState() {
  if (auto* smashing = GetComponent<SpatulaSmashing>()) {
    smashing->CompleteSmashing();
    smashing->SetEnabled(false);
  }
  if (anim) anim->SetEnabled(false);
  co_await SmashingToPiling();
  if (anim) {
    anim->applyRootMotion = false;
    anim->SetEnabled(true);
  }
  state = SpatulaState::SPATULA_PILE;
  for (const auto& s : spatulas)
    if (s && s->childCollider) s->childCollider->SetEnabled(true);
  if (pileControllers.size() > 1 && pileControllers[1])
    pileControllers[1]->gameObject()->SetActive(true);
  else
    engine::Log::Error("SpatulaManager: no second probe to pile with");
  if (anim) anim->Play("Spatula_Pile");
  if (!pilingSound.exists()) pilingSound.On(SoundType::Piling, transform());
}

// The left spatula is moved in world space and the right one in local space. The left one
// therefore ends at world x 25 with its own y and z, wherever the rig goes, while the right one
// travels with the rig to its piling pose. The rig has to be placed first in each step, or its
// move would carry the left spatula off the position just set.
engine::Routine SpatulaManager::SmashingToPiling() {
  engine::Transform* rig = transform();
  SpatulaSpread* left = Spatula(0);
  SpatulaSpread* right = Spatula(1);
  Vec3 rigFrom = rig->position();
  Vec3 leftFrom = left ? left->transform()->position() : Vec3(0);
  Vec3 rightFrom = right ? right->transform()->localPosition() : Vec3(0);
  engine::Quat rightTurn = right ? right->transform()->localRotation() : engine::QuatIdentity;
  for (float t = 0; t < 1;) {
    // The rate of 2 makes the move last half a second. With frames of 0.125 s, t runs 0.25, 0.5,
    // 0.75, 1: four steps and three waits, since the last step goes straight on to the hands.
    t += engine::Time::deltaTime() * 2;
    rig->SetPosition(engine::Lerp(rigFrom, SpatulaPosition, t));
    if (left) left->transform()->SetPosition(engine::Lerp(leftFrom, Vec3(25, leftFrom.y, leftFrom.z), t));
    if (right) {
      right->transform()->SetLocalPosition(engine::Lerp(rightFrom, RightSpatulaPosition, t));
      right->transform()->SetLocalRotation(engine::Slerp(rightTurn, RightSpatulaRotation, t));
    }
    if (t < 1) co_await engine::NextFrame{};
  }
  co_await MoveHandsToSpatulasHolding();
}

engine::Routine SpatulaManager::MoveHandsToSpatulasHolding() {
  co_await HandsOntoSpatulas(false, "Spatula_Holding", 1);
}

// At a level count of 0 the animator stays on and gets the Spread trigger; at any other count it
// is switched off and no longer poses the rig.
void SpatulaManager::ChangeToSpreadState() {
  if (anim) {
    if (LevelManager::LEVELCOUNT.Get() != 0)
      anim->SetEnabled(false);
    else
      anim->SetTrigger("Spread");
  }
  state = SpatulaState::SPATULA_SPREAD;
  if (SpatulaSpread* s = ActiveSpatula(0))
    s->SetEnabled(true);
  else
    engine::Log::Error("SpatulaManager: no active spatula to spread with");
  if (UIController* ui = UI()) ui->ShowTutorial(0);
}

// The state is cleared before the first wait, so the spreading stage is over while the spatulas
// are still leaving. Active ones leave one after another, as each move is awaited in the loop;
// inactive ones are set to x -25 at once.
engine::Routine SpatulaManager::CompleteSpreadState() {
  if (UIController* ui = UI()) ui->DisableTutorial(false);
  state = SpatulaState::NONE;
  std::vector<engine::Ref<SpatulaSpread>> all;
  // The loop below suspends, so it walks its own list of Refs and tests each one, in case a
  // spatula is destroyed while another is moving.
  for (SpatulaSpread* s : GetComponentsInChildren<SpatulaSpread>(true)) all.emplace_back(s);
  for (const auto& s : all) {
    if (!s) continue;
    if (s->gameObject()->activeInHierarchy()) {
      s->StopSpreadingSound();
      co_await s->MoveOutOfScreen();
    } else {
      Vec3 p = s->transform()->position();
      s->transform()->SetPosition({-25, p.y, p.z});
    }
  }
}

void SpatulaManager::MoveHandsToScrapping() {
  HandController* hands = HandController::Instance();
  if (hands) hands->ResetHandPositions(false);
  for (size_t i = 0; i < spatulas.size(); ++i) {
    SpatulaSpread* s = Spatula(i);
    if (!s) continue;
    s->gameObject()->SetActive(true);
    // There are only two hands: a third spatula is still activated but gets none.
    if (!hands || i > 1) continue;
    StartRoutine(hands->MoveHand(static_cast<int>(i), s->HoldHandPoint, 0, true));
    hands->PlayHandAnimation(static_cast<int>(i), "Spatula_Hold_Idle");
  }
}

void SpatulaManager::SetScrapState() {
  MoveHandsToScrapping();
  state = SpatulaState::SPATULA_SCRAP;
  InputManager* input = InputManager::Instance();
  if (input) input->isRotated = true;
  for (const auto& s : spatulas) {
    if (!s) continue;
    s->gameObject()->SetActive(true);
    s->SetEnabled(true);
    if (auto* box = s->boxCollider()) box->SetEnabled(true);
    if (s->childCollider) s->childCollider->SetEnabled(true);
  }
  // One index serves both lists of passes. A missing start point is logged and leaves only that
  // spatula unstarted; the other one still begins.
  auto startOf = [this](const std::vector<ScrappingStages>& passes, const char* which) -> const engine::Transform* {
    if (ScrappingStageIndex < 0 || ScrappingStageIndex >= static_cast<int>(passes.size()) ||
        !passes[static_cast<size_t>(ScrappingStageIndex)].StartPoint) {
      engine::Log::Error(std::string("SpatulaManager: no start point for pass ") + std::to_string(ScrappingStageIndex) +
                         " of " + which);
      return nullptr;
    }
    return passes[static_cast<size_t>(ScrappingStageIndex)].StartPoint.get();
  };
  if (SpatulaSpread* s = Spatula(0))
    if (const engine::Transform* p = startOf(mScrappingStages, "spatula 0")) s->StartScrappingState(p->position());
  if (SpatulaSpread* s = Spatula(1))
    if (const engine::Transform* p = startOf(mScrappingStages2, "spatula 1")) s->StartScrappingState(p->position());
  if (input) input->Reset();
  if (PhysicsManager* physics = PhysicsManager::Instance()) {
    // The reset has to come first, or it would undo the factor of 10.
    physics->ResetGravity();
    physics->MultiplyGravity(10);
  }
}

void SpatulaManager::OnUpdate() {
  int passes = static_cast<int>(mScrappingStages.size());
  SpatulaSpread* lead = Spatula(0);
  if (state != SpatulaState::SPATULA_SCRAP || ScrappingStageIndex >= passes || !lead) return;
  ScrappingStages& pass = mScrappingStages[static_cast<size_t>(ScrappingStageIndex)];
  // A pass ends over two calls: one marks it completed further down, and the next steps the index
  // here and either sends the spatulas to their new start points or ends the stage.
  if (pass.Completed) {
    ++ScrappingStageIndex;
    stage_bar::Set(ScrappingStageIndex * 0.33f);
    HapticFeedbackController::TriggerHaptics(HapticKind::HeavyImpact, true);
    // The index now equals the number of passes, so the test at the top turns later calls away and
    // CompleteScraping is started once.
    if (ScrappingStageIndex >= passes) {
      if (IngredientLevelManager* level = IngredientLevelManager::Instance()) level->DespawnPoopEffects();
      StartRoutine(CompleteScraping());
      return;
    }
    for (const auto& s : spatulas)
      if (s) s->StopScrapingSound();
    const auto next = static_cast<size_t>(ScrappingStageIndex);
    if (mScrappingStages[next].StartPoint) lead->scrapStartPos = mScrappingStages[next].StartPoint->position();
    if (SpatulaSpread* second = Spatula(1)) {
      if (next < mScrappingStages2.size() && mScrappingStages2[next].StartPoint)
        second->scrapStartPos = mScrappingStages2[next].StartPoint->position();
      else
        engine::Log::Error("SpatulaManager: spatula 1 has no start point for pass " + std::to_string(next));
    }
    for (size_t i = 0; i < 2; ++i)
      if (SpatulaSpread* s = Spatula(i)) StartRoutine(s->MoveToScrapStart(ScrappingStageIndex));
    return;
  }
  if (!pass.StartPoint || !pass.EndPoint) return;
  // Progress counts along world z alone, towards larger z: in a pass from z 2 to z 6, a spatula at
  // z 5 is 0.75 of the way.
  float z0 = lead->transform()->position().z;
  float startZ = pass.StartPoint->position().z, endZ = pass.EndPoint->position().z;
  // A pass ends only while spatula 0 is held, however far it has run.
  if (z0 >= endZ && lead->isHeld) {
    pass.Completed = true;
    updateProgress = false;
  }
  // The end of a pass clears this flag, so it has to be set again before the next pass can move
  // the bar.
  if (!updateProgress) return;
  // A pass of no length is all or nothing.
  float q = endZ != startZ ? engine::Mathf::Clamp01((z0 - startZ) / (endZ - startZ)) : (z0 >= endZ ? 1.0f : 0.0f);
  // Halfway through the second of three passes this gives 0.33 + 0.5 / 3, about 0.5.
  float p = ScrappingStageIndex * 0.33f + q / static_cast<float>(passes);
  // Only a new highest value is shown, so pulling the spatula back does not lower the bar.
  if (p > currentProgress) {
    currentProgress = p;
    stage_bar::Set(p);
  }
}

engine::Routine SpatulaManager::CompleteScraping() {
  if (UIController* ui = UI()) {
    ui->DisableTutorial(false);
    ui->ShowGreetText();
    ui->CompleteStage();
  }
  if (EffectController* fx = EffectController::Instance()) fx->SetPositionAndPlay("Stage", Vec3(0), true);
  // Leaving the scraping state stops OnUpdate from measuring while the rest of this routine runs.
  // The colliders go off before the sweep, so they are out of the way of the pieces flying to the
  // cup.
  state = SpatulaState::SPATULA_POUR;
  for (const auto& s : spatulas) {
    if (!s) continue;
    s->StopScrapingSound();
    s->SetEnabled(false);
    if (auto* box = s->boxCollider()) box->SetEnabled(false);
    if (s->childCollider) s->childCollider->SetEnabled(false);
  }
  SweepPiecesIntoCup();
  co_await engine::WaitSeconds{0.2f};
  // Started without waiting for it: the exit takes about a second and runs alongside the wait
  // below, before time is stopped.
  StartRoutine(MoveOutOfScreen());
  if (IngredientLevelManager* level = IngredientLevelManager::Instance()) level->CompleteStep("regular_scrape");
  co_await engine::WaitSeconds{1};
  engine::Time::SetTimeScale(0);
  // The callback sets time going again and starts CompleteLevel. Any change here must make sure it
  // still runs, or the time scale stays at 0 and the level does not go on.
  SNPInterstitials::Show("post_scrapping_regular", this, [this] {
    engine::Time::SetTimeScale(1);
    StartRoutine(CompleteLevel());
  });
}

// The three passes cover the whole board: whatever the player pushed short of a flight, or what
// its neighbours shoved along, still belongs in the dessert. One after another, so they land apart.
void SpatulaManager::SweepPiecesIntoCup() {
  IngredientLevelManager* level = IngredientLevelManager::Instance();
  if (!level) return;
  float delay = 0;
  for (const auto& cube : level->jellyCubes) {
    if (!cube || cube->sentToCup() || !cube->gameObject()->activeInHierarchy()) continue;
    cube->SendToCup(delay);
    // Grows only for pieces that are really sent, so skipped ones leave no gap: the third piece
    // sent starts after 0.08 s.
    delay += kSweepGap;
  }
}

// With no topping unlocked the level completes straight away; otherwise the camera changes and the
// topping stage follows half a second later.
engine::Routine SpatulaManager::CompleteLevel() {
  IngredientLevelManager* level = IngredientLevelManager::Instance();
  if (PlayerData::TOPPINGSUNLOCKED.Get() == 0) {
    if (level) StartRoutine(level->CompleteLevel());
    co_return;
  }
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateCamera(5);
  co_await engine::WaitSeconds{0.5f};
  if ((level = IngredientLevelManager::Instance())) level->SetToppingStage();
}

engine::Routine SpatulaManager::MoveOutOfScreen() {
  engine::Transform* rig = transform();
  Vec3 from = rig->position();
  Vec3 to{25, from.y, from.z};
  for (float t = 0; t < 1;) {
    t += engine::Time::deltaTime();
    rig->SetPosition(engine::Lerp(from, to, t));
    if (t < 1) co_await engine::NextFrame{};
  }
  // Done with for this level: nothing of them is left to show at the hand-over, wherever the
  // camera looks. The hands they carry are not theirs and stay with them, out of the picture.
  HandController* hands = HandController::Instance();
  // Without a HandController nothing counts as carried, and every renderer below the spatulas is
  // switched off.
  auto carried = [hands](const engine::Transform* t) {
    for (int i = 0; hands && i < 2; ++i)
      if (engine::Transform* hand = hands->Hand(i); hand && t->IsChildOf(hand)) return true;
    return false;
  };
  for (const auto& s : spatulas)
    if (s)
      for (engine::Renderer* r : s->GetComponentsInChildren<engine::Renderer>(true))
        if (!carried(r->transform())) r->SetEnabled(false);
}

// The end poses are read anew each frame, so a moving target is followed. A spatula without an end
// stays where it is, and both Refs are tested in each step because either object may go between
// frames.
engine::Routine SpatulaManager::MoveSpatulasToPositions(engine::Ref<engine::Transform> end1,
                                                        engine::Ref<engine::Transform> end2) {
  struct Move {
    engine::Ref<engine::Transform> t, end;
    Vec3 from;
    engine::Quat turn;
  };
  std::vector<Move> moves;
  for (size_t i = 0; i < 2; ++i) {
    SpatulaSpread* s = Spatula(i);
    engine::Ref<engine::Transform> end = i == 0 ? end1 : end2;
    if (!s || !end) continue;
    moves.push_back({s->transform(), end, s->transform()->position(), s->transform()->rotation()});
  }
  for (float t = 0; t < 1;) {
    t += engine::Time::deltaTime() * 2;
    for (Move& m : moves) {
      if (!m.t || !m.end) continue;
      m.t->SetPosition(engine::Lerp(m.from, m.end->position(), t));
      m.t->SetRotation(engine::Slerp(m.turn, m.end->rotation(), t));
    }
    if (t < 1) co_await engine::NextFrame{};
  }
}

void SpatulaManager::SetSpatulaPos(int index, const Vec3& position) {
  if (SpatulaSpread* s = index >= 0 ? Spatula(static_cast<size_t>(index)) : nullptr)
    s->transform()->SetPosition(position);
  else
    engine::Log::Error("SpatulaManager: no spatula " + std::to_string(index) + " to place");
}

void SpatulaManager::ActivateSpatulas() {
  for (const auto& s : spatulas)
    if (s) s->gameObject()->SetActive(true);
}

PaperCup* SpatulaManager::GetCurrentCup() {
  // Only the first cup counts: if it is gone, a later one does not take its place.
  if (!cups.empty() && cups[0]) return cups[0].get();
  engine::Log::Error("SpatulaManager: no paper cup to send pieces to");
  return nullptr;
}

}  // namespace game
