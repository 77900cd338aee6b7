/*
 * Turns a held swipe into animation speed, bar progress and sound for one step of an opening.
 * ScrubStep keeps no state of its own: the animator holds the progress, and the caller keeps the
 * sound handle and played flag between steps. The row decides the swipe direction, the end test
 * and how the sound behaves when the swipe lets up.
 */
#include "game/levels/regular/OpeningScrub.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "game/core/InputManager.h"
#include "game/core/SoundManager.h"
#include "game/ui/UIController.h"

namespace game {

namespace {
engine::AudioSource* Source(const engine::Ref<engine::GameObject>& sound) {
  return sound ? sound->GetComponent<engine::AudioSource>() : nullptr;
}

engine::GameObject* MakeSound(SoundType type, engine::Transform* parent) {
  SoundManager* sounds = SoundManager::Instance();
  return sounds ? sounds->PlaySound(type, parent) : nullptr;
}

void KeepSoundGoing(const ScrubRow& row, ScrubSoundState s, engine::Transform* parent) {
  if (!s.sound) return;
  engine::Ref<engine::GameObject>& sound = *s.sound;
  bool restart = row.soundMode == ScrubSound::StopRestart;
  if (!sound) {
    sound = MakeSound(row.sound, parent);
    if (restart && s.played) *s.played = true;
    return;
  }
  engine::AudioSource* source = Source(sound);
  if (!source) return;
  // The played flag makes the restart happen once per swipe; without it the sound would jump back
  // to its start on each step.
  if (restart) {
    if (s.played && !*s.played) {
      source->Stop();
      source->Play();
      *s.played = true;
    }
  } else if (!source->isPlaying()) {
    source->UnPause();
  }
}

void HoldSound(const ScrubRow& row, ScrubSoundState s) {
  if (!s.sound) return;
  engine::AudioSource* source = Source(*s.sound);
  if (!source) return;
  if (row.soundMode == ScrubSound::StopRestart) {
    if (s.played && *s.played) {
      source->Stop();
      *s.played = false;
    }
  } else if (source->isPlaying()) {
    source->Pause();
  }
}
}  // namespace

ScrubResult ScrubStep(const ScrubRow& row, engine::Animator& animator, float damping, int index, int count,
                      ScrubSoundState sound, engine::Transform* soundParent) {
  ScrubResult result;
  InputManager* input = InputManager::Instance();
  if (input) input->IsSwiping = true;
  animator.Play(row.state, 0);
  engine::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
  result.t = info.normalizedTime;

  engine::Vec2 delta = input ? input->swipeDelta : engine::Vec2(0);
  float distance = row.direction == ScrubDirection::Down ? -delta.y : delta.x;
  result.forward = distance > 0;
  if (result.forward) {
    // With a distance of 100 pixels, a step of 0.02 s and a damping of 0.5, the speed is 1, the
    // clip's normal pace.
    animator.SetFloat("Speed", distance * engine::Time::deltaTime() * damping);
    // Each item fills its share of the bar and no more, even when t jumps past the end.
    count = std::max(count, 1);
    // For item 1 of 2 with endAt 0.6, a t of 0.3 gives a share of 0.5, and the bar stands at 0.25
    // + 0.5 = 0.75.
    float share = std::clamp(result.t / row.endAt, 0.0f, 1.0f);
    UIController* ui = UIController::Instance();
    if (ui && ui->progressBar) ui->progressBar->UpdateProgress(share / count + static_cast<float>(index) / count);
    KeepSoundGoing(row, sound, soundParent);
  } else {
    // The animation stands where it is: lifting the finger never rewinds it.
    animator.SetFloat("Speed", 0);
    HoldSound(row, sound);
  }

  bool past = row.strictEnd ? result.t > row.endAt : result.t >= row.endAt;
  // The time read belongs to whichever state is current, so rows with endNeedsState also check the
  // name; otherwise another state's time could end the opening.
  result.ended = past && (!row.endNeedsState || info.IsName(row.state));
  return result;
}

}  // namespace game
