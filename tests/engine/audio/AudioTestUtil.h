// Shared pieces of the audio tests: an engine whose null device records what it plays.
#pragma once
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"

namespace engine::test {

inline std::shared_ptr<AudioClip> SineClip(float hz, float seconds, int rate = 44100) {
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(std::sin(6.283185307179586 * hz * i / rate));
  return AudioClip::Create("sine", std::move(s), 1, rate);
}

// 0, 1/n, 2/n, ...: each sample names its own index.
inline std::shared_ptr<AudioClip> RampClip(int frames, int rate = 44100) {
  std::vector<float> s(frames);
  for (int i = 0; i < frames; ++i) s[i] = static_cast<float>(i) / frames;
  return AudioClip::Create("ramp", std::move(s), 1, rate);
}

inline std::shared_ptr<AudioClip> SilentClip(float seconds, int rate = 44100) {
  return AudioClip::Create("silence", std::vector<float>(static_cast<size_t>(seconds * rate)), 1, rate);
}

inline AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool play = true, const char* name = "Sound") {
  GameObject* go = GameObject::Create(name);
  auto* s = go->AddComponent<AudioSource>();
  s->playOnAwake = false;
  s->clip = std::move(clip);
  if (play) s->Play();
  return s;
}

}  // namespace engine::test
