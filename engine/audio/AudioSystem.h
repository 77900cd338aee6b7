// Owns the audio backend (null until the app picks another) and the enabled audio sources,
// keeps the listener's volume and pause, and pumps the mix at the end of every frame.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSource;

class AudioSystem : public System {
 public:
  AudioSystem();
  ~AudioSystem() override;

  // Replaces the backend; null restores the null device.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  // For backends: renders `frames` frames of every playing source into `out` (cleared first,
  // frames × the backend's channels, clamped to -1..1); a null `out` only advances them.
  void Render(float* out, int frames);

  // Global volume (0..1) and pause, read through AudioListener.
  float listenerVolume = 1;
  bool listenerPaused = false;

  void Add(AudioSource* source);
  void Remove(AudioSource* source);

  void EndFrame() override;

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Ref<AudioSource>> sources_;
  std::vector<Voice*> voices_;  // scratch for one render
};

}  // namespace engine
