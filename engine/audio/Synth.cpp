/*
 * Records notes and level changes as steps, then plays them into a mono buffer when the samples
 * are first read. Add, Gain and Normalize append to the pending list; Render applies it in order
 * and empties it, so steps added later build on the buffer already there. The noise generator's
 * state runs on from note to note, which makes the order of noise notes part of the result.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

// The release scales whichever stage is current, so even a note shorter than its attack fades out.
// With the defaults and a 0.2 s note, t = 0.03 gives 0.9 in the decay, and t = 0.175 gives 0.8 ×
// 0.5 = 0.4.
float Envelope::At(float t, float duration) const {
  if (t < 0 || t >= duration) return 0;
  float g;
  if (attack > 0 && t < attack) {
    g = t / attack;
  } else if (decay > 0 && t < attack + decay) {
    g = 1 - (1 - sustain) * (t - attack) / decay;
  } else {
    g = sustain;
  }
  float left = duration - t;
  if (release > 0 && left < release) g *= left / release;
  return g;
}

// A zero seed is replaced because xorshift would stay at zero forever.
Synth::Synth(float seconds, int sampleRate, std::uint32_t seed)
    : frames_(static_cast<size_t>(std::max(0.0f, seconds) * std::max(1, sampleRate) + 0.5f)),
      rate_(std::max(1, sampleRate)),
      noise_(seed ? seed : 1) {}

const std::vector<float>& Synth::samples() const {
  Render();
  return samples_;
}

void Synth::Render() const {
  if (samples_.size() != frames_) samples_.assign(frames_, 0.0f);
  for (const Step& s : pending_) {
    switch (s.kind) {
      case StepKind::Note: Apply(s.note, s.wrap); break;
      case StepKind::Gain: ApplyGain(s.value); break;
      case StepKind::Normalize: {
        float m = 0;
        // The peak covers just the steps before this one; notes added afterwards can exceed it.
        for (float x : samples_) m = std::max(m, std::fabs(x));
        if (m > 0) ApplyGain(s.value / m);
        break;
      }
    }
  }
  pending_.clear();
}

float Synth::NextNoise() const {
  // xorshift32: cheap, and the same sequence on every platform.
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  // Maps the 32-bit state onto -1..1.
  return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

// Twelve notes double the frequency: 81 gives 880 Hz, 57 gives 220 Hz.
float Synth::MidiToFrequency(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

// Phase-accumulating oscillator: the phase carries across a sweep, so the pitch glides without
// clicks. The filters run per note, before the envelope.
Synth& Synth::Add(const Note& n) {
  // Turning away an empty buffer here also keeps the wrap in Apply from dividing by zero.
  if (frames_ == 0 || n.duration <= 0 || n.volume == 0) return *this;
  pending_.push_back({StepKind::Note, n, wrap, 0});
  return *this;
}

void Synth::Apply(const Note& n, bool wraps) const {
  const size_t total = samples_.size();
  const long first = std::lround(n.start * rate_);
  const long count = std::lround(n.duration * rate_);
  // The floor of 1 Hz keeps the ratio f1 / f0 finite.
  const double f0 = std::max(1.0f, n.frequency);
  const double f1 = n.endFrequency > 0 ? n.endFrequency : f0;
  // A coefficient of 1 makes the low-pass follow its input exactly, which is how "none" works.
  const double lpA = n.lowpass > 0 ? 1 - std::exp(-kTwoPi * n.lowpass / rate_) : 1;
  const double hpA = n.highpass > 0 ? 1 - std::exp(-kTwoPi * n.highpass / rate_) : 0;
  double phase = 0, lp = 0, hpLow = 0;
  for (long i = 0; i < count; ++i) {
    long at = first + i;
    // A note with a negative start loses its beginning, while its envelope and sweep still count
    // from that start.
    if (at < 0) continue;
    if (static_cast<size_t>(at) >= total) {
      if (!wraps) break;
      // In a 1000-frame buffer, frame 1020 lands on 20, added to what is already there.
      at %= static_cast<long>(total);
    }
    float t = static_cast<float>(i) / rate_;
    double u = static_cast<double>(i) / count;
    // Equal times give equal ratios: from 200 to 800 Hz, the midpoint is 400.
    double f = f0 * std::pow(f1 / f0, u);
    if (n.vibratoDepth != 0) f *= std::pow(2.0, n.vibratoDepth / 12.0 * std::sin(kTwoPi * n.vibratoRate * t));
    double x;
    switch (n.wave) {
      case Waveform::Sine: x = std::sin(kTwoPi * phase); break;
      case Waveform::Square: x = phase < n.duty ? 1.0 : -1.0; break;
      case Waveform::Triangle: x = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
      case Waveform::Saw: x = 2 * phase - 1; break;
      case Waveform::Noise: x = NextNoise(); break;
      default: x = 0;
    }
    phase += f / rate_;
    // Kept in 0..1, the range the waveform formulas above expect.
    phase -= std::floor(phase);
    lp += lpA * (x - lp);
    x = lp;
    if (hpA > 0) {
      // The high-pass tracks the slow part of the signal and subtracts it.
      hpLow += hpA * (x - hpLow);
      x -= hpLow;
    }
    samples_[at] += static_cast<float>(x * n.volume * n.envelope.At(t, n.duration));
  }
}

Synth& Synth::Tone(float start, float duration, float frequency, float volume, Waveform wave) {
  return Sweep(start, duration, frequency, 0, volume, wave);  // no end frequency: the pitch holds
}

Synth& Synth::Sweep(float start, float duration, float fromHz, float toHz, float volume, Waveform wave) {
  return Add({.start = start,
              .duration = duration,
              .wave = wave,
              .frequency = fromHz,
              .endFrequency = toHz,
              .volume = volume});
}

// For 0.2 s the level peaks at 2 ms, falls to 0.4 by 62 ms and fades over the last 100 ms.
Synth& Synth::NoiseBurst(float start, float duration, float volume, float lowpass, float highpass) {
  // A sharp hit that falls away: the shape of a crack, a pour's splash, a hi-hat.
  return Add({.start = start,
              .duration = duration,
              .wave = Waveform::Noise,
              .volume = volume,
              .envelope = {0.002f, duration * 0.3f, 0.4f, duration * 0.5f},
              .lowpass = lowpass,
              .highpass = highpass});
}

Synth& Synth::Normalize(float peak) {
  pending_.push_back({StepKind::Normalize, {}, false, peak});
  return *this;
}

Synth& Synth::Gain(float factor) {
  pending_.push_back({StepKind::Gain, {}, false, factor});
  return *this;
}

void Synth::ApplyGain(float factor) const {
  for (float& s : samples_) s *= factor;
}

// Stacked notes can pass full scale; the clip is clamped rather than left to wrap in a device.
std::vector<float> Synth::Clamped() const {
  // The clamp works on a copy, so the synth's own buffer keeps its peaks and a later Gain can
  // still bring them down.
  const std::vector<float>& in = samples();
  std::vector<float> out(in.size());
  std::transform(in.begin(), in.end(), out.begin(), [](float s) { return std::clamp(s, -1.0f, 1.0f); });
  return out;
}

std::shared_ptr<AudioClip> Synth::ToClip(std::string name) const {
  return AudioClip::Create(std::move(name), Clamped(), 1, rate_);
}

// The maker keeps its own copy of the recorded notes, so this synth may change or go.
std::shared_ptr<AudioClip> Synth::ToLazyClip(std::string name) const {
  // The copy carries the rendered buffer, pending steps and noise state, so it yields the samples
  // this synth would give now.
  return AudioClip::CreateLazy(std::move(name), frames(), 1, rate_, [copy = *this] { return copy.Clamped(); });
}

}  // namespace engine
