// A small synthesizer for the game's sounds and music, so content needs no sample files:
// notes of a waveform or noise with an ADSR envelope, steady or swept, mixed into a mono
// buffer and turned into a clip. Noise is seeded, so a clip comes out the same every run.
// Notes and gains are recorded and rendered, in the order given, when the samples are first
// read; so a clip can be handed out lazily and made only if it is ever played.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds, sustain as a level 0..1. The release is the end of the
// note's duration, so a note never sounds longer than it is.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.8f;
  float release = 0.05f;
  float At(float t, float duration) const;  // gain at t seconds into a note
};

struct Note {
  float start = 0;  // seconds into the clip
  float duration = 0.2f;
  Waveform wave = Waveform::Sine;
  float frequency = 440;   // Hz at the start
  float endFrequency = 0;  // Hz at the end, reached exponentially (a sweep); 0 keeps `frequency`
  float volume = 0.5f;
  Envelope envelope;
  float duty = 0.5f;       // Square: the part of a period spent high
  float lowpass = 0;       // Hz, one-pole; 0 for none (softens noise and square waves)
  float highpass = 0;      // Hz, one-pole; 0 for none (thins noise into a hiss)
  float vibratoRate = 0;   // Hz
  float vibratoDepth = 0;  // semitones
};

class Synth {
 public:
  explicit Synth(float seconds, int sampleRate = 44100, std::uint32_t seed = 1);

  // When set, notes that run past the end continue from the start, so a loop has no seam.
  bool wrap = false;

  // Recorded with the current `wrap`; rendered on the first read of the samples.
  Synth& Add(const Note& note);
  Synth& Tone(float start, float duration, float frequency, float volume, Waveform wave = Waveform::Sine);
  Synth& Sweep(float start, float duration, float fromHz, float toHz, float volume, Waveform wave = Waveform::Sine);
  // White noise through an optional band (lowpass/highpass cut-offs in Hz, 0 for none).
  Synth& NoiseBurst(float start, float duration, float volume, float lowpass = 0, float highpass = 0);
  // Scales the buffer so its loudest sample is `peak` (nothing happens to silence).
  Synth& Normalize(float peak = 0.9f);
  Synth& Gain(float factor);

  // Renders what is still pending, then gives the buffer.
  const std::vector<float>& samples() const;
  int sampleRate() const { return rate_; }
  int frames() const { return static_cast<int>(frames_); }
  float seconds() const { return static_cast<float>(frames_) / rate_; }
  // The samples (clamped to -1..1) as a clip made now.
  std::shared_ptr<AudioClip> ToClip(std::string name) const;
  // The same clip, made the first time it is read (AudioClip::CreateLazy).
  std::shared_ptr<AudioClip> ToLazyClip(std::string name) const;

  // Equal temperament, A4 (note 69) = 440 Hz.
  static float MidiToFrequency(float midiNote);

 private:
  enum class StepKind { Note, Gain, Normalize };
  struct Step {
    StepKind kind;
    Note note;
    bool wrap = false;  // Note: as it was when added
    float value = 0;    // Gain: factor; Normalize: peak
  };
  void Render() const;
  void Apply(const Note& note, bool wraps) const;
  void ApplyGain(float factor) const;
  std::vector<float> Clamped() const;
  float NextNoise() const;
  size_t frames_;
  int rate_;
  // Rendering state: the buffer so far, the steps not yet in it, and the noise generator.
  mutable std::vector<float> samples_;
  mutable std::vector<Step> pending_;
  mutable std::uint32_t noise_;
};

}  // namespace engine
