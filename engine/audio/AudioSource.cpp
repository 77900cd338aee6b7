#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

bool AudioSource::CanPlay(const char* what) {
  if (isActiveAndEnabled() && created()) return true;
  // Made inside a build that has not closed yet: play once it is enabled.
  if (enabled() && gameObject()->activeInHierarchy() && !created()) {
    pendingPlay_ = true;
    return false;
  }
  Log::Warning(std::string("AudioSource on '") + name() + "': " + what + " on a disabled source does nothing");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (main_.playing && main_.paused) {
    main_.paused = false;
    return;
  }
  if (!clip) {
    Log::Warning("AudioSource on '" + name() + "' has no clip to play");
    return;
  }
  main_.clip = clip;
  main_.position = 0;
  main_.playing = true;
  main_.paused = false;
}

void AudioSource::Pause() {
  main_.paused = true;
  for (auto& o : oneShots_) o.voice.paused = true;
}

void AudioSource::UnPause() {
  main_.paused = false;
  for (auto& o : oneShots_) o.voice.paused = false;
}

void AudioSource::Stop() {
  main_.playing = false;
  main_.paused = false;
  main_.position = 0;
  oneShots_.clear();
  pendingPlay_ = false;
}

// One-shots are voices of their own: they overlap the clip and each other, share the source's
// volume and pitch, and are dropped once played out.
void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("AudioSource on '" + name() + "': PlayOneShot without a clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on '" + name() + "': PlayOneShot on a disabled source does nothing");
    return;
  }
  OneShot o;
  o.voice.clip = std::move(oneShot);
  o.voice.playing = true;
  o.volumeScale = volumeScale;
  oneShots_.push_back(std::move(o));
}

bool AudioSource::isPlaying() const {
  if (main_.playing && !main_.paused) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [](const OneShot& o) { return o.voice.playing && !o.voice.paused; });
}

float AudioSource::time() const {
  if (!main_.clip || !main_.playing) return 0;
  return static_cast<float>(main_.position / main_.clip->frequency());
}

void AudioSource::SetTime(float seconds) {
  if (!main_.clip || !main_.playing) return;
  double frames = main_.clip->frames();
  main_.position = std::clamp(static_cast<double>(seconds) * main_.clip->frequency(), 0.0, std::max(0.0, frames - 1));
}

// Copies the source's current settings into its voices just before each mix, so a volume or
// pitch change takes effect within the frame.
void AudioSource::CollectVoices(std::vector<Voice*>& out) {
  float v = std::clamp(volume, 0.0f, 1.0f);
  float p = std::clamp(pitch, 0.0f, 3.0f);
  if (main_.playing) {
    main_.volume = v;
    main_.pitch = p;
    main_.loop = loop;
    main_.ignoreListenerPause = ignoreListenerPause;
    out.push_back(&main_);
  }
  for (auto& o : oneShots_) {
    o.voice.volume = v * std::max(0.0f, o.volumeScale);
    o.voice.pitch = p;
    o.voice.ignoreListenerPause = ignoreListenerPause;
    out.push_back(&o.voice);
  }
}

void AudioSource::DropFinishedOneShots() {
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](const OneShot& o) { return !o.voice.playing; }),
                  oneShots_.end());
}

void AudioSource::OnEnabled() {
  Engine::Get().GetSystem<AudioSystem>().Add(this);
  bool play = playOnAwake || pendingPlay_;
  pendingPlay_ = false;
  if (play && clip) Play();
}

// A source on a pooled object that goes back to the pool falls silent with it.
void AudioSource::OnDisabled() {
  Stop();
  if (Engine* e = Engine::TryGet())
    if (auto* s = e->TryGetSystem<AudioSystem>()) s->Remove(this);
}

void AudioSource::OnDestroyed() { OnDisabled(); }

}  // namespace engine
