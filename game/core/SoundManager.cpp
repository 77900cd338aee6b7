/*
 * Plays sounds by looking up a type's template, spawning it from the pool and starting its audio
 * source. The background music is one such object, kept in bgm and then paused and resumed. The
 * SDK's PauseGameMusicEvent drives both the listener and the music.
 */
#include "game/core/SoundManager.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/pool/PoolManager.h"
#include "game/core/SNPCore.h"

namespace game {

void SoundManager::OnCreated() {
  engine::DontDestroyOnLoad(gameObject());
  if (!AssignInstance(this)) return;
  SNPCore::PauseGameMusicEvent.Subscribe(this, &SoundManager::PauseGameMusicHandler);
}

void SoundManager::OnDestroyed() {
  // The event is static and outlives this component, so the handler must be removed.
  SNPCore::PauseGameMusicEvent.Unsubscribe(this, &SoundManager::PauseGameMusicHandler);
}

const AudioProperties* SoundManager::Find(SoundType type) const {
  for (const AudioProperties& p : audioProperties)
    if (p.currentSoundType == type) return &p;
  return nullptr;
}

const engine::Prefab* SoundManager::GetAudioFile(SoundType type) const {
  const AudioProperties* p = Find(type);
  return p ? p->audioFile : nullptr;
}

engine::GameObject* SoundManager::PlaySound(SoundType type, engine::Transform* parent) {
  const engine::Prefab* prefab = GetAudioFile(type);
  if (!prefab) {
    // Once per type: a looping caller would repeat this every frame.
    int i = static_cast<int>(type);
    // Only types 0 to 39 are remembered; an out-of-range number is logged on each call.
    if (i >= 0 && i < kSoundTypeCount) {
      reported_.resize(kSoundTypeCount, false);
      if (reported_[i]) return nullptr;
      reported_[i] = true;
    }
    engine::Log::Error("SoundManager: no sound for " + std::string(SoundTypeName(type)) + " (" + std::to_string(i) +
                       ")");
    return nullptr;
  }
  engine::GameObject* go = engine::PoolManager::Spawn(prefab, parent);
  if (!go) return nullptr;
  if (auto* source = go->GetComponent<engine::AudioSource>()) source->Play();
  return go;
}

void SoundManager::PlayBGM() {
  if (!bgm) {
    // Parented to this manager, so the music survives scene loads with it.
    engine::GameObject* go = PlaySound(SoundType::BGM, transform());
    if (!go) return;
    bgm = go->GetComponent<engine::AudioSource>();
  }
  // Play resumes a paused source where it was.
  if (bgm && !bgm->isPlaying()) bgm->Play();
}

void SoundManager::PauseBGM() {
  if (bgm && bgm->isPlaying()) bgm->Pause();
}

// Giving the sound back goes through PlayBGM, which also starts the music if none was made yet.
void SoundManager::PauseGameMusicHandler(bool pauseMusic) {
  engine::AudioListener::SetPause(pauseMusic);
  if (pauseMusic)
    PauseBGM();
  else
    PlayBGM();
}

}  // namespace game
