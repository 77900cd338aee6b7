/*
 * Gives each listed audio file its own source at creation, then plays, pauses, fades or lowers it
 * by id. The play, stop, pause and lowering calls find their file through FileOrLog, while fades
 * run as routines on the kept instance. Lowering has a single slot: tmpName, tmpVol and
 * timeToReset describe the one file lowered, and OnFrame restores it. The fadeOut and fadeIn flags
 * likewise admit one fade in each direction at a time, whatever the file.
 */
#include "game/core/AudioManager.h"

#include <algorithm>

namespace game {

namespace {
std::string Number(EnumAudioId id) { return std::to_string(static_cast<int>(id)); }
void NotFound(const std::string& what) { engine::Log::Error("Sound name" + what + "not found!"); }
}  // namespace

void AudioManager::OnCreated() {
  // A duplicate stops here and adds no sources.
  if (!AssignInstance(this, InstancePolicy::KeepFirstDestroyObject)) return;
  engine::DontDestroyOnLoad(gameObject());
  for (AudioFile& f : audioFiles) {
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = f.audioClip;
    source->volume = f.volume;
    source->loop = f.isLooping;
    f.source = source;
    if (f.playOnAwake) source->Play();
  }
}

void AudioManager::OnFrame() {
  if (!timerIsSet || engine::Time::time() < timeToReset) return;
  if (AudioFile* f = Find(tmpName); f && f->source) f->source->volume = tmpVol;
  // The flags clear even if the file is gone, so that a new lowering can start.
  isLowered = false;
  timerIsSet = false;
}

AudioFile* AudioManager::Find(EnumAudioId id) {
  for (AudioFile& f : audioFiles)
    if (f.audioID == id) return &f;
  return nullptr;
}

AudioFile* AudioManager::FileOrLog(EnumAudioId id) {
  AudioManager* self = Instance();
  AudioFile* f = self ? self->Find(id) : nullptr;
  if (!f || !f->source) {
    NotFound(" " + Number(id) + " ");
    return nullptr;
  }
  return f;
}

void AudioManager::PlayMusic(EnumAudioId id) {
  AudioFile* f = FileOrLog(id);
  if (!f) return;
  if (f->source->isPlaying())
    engine::Log::Warning("Requested Audio File " + Number(id) + " is already Playing");
  else
    f->source->Play();
}

void AudioManager::PlaySFX(EnumAudioId id) {
  if (AudioFile* f = FileOrLog(id)) f->source->PlayOneShot(f->audioClip);
}

void AudioManager::StopMusic(EnumAudioId id) {
  if (AudioFile* f = FileOrLog(id)) f->source->Stop();
}

void AudioManager::PauseMusic(EnumAudioId id) {
  if (AudioFile* f = FileOrLog(id)) f->source->Pause();
}

void AudioManager::UnPauseMusic(EnumAudioId id) {
  if (AudioFile* f = FileOrLog(id)) f->source->UnPause();
}

void AudioManager::LowerVolume(EnumAudioId id, float duration) {
  AudioFile* f = FileOrLog(id);
  AudioManager* self = Instance();
  // A file can only have come from an existing instance, so self needs no null check once f is
  // set.
  if (!f || self->isLowered) return;
  self->tmpName = id;
  // What is restored later is the volume in the file's entry: an entry of 0.9 whose source plays
  // at 0.9 drops to 0.3, then returns to 0.9.
  self->tmpVol = f->volume;
  f->source->volume /= 3;
  self->timeToReset = static_cast<float>(engine::Time::time()) + duration;
  self->timerIsSet = true;
  self->isLowered = true;
}

void AudioManager::FadeOut(EnumAudioId id, float duration) {
  if (AudioManager* self = Instance()) self->StartRoutine(self->FadeOutRoutine(id, duration));
}

void AudioManager::FadeIn(EnumAudioId id, float targetVolume, float duration) {
  if (AudioManager* self = Instance()) self->StartRoutine(self->FadeInRoutine(id, targetVolume, duration));
}

AudioFile* AudioManager::FindPlayable(EnumAudioId id, const std::string& who) {
  AudioFile* f = Find(id);
  if (f && f->source) return f;
  NotFound(" " + who + " ");
  return nullptr;
}

engine::Routine AudioManager::FadeOutRoutine(EnumAudioId id, float duration) {
  const std::string who = gameObject()->name;
  AudioFile* f = FindPlayable(id, who);
  if (!f) co_return;
  // The source, not the AudioFile pointer, is carried across the waits, and the loop tests it
  // again after each frame.
  engine::Ref<engine::AudioSource> source = f->source;
  if (fadeOut) {
    engine::Log::Error("Could not handle two fade outs at once : " + who + " , " + fadeOutUsedString +
                       "! Stopped the music " + who);
    // This stops the source asked for in this call; the fade already running goes on.
    source->Stop();
    co_return;
  }
  fadeOut = true;
  fadeOutUsedString = who;
  float startVolume = source->volume;
  // A zero duration fades at once instead of dividing by it.
  while (source && source->volume > 0) {
    // The step is based on the starting volume, which makes the fall linear: from 0.8 over 2
    // seconds, a frame of 0.1 seconds takes off 0.04.
    float step = duration > 0 ? startVolume * engine::Time::deltaTime() / duration : startVolume;
    source->volume = std::max(0.0f, source->volume - step);
    if (source->volume > 0) co_await engine::NextFrame{};
  }
  if (source) source->Stop();
  // The flag is held for one more duration after the volume reaches 0, so a 2 second fade from an
  // audible volume refuses others for about 4 seconds.
  co_await engine::WaitSeconds{duration};
  fadeOut = false;
}

engine::Routine AudioManager::FadeInRoutine(EnumAudioId id, float targetVolume, float duration) {
  const std::string who = gameObject()->name;
  AudioFile* f = FindPlayable(id, who);
  if (!f) co_return;
  engine::Ref<engine::AudioSource> source = f->source;
  if (fadeIn) {
    engine::Log::Error("Could not handle two fade ins at once: " + who + " , " + fadeInUsedString +
                       "! Played the music " + who);
    source->Stop();
    // A refused fade in still starts its music, at once and at the entry's volume instead of
    // targetVolume.
    source->volume = f->volume;
    source->Play();
    co_return;
  }
  fadeIn = true;
  fadeInUsedString = who;
  source->volume = 0;
  source->Play();
  while (source && source->volume < targetVolume) {
    // The volume climbs by 1 per duration whatever the target, so a target of 0.5 over 2 seconds
    // is reached after about 1.
    float step = duration > 0 ? engine::Time::deltaTime() / duration : targetVolume;
    source->volume = std::min(targetVolume, source->volume + step);
    if (source->volume < targetVolume) co_await engine::NextFrame{};
  }
  co_await engine::WaitSeconds{duration};
  fadeIn = false;
}

}  // namespace game
