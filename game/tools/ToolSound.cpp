#include "game/tools/ToolSound.h"

#include "engine/pool/PoolManager.h"
#include "game/core/SoundManager.h"

namespace game {

engine::AudioSource* ToolSound::source() const {
  engine::GameObject* go = go_.get();
  // Returned to the pool by someone else: no longer ours to play.
  if (!go || !engine::PoolManager::IsSpawned(go)) return nullptr;
  return go->GetComponent<engine::AudioSource>();
}

bool ToolSound::isPlaying() const {
  engine::AudioSource* s = source();
  return s && s->isPlaying();
}

void ToolSound::On(SoundType type, engine::Transform* parent) {
  engine::AudioSource* s = source();
  if (!s) {
    go_.reset();
    SoundManager* sounds = SoundManager::Instance();
    if (!sounds) return;
    go_ = sounds->PlaySound(type, parent);
    return;
  }
  // Play resumes a paused source where it was and restarts a stopped one.
  if (!s->isPlaying()) s->Play();
}

void ToolSound::Pause() {
  if (engine::AudioSource* s = source(); s && s->isPlaying()) s->Pause();
}

void ToolSound::Stop() {
  if (engine::AudioSource* s = source(); s && s->isPlaying()) s->Stop();
}

void ToolSound::Release() {
  if (engine::AudioSource* s = source()) {
    s->Stop();
    engine::PoolManager::Despawn(go_.get());
  }
  go_.reset();
}

}  // namespace game
