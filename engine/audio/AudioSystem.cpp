/*
 * Drives the mix from the end of each frame: EndFrame hands the elapsed time to the backend, which
 * calls back into Render for the frames it wants. Render gathers the voices of the registered
 * sources, mixes them, then lets the sources discard finished one-shots. It starts on the null
 * backend, so there is always a device to pump.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void AudioSystem::Add(AudioSource* source) {
  for (auto& s : sources_)
    if (s.get() == source) return;
  sources_.emplace_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                [&](const Ref<AudioSource>& s) { return !s || s.get() == source; }),
                 sources_.end());
}

void AudioSystem::Render(float* out, int frames) {
  if (frames <= 0) return;
  const int channels = backend_->channels();
  if (out) std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
  voices_.clear();
  for (auto& s : sources_)
    if (AudioSource* src = s.get()) src->CollectVoices(voices_);
  MixSettings settings;
  settings.sampleRate = backend_->sampleRate();
  settings.channels = channels;
  settings.listenerVolume = listenerVolume;
  settings.listenerPaused = listenerPaused;
  settings.timeScale = Time::timeScale();
  settings.waitForClips = !backend_->live();
  Mixer::Mix(voices_, settings, out, frames);
  // The collected pointers lead into the sources' own storage, so they are let go before dropping
  // one-shots moves or frees those voices.
  voices_.clear();
  for (auto& s : sources_)
    if (AudioSource* src = s.get()) src->DropFinishedOneShots();
  // Voices add up freely, so two at 0.8 reach 1.6 and are cut to 1 here.
  if (out) Mixer::Clamp(out, static_cast<size_t>(frames) * channels);
}

// At the end of the frame, so sounds started anywhere in it are heard from this frame on.
void AudioSystem::EndFrame() {
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [](const Ref<AudioSource>& s) { return !s; }),
                 sources_.end());
  backend_->Pump(*this, Time::unscaledDeltaTime());
}

}  // namespace engine
