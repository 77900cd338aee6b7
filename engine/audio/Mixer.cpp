/*
 * Adds voices into a buffer by stepping each one through its clip at a fractional rate and
 * blending neighbouring frames. The position stays in the Voice between calls, so consecutive
 * buffers join without a gap. The sum is not limited here: the caller clears the buffer before and
 * clamps it after.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace Mixer {

namespace {
// Clip playback speed in clip frames per output frame; 0 while held.
double Step(const Voice& v, const MixSettings& s) {
  if (!v.playing || v.paused || !v.clip || v.clip->frames() == 0) return 0;
  double rate = std::max(0.0f, v.pitch);
  if (!v.ignoreListenerPause) {
    if (s.listenerPaused) return 0;
    rate *= std::max(0.0f, s.timeScale);
  }
  // A 22050 Hz clip at pitch 1 on a 44100 Hz output moves 0.5 clip frames per output frame.
  return rate * v.clip->frequency() / s.sampleRate;
}

// Moves the voice on by `advance` clip frames; false once a non-looping voice has run out.
bool Advance(Voice& v, double advance) {
  double n = v.clip->frames();
  v.position += advance;
  if (v.position < n) return true;
  if (v.loop) {
    // The overshoot is kept so the loop stays in time: 1050 in a 1000-frame clip becomes 50.
    v.position = std::fmod(v.position, n);
    return true;
  }
  v.position = n;
  v.playing = false;
  return false;
}
}  // namespace

void Mix(std::span<Voice* const> voices, const MixSettings& s, float* out, int frames) {
  if (frames <= 0) return;
  for (Voice* v : voices) {
    if (!v) continue;
    if (v->playing && (!v->clip || v->clip->frames() == 0)) v->playing = false;  // nothing to play
    double step = Step(*v, s);
    if (step <= 0) continue;
    if (!out) {
      // One jump covers the whole block without reading samples, so a lazy clip is not made for
      // it.
      Advance(*v, step * frames);
      continue;
    }
    const AudioClip& clip = *v->clip;
    if (!s.waitForClips && !clip.ready()) {
      clip.Prepare();
      continue;
    }
    const float* data = clip.samples().data();
    const int n = clip.frames();
    const int cc = clip.channels();
    const float gain = std::clamp(v->volume, 0.0f, 1.0f) * std::clamp(s.listenerVolume, 0.0f, 1.0f);
    for (int f = 0; f < frames; ++f) {
      // Position 2.25 gives three quarters of frame 2 and one quarter of frame 3.
      int i = static_cast<int>(v->position);
      float frac = static_cast<float>(v->position - i);
      // The frame after i: wraps on a loop, silence past the end.
      int j = i + 1 < n ? i + 1 : (v->loop ? 0 : -1);
      // With one channel, cc - 1 is 0, so left and right read the same sample.
      float l0 = data[static_cast<size_t>(i) * cc], r0 = data[static_cast<size_t>(i) * cc + cc - 1];
      float l1 = j >= 0 ? data[static_cast<size_t>(j) * cc] : 0.0f;
      float r1 = j >= 0 ? data[static_cast<size_t>(j) * cc + cc - 1] : 0.0f;
      float l = (l0 + (l1 - l0) * frac) * gain;
      float r = (r0 + (r1 - r0) * frac) * gain;
      if (s.channels == 1) {
        out[f] += cc == 1 ? l : 0.5f * (l + r);
      } else {
        out[2 * f] += l;
        out[2 * f + 1] += r;
      }
      // A finished voice stands at n, one past the last frame, so reading on would leave the clip.
      if (!Advance(*v, step)) break;
    }
  }
}

void Clamp(float* samples, size_t count) {
  for (size_t i = 0; i < count; ++i) samples[i] = std::clamp(samples[i], -1.0f, 1.0f);
}

void ToInt16(const float* in, std::int16_t* out, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    float v = std::clamp(in[i], -1.0f, 1.0f);
    out[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
  }
}

}  // namespace Mixer
}  // namespace engine
