/*
 * Gives the level flows one way to open, report, interrupt and finish their stages. The functions
 * keep no state of their own: a caller owns its step counter and its sounds and passes them in by
 * reference. Services are looked up on each call and null-checked, so a scene without one of them
 * skips that effect and the flow goes on.
 */
#include "game/levels/kinds/KindStages.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/pool/PoolManager.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Customer.h"
#include "game/core/CustomerManager.h"
#include "game/core/EffectController.h"
#include "game/core/HapticFeedbackController.h"
#include "game/core/LevelManager.h"
#include "game/core/PhysicsManager.h"
#include "game/core/SNPInterstitials.h"
#include "game/core/SoundManager.h"
#include "game/ui/StageBar.h"
#include "game/ui/UIController.h"

namespace game::KindStages {

namespace {
constexpr int kLevelLayer = 9;
}  // namespace

void StartStep(int& step, const std::string& stepName) {
  // Raised in the caller's own counter before the report, so a counter that begins at 0 reports
  // step 1, and a CompleteStep given the same counter reports 1 as well.
  ++step;
  AnalyticsManager::MiniLevelStart(LevelManager::LEVELCOUNT.Get(), step, stepName, "new");
}

void CompleteStep(int step, const std::string& stepName) {
  AnalyticsManager::MiniLevelEnd(LevelManager::LEVELCOUNT.Get(), step, stepName, "new");
}

ProgressBar* Bar() { return stage_bar::Get(); }

void OpenLevel() {
  engine::Physics::IgnoreLayerCollision(kLevelLayer, kLevelLayer);
  if (ProgressBar* bar = Bar()) {
    bar->gameObject()->SetActive(true);
    bar->Reset();
  }
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->ResetGravity();
}

void ServedCheer() {
  HapticFeedbackController::TriggerHaptics(HapticKind::Success);
  if (EffectController* effects = EffectController::Instance()) {
    effects->SetPositionAndPlay("Level", engine::Vec3(0));
    effects->SetPositionAndPlay("Smile", engine::Vec3(0));
  }
  if (UIController* ui = UIController::Instance(); ui && ui->GameplayScreen) ui->GameplayScreen->SetActive(false);
}

void Camera(int index) {
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateCamera(index);
}

void Interstitial(const std::string& placement, const engine::Object* owner, bool pause,
                  std::function<void()> continuation) {
  if (pause) engine::Time::SetTimeScale(0);
  // The continuation is wrapped so that time runs again before it starts; the waits and tweens it
  // begins would otherwise stand still at scale 0. The scale is set to 1 even when pause was
  // false.
  SNPInterstitials::Show(placement, owner, [continuation = std::move(continuation)] {
    engine::Time::SetTimeScale(1);
    continuation();
  });
}

void StageEffectOffScreen() {
  if (EffectController* effects = EffectController::Instance())
    effects->SetPositionAndPlay("Stage", engine::Vec3(30, 0, 0), true);
}

void PlayStageSound(ToolSound& sound, engine::Transform* parent, bool restart) {
  // Stopping first lets On start the sound from its beginning; otherwise a sound still playing is
  // left to run on.
  if (restart) sound.Stop();
  sound.On(SoundType::StageCompletion, parent);
}

engine::Ref<engine::GameObject> Sound(SoundType type, engine::Transform* parent) {
  SoundManager* sounds = SoundManager::Instance();
  return sounds ? sounds->PlaySound(type, parent) : nullptr;
}

void ReleaseSound(engine::Ref<engine::GameObject>& sound) {
  if (!sound) return;
  // The source is silenced before its object returns to the pool, and the caller's reference is
  // cleared afterwards, so a second release ends at the null check and cannot despawn an object
  // that is already in use again.
  if (auto* source = sound->GetComponent<engine::AudioSource>()) source->Stop();
  engine::PoolManager::Despawn(sound.get());
  sound = nullptr;
}

bool CustomerAnimationDone() {
  CustomerManager* customers = CustomerManager::Instance();
  engine::Animator* animator = customers && customers->customer ? customers->customer->animator() : nullptr;
  // A normalizedTime of 1 means one full pass of the state, and 0.5 is half way. A missing or
  // disabled animator counts as done, because a loop waiting on it would never end.
  return !animator || !animator->isActiveAndEnabled() || animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1;
}

void LevelDone(engine::Transform* parent, std::initializer_list<const char*> effects) {
  Sound(SoundType::LevelCompletion, parent);
  HapticFeedbackController::TriggerHaptics(HapticKind::Success);
  if (EffectController* controller = EffectController::Instance())
    for (const char* effect : effects) controller->SetPositionAndPlay(effect, engine::Vec3(0));
}

}  // namespace game::KindStages
