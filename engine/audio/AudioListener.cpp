/*
 * Forwards the global volume and pause to fields of the running engine's AudioSystem. Reads fall
 * back to 1 and false when the engine or that system is absent; writes without an engine are
 * dropped, and volume is clamped before storing.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() {
  Engine* e = Engine::TryGet();
  auto* s = e ? e->TryGetSystem<AudioSystem>() : nullptr;
  return s ? s->listenerVolume : 1.0f;
}

void AudioListener::SetVolume(float volume) {
  if (Engine* e = Engine::TryGet()) e->GetSystem<AudioSystem>().listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioListener::pause() {
  Engine* e = Engine::TryGet();
  auto* s = e ? e->TryGetSystem<AudioSystem>() : nullptr;
  return s && s->listenerPaused;
}

void AudioListener::SetPause(bool paused) {
  if (Engine* e = Engine::TryGet()) e->GetSystem<AudioSystem>().listenerPaused = paused;
}

}  // namespace engine
