// Sums the playing voices into an interleaved output buffer: volume, pitch by linear
// resampling, looping, and the listener's volume and pause. Runs on the main thread, called by
// the audio backend through the audio system.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace engine {

class AudioClip;

// One playing sound: a source's clip, or one of its one-shots.
struct Voice {
  std::shared_ptr<const AudioClip> clip;
  double position = 0;  // in clip frames
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playing = false;  // cleared when a non-looping voice runs out
  bool paused = false;
  bool ignoreListenerPause = false;  // plays on through the listener's pause and time scale 0
};

struct MixSettings {
  int sampleRate = 44100;
  int channels = 2;  // 1 or 2
  float listenerVolume = 1;
  bool listenerPaused = false;
  // Voices play at pitch × time scale (a slowed game slows its sounds, 0 holds them), except
  // those that ignore the listener's pause, which run at their own pitch.
  float timeScale = 1;
  // A voice whose clip is still to be made: waits for it (recordings, tests), or, on a live
  // device that must not stall a frame, holds silently at its place while a worker makes it.
  bool waitForClips = true;
};

namespace Mixer {
// Adds `frames` frames of every running voice to `out` (frames × channels values, not
// cleared here) and advances the voices. With a null `out` the voices only advance.
void Mix(std::span<Voice* const> voices, const MixSettings& settings, float* out, int frames);
// Clamps to -1..1 and converts.
void ToInt16(const float* in, std::int16_t* out, size_t count);
void Clamp(float* samples, size_t count);
}  // namespace Mixer

}  // namespace engine
