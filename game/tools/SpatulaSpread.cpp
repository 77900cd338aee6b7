/*
 * Drives one spatula through two kinds of work, chosen by the rig's state: spreading follows the
 * drag, scraping runs forward by itself. Touch events pass Counts and then start or stop
 * ChangeHeight, which writes the height, while OnFrame writes the horizontal position, so both can
 * run in one frame without undoing each other. Lowering and dragging measure from startHeight,
 * lowerHeight and startPos, which the placement routines renew. During a placement inputEnabled is
 * false, so touches change nothing until the spatula stands at its start.
 */
#include "game/tools/SpatulaSpread.h"

#include "engine/anim/Animator.h"
#include "game/core/HapticFeedbackController.h"
#include "game/core/InputManager.h"
#include "game/core/LevelManager.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/tools/SpatulaManager.h"
#include "game/tools/ToolBounds.h"
#include "game/ui/UIController.h"

namespace game {

using engine::Vec3;

namespace {

// A rig above this object wins over the shared instance; the result is null when neither exists.
SpatulaManager* RigOf(const engine::Component* c) {
  if (auto* rig = c->GetComponentInParent<SpatulaManager>()) return rig;
  return SpatulaManager::Instance();
}

bool FirstLevel() { return LevelManager::LEVELCOUNT.Get() == 0; }

}  // namespace

void SpatulaSpread::OnStart() {
  IngredientLevelManager* level = IngredientLevelManager::Instance();
  bounds = BoundsOrUnbounded(level ? level->boundry.get() : nullptr, "spatula '" + gameObject()->name + "'");
  startHeight = transform()->position().y;
  Subscribe();
}

// A spatula switched off and on again after its first frame listens again.
void SpatulaSpread::OnEnabled() {
  if (started()) Subscribe();
}

void SpatulaSpread::OnDisabled() { touch_.Unsubscribe(); }

void SpatulaSpread::OnDestroyed() { touch_.Unsubscribe(); }

void SpatulaSpread::Subscribe() {
  touch_.Subscribe(
      this, [this] { OnTap(); }, [this](bool held) { OnHold(held); }, [this] { OnStop(); });
}

// A true result also proves that a rig exists, which is why the touch handlers use RigOf's result
// unchecked after it.
bool SpatulaSpread::Counts() const {
  if (!inputEnabled) return false;
  SpatulaManager* rig = RigOf(this);
  return rig && (rig->state == SpatulaState::SPATULA_SPREAD || rig->state == SpatulaState::SPATULA_SCRAP);
}

void SpatulaSpread::OnTap() {
  if (!Counts()) return;
  SpatulaManager* rig = RigOf(this);
  // The first level's demonstration stops under the finger.
  if (rig->anim && rig->anim->enabled()) rig->anim->SetEnabled(false);
  // A raise may still be running from the last lift; left alive, it would fight the new lowering
  // over the height.
  StopAllRoutines();
  pressed_ = true;
  bool scraping = rig->state == SpatulaState::SPATULA_SCRAP;
  // Once a scrape has reached the bottom, scrapingStarted stays set across lifts and a new touch
  // leaves the height alone. A lift before the bottom leaves it false, and the next touch finishes
  // the lowering.
  if (!(scraping && scrapingStarted)) StartRoutine(ChangeHeight(true));
  startPos = transform()->position();
  if (childCollider) childCollider->SetEnabled(true);
}

void SpatulaSpread::OnHold(bool held) {
  if (!Counts()) return;
  isHeld = held;
  // A finger that came down before the spatula was in place and stayed down presses it now;
  // otherwise the spatula would never lower and the pass would wait for a lift.
  if (held && !pressed_ && RigOf(this)->state == SpatulaState::SPATULA_SCRAP) OnTap();
}

void SpatulaSpread::OnStop() {
  if (!Counts()) return;
  pressed_ = false;
  StopAllRoutines();
  // A scraping spatula stays down, so the next touch resumes its run.
  if (RigOf(this)->state != SpatulaState::SPATULA_SCRAP) StartRoutine(ChangeHeight(false));
  if (childCollider) childCollider->SetEnabled(false);
  // Stop makes the next scrape begin its sound anew, while the paused spreading sound resumes
  // where it was.
  scrapingSound.Stop();
  spreadingSound.Pause();
}

// Progress is the share of the full travel already done, so a partial move takes a partial time.
// With startHeight 1, lowerHeight 0.2 and y 0.9, lowering begins at 0.5 and needs 0.1 of the
// default 0.2 seconds.
engine::Routine SpatulaSpread::ChangeHeight(bool lower) {
  engine::Transform* t = transform();
  float target = lower ? startHeight - lowerHeight : startHeight;
  float y = t->position().y;
  // Resume from where the height lies; with no height to travel it is already there.
  float progress = 1;
  if (lowerHeight > 0)
    progress = engine::Mathf::Clamp01(lower ? (startHeight - y) / lowerHeight
                                            : (y - (startHeight - lowerHeight)) / lowerHeight);
  while (progress < 1) {
    progress = lowerSpeed > 0 ? progress + engine::Time::deltaTime() / lowerSpeed : 1;
    // x and z are read afresh after each wait, because OnFrame may have dragged the spatula
    // meanwhile.
    Vec3 p = t->position();
    t->SetPosition({p.x, engine::Mathf::Lerp(y, target, progress), p.z});
    if (progress < 1) co_await engine::NextFrame{};
  }
  SpatulaManager* rig = RigOf(this);
  // Reached also when there was no height to travel. OnFrame holds back the forward run until
  // isScraping is set here, so the blade is down before it moves.
  if (lower && rig && rig->state == SpatulaState::SPATULA_SCRAP) {
    scrapingStarted = true;
    isScraping = true;
  }
}

void SpatulaSpread::OnFrame() {
  if (!isHeld || !inputEnabled) return;
  SpatulaManager* rig = RigOf(this);
  InputManager* input = InputManager::Instance();
  if (!rig || !input) return;
  // Once the tutorial is off, no store read per frame.
  if (!tutorialShown && !FirstLevel()) {
    if (UIController* ui = UIController::Instance()) ui->DisableTutorial(true);
    tutorialShown = true;
  }
  Turn();
  float dt = engine::Time::deltaTime();
  if (rig->state == SpatulaState::SPATULA_SCRAP) {
    if (!isScraping) return;
    // The spatula itself runs at a constant rate; it is ScrapeSpeed that grows, with the default
    // multiplier from 0 to 6 in two seconds.
    transform()->Translate(engine::Vectors::Forward * (scrapeMoveSpeed * dt), engine::Space::World);
    ScrapeSpeed += scrapeSpeedMultiplier * dt;
    if (playSounds) scrapingSound.On(SoundType::Scraping, transform());
  } else if (rig->state == SpatulaState::SPATULA_SPREAD) {
    if (!input->isStationary) {
      spreadingSound.On(SoundType::Spreading, transform());
      HapticFeedbackController::TriggerHaptics(HapticKind::LightImpact);
    } else {
      spreadingSound.Pause();
    }
    Vec3 p = transform()->position();
    // Input y drives world x, and the offset counts from startPos, not from the last frame. From x
    // 1 with multiplier 3, an input difference of 0.5 gives 2.5, cut to 2 if the boundary ends
    // there; the difference must then fall below a third before the spatula leaves the edge.
    float x = engine::Mathf::Clamp(startPos.x + (input->startPos.y - input->endPos.y) * spreadingInputMultiplier,
                                   bounds.min().x, bounds.max().x);
    float z = engine::Mathf::Clamp(startPos.z - (input->startPos.z - input->endPos.z) * spreadingInputMultiplier,
                                   bounds.min().z, bounds.max().z);
    transform()->SetPosition({x, p.y, z});
  }
}

// Needs a rig, which OnFrame has checked before the call.
void SpatulaSpread::Turn() {
  UIController* ui = UIController::Instance();
  engine::Joystick* stick = ui ? ui->joystick.get() : nullptr;
  if (!stick) return;
  engine::Vec2 d = stick->Direction();
  if (d.x == 0 && d.y == 0) return;
  SpatulaManager* rig = RigOf(this);
  // While spreading, a stick at (0, 1) looks along world +x and one at (1, 0) along -z, matching
  // the drag's swapped axes.
  Vec3 look = rig->state == SpatulaState::SPATULA_SPREAD  ? Vec3(d.y, 0, -d.x)
              : rig->state == SpatulaState::SPATULA_SCRAP ? engine::Vectors::Forward
                                                          : Vec3(d.x, d.y, 0);
  engine::Quat turned =
      engine::Slerp(transform()->rotation(), engine::LookRotation(look), turnSpeed * engine::Time::smoothDeltaTime());
  Vec3 euler = transform()->eulerAngles();
  // Taking the yaw alone keeps the tilt, such as the -75 degrees about x set for scraping.
  euler.y = engine::EulerAngles(turned).y;
  transform()->SetEulerAngles(euler);
}

void SpatulaSpread::StartScrappingState(Vec3 position) {
  // Ends a height change or an earlier placement still running, since either would write the
  // position during the new slide.
  StopAllRoutines();
  StartRoutine(MoveToScrappingPos(position));
  scrapStartPos = position;
}

engine::Routine SpatulaSpread::MoveToScrappingPos(Vec3 position) {
  // The press is cleared because a lift during the placement is not counted; a finger still down
  // afterwards is taken as a new press by OnHold.
  isHeld = pressed_ = false;
  inputEnabled = false;
  co_await engine::WaitSeconds{0.1f};
  engine::Transform* t = transform();
  Vec3 from{position.x, position.y, -25};
  t->SetPosition(from);
  t->SetLocalEulerAngles({-75, 0, 0});
  for (float k = 0; k < 1;) {
    k += engine::Time::deltaTime() / 0.75f;
    t->SetPosition(engine::Lerp(from, position, k));
    if (k < 1) co_await engine::NextFrame{};
  }
  if (InputManager* input = InputManager::Instance()) input->Reset();
  if (UIController* ui = UIController::Instance()) ui->ShowTutorial(5);
  tutorialShown = false;
  // The new place sets the raised height and the rig sets the scraping depth. ChangeHeight works
  // from both, so they must be in place before inputEnabled opens.
  startHeight = t->position().y;
  SpatulaManager* rig = RigOf(this);
  if (rig) lowerHeight = rig->spatulaScrapingLowerHeight;
  co_await engine::WaitSeconds{0.01f};
  inputEnabled = true;
  startPos = t->position();
  rig = RigOf(this);
  if (!rig) co_return;
  rig->updateProgress = true;
  if (FirstLevel() && playSounds && rig->anim) {
    rig->anim->SetEnabled(true);
    rig->anim->SetTrigger("Scrap");
  }
}

// Run by the rig: this spatula may go while the rig waits, so it is checked after every wait.
engine::Routine SpatulaSpread::MoveToScrapStart(int passIndex) {
  engine::Ref<SpatulaSpread> self = this;
  engine::Ref<engine::Transform> t = transform();
  auto colliders = [this](bool on) {
    if (auto* box = boxCollider()) box->SetEnabled(on);
    if (childCollider) childCollider->SetEnabled(on);
  };
  // Both colliders are off during the slide back, so they touch nothing on the way.
  colliders(false);
  // With scrapingStarted false the next touch lowers the blade again, which it must, because the
  // slide also lifts the spatula to the raised height held in scrapStartPos.
  isHeld = inputEnabled = scrapingStarted = isScraping = pressed_ = false;
  ScrapeSpeed = 0;
  Vec3 from = t->position();
  for (float k = 0; k < 1;) {
    k += engine::Time::deltaTime() / 0.2f;
    t->SetPosition(engine::Lerp(from, scrapStartPos, k));
    if (k < 1) co_await engine::NextFrame{};
    if (!self) co_return;
  }
  colliders(true);
  if (InputManager* input = InputManager::Instance()) input->Reset();
  inputEnabled = true;
  startPos = t->position();
  SpatulaManager* rig = RigOf(this);
  if (!rig) co_return;
  rig->updateProgress = true;
  if (FirstLevel() && playSounds && rig->anim && (passIndex == 1 || passIndex == 2)) {
    rig->anim->SetEnabled(true);
    rig->anim->SetTrigger(passIndex == 1 ? "Scrap_2" : "Scrap_3");
  }
}

// The slide lasts half a second, as k gains 2 per second, and input stays closed afterwards.
engine::Routine SpatulaSpread::MoveOutOfScreen() {
  engine::Ref<SpatulaSpread> self = this;
  engine::Ref<engine::Transform> t = transform();
  isHeld = inputEnabled = false;
  Vec3 from = t->position();
  Vec3 to{-25, from.y, from.z};
  for (float k = 0; k < 1;) {
    k += engine::Time::deltaTime() * 2;
    t->SetPosition(engine::Lerp(from, to, k));
    if (k < 1) co_await engine::NextFrame{};
    if (!self) co_return;
  }
}

}  // namespace game
