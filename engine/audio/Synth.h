// A small synthesizer for the game's sounds and music, so content needs no sample files:
// notes of a waveform or noise with an ADSR envelope, steady or swept, mixed into a mono
// buffer and turned into a clip. Noise is seeded, so a clip comes out the same every run.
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
  float duty = 0.5f;     // Square: the part of a period spent high
  float lowpass = 0;     // Hz, one-pole; 0 for none (softens noise and square waves)
  float highpass = 0;    // Hz, one-pole; 0 for none (thins noise into a hiss)
  float vibratoRate = 0;   // Hz
  float vibratoDepth = 0;  // semitones
};

class Synth {
 public:
  explicit Synth(float seconds, int sampleRate = 44100, std::uint32_t seed = 1);

  // When set, notes that run past the end continue from the start, so a loop has no seam.
  bool wrap = false;

  Synth& Add(const Note& note);
  Synth& Tone(float start, float duration, float frequency, float volume, Waveform wave = Waveform::Sine);
  Synth& Sweep(float start, float duration, float fromHz, float toHz, float volume, Waveform wave = Waveform::Sine);
  // White noise through an optional band (lowpass/highpass cut-offs in Hz, 0 for none).
  Synth& NoiseBurst(float start, float duration, float volume, float lowpass = 0, float highpass = 0);
  // Scales the buffer so its loudest sample is `peak` (nothing happens to silence).
  Synth& Normalize(float peak = 0.9f);
  Synth& Gain(float factor);

  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return rate_; }
  float seconds() const { return static_cast<float>(samples_.size()) / rate_; }
  std::shared_ptr<AudioClip> ToClip(std::string name) const;

  // Equal temperament, A4 (note 69) = 440 Hz.
  static float MidiToFrequency(float midiNote);

 private:
  float NextNoise();
  std::vector<float> samples_;
  int rate_;
  std::uint32_t noise_;
};

}  // namespace engine
