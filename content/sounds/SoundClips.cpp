// Sound design, one recipe per SoundType. Loops are built with the synth's wrap and whole-period
// tones, so they repeat without a click.
#include "content/sounds/SoundClips.h"

#include <array>
#include <mutex>
#include <string>

#include "engine/audio/Synth.h"

namespace content {

namespace {

using engine::Envelope;
using engine::Note;
using engine::Synth;
using engine::Waveform;
using game::SoundType;

// Sample rate of every clip here. It can carry frequencies up to 11025 Hz, so tones and filter
// cutoffs have to stay below that.
constexpr int kRate = 22050;

// Twelve steps double the frequency, so M(72) is twice M(60), which is middle C at about 262 Hz.
float M(float midi) { return Synth::MidiToFrequency(midi); }

// A steady layer over the whole loop: no attack or release, so the wrap is seamless.
constexpr Envelope kSteady{0, 0, 1, 0};
// A struck sound that rings away.
constexpr Envelope kPluck{0.003f, 0.12f, 0.25f, 0.08f};

Note N(float start, float duration, Waveform wave, float hz, float volume, Envelope env = {}) {
  Note n;
  n.start = start;
  n.duration = duration;
  n.wave = wave;
  n.frequency = hz;
  n.volume = volume;
  n.envelope = env;
  return n;
}

// The filter order is lowpass, then highpass; recipes pass 0 for the one they do not use.
Note Noise(float start, float duration, float volume, float lowpass, float highpass, Envelope env) {
  Note n = N(start, duration, Waveform::Noise, 1, volume, env);
  n.lowpass = lowpass;
  n.highpass = highpass;
  return n;
}

// Starts as a plain note at from; setting endFrequency makes the pitch move to that value over the
// note.
Note Glide(float start, float duration, Waveform wave, float from, float to, float volume, Envelope env = {}) {
  Note n = N(start, duration, wave, from, volume, env);
  n.endFrequency = to;
  return n;
}

// Swells of noise across a loop, for scrapes, swishes and sloshes.
void Swells(Synth& s, float loop, int count, float volume, float lowpass, float highpass) {
  // Each swell lasts 1.2 times its slot, so neighbours overlap and the sound never drops out. With
  // loop 1 and count 2, swells start at 0 and 0.5 and last 0.6, so the last one runs 0.1 past the
  // end. That tail needs a synth made by Loop, which wraps it to the start.
  float each = loop / count;
  for (int i = 0; i < count; ++i)
    s.Add(Noise(i * each, each * 1.2f, volume, lowpass, highpass, {each * 0.4f, 0, 1, each * 0.6f}));
}

// Wrap is set before any note is added. Each recipe passes a seed of its own, so give a new one an
// unused number.
Synth Loop(float seconds, std::uint32_t seed) {
  Synth s(seconds, kRate, seed);
  s.wrap = true;
  return s;
}

Synth LidOpening() {
  Synth s = Loop(0.6f, 11);
  // The frequency is written as cycles over length: 130 whole cycles in 0.6 s, about 217 Hz. Keep
  // this form if the length changes.
  s.Add(N(0, 0.6f, Waveform::Saw, 1 / 0.6f * 130, 0.12f, kSteady)).Add(Noise(0, 0.6f, 0.05f, 900, 0, kSteady));
  // The i % 3 shift makes the clicks uneven, at 0, 0.06, 0.12, 0.15 and so on; the last ends at
  // 0.595, just inside the loop.
  for (int i = 0; i < 12; ++i)
    s.Add(Noise(i * 0.05f + (i % 3) * 0.01f, 0.025f, 0.5f, 0, 2000, {0.001f, 0.01f, 0.3f, 0.01f}));
  return s;
}

Synth LiquidPour() {
  Synth s = Loop(1.2f, 12);
  s.Add(Noise(0, 1.2f, 0.35f, 900, 200, kSteady));
  for (int i = 0; i < 10; ++i) {
    // Scatters the bubble pitches without a random source: 300, 373, 446, 519, 592, 665, then back
    // to 338. Ten bubbles 0.12 apart fill the 1.2 s exactly.
    float from = 300 + (i * 73) % 400;
    s.Add(Glide(i * 0.12f, 0.06f, Waveform::Sine, from, from * 1.8f, 0.3f, {0.005f, 0.02f, 0.6f, 0.02f}));
  }
  return s;
}

Synth Smashing() {
  Synth s = Loop(0.8f, 13);
  // Two hits half a loop apart, so the gap across the seam equals the one inside. Each is a noise
  // burst over a sine falling from 180 to 60 Hz.
  for (float t : {0.0f, 0.4f}) {
    s.Add(Noise(t, 0.18f, 0.8f, 600, 0, {0.002f, 0.05f, 0.4f, 0.1f}));
    s.Add(Glide(t, 0.15f, Waveform::Sine, 180, 60, 0.7f, {0.002f, 0.05f, 0.5f, 0.08f}));
  }
  return s;
}

Synth Piling() {
  Synth s = Loop(1.0f, 14);
  Swells(s, 1.0f, 2, 0.5f, 1500, 300);
  // 110 Hz over 1 s is a whole number of cycles, which a steady tone needs to meet itself at the
  // seam.
  s.Add(N(0, 1.0f, Waveform::Triangle, 110, 0.12f, kSteady));
  return s;
}

Synth Spreading() {
  Synth s = Loop(1.0f, 15);
  // Noise has no period to match, so only the swells' overlap has to carry across the seam.
  Swells(s, 1.0f, 2, 0.45f, 2500, 800);
  return s;
}

Synth Scraping() {
  Synth s = Loop(0.6f, 16);
  // 90 Hz gives 54 whole cycles in 0.6 s. Another length needs another matching pitch.
  Note grind = N(0, 0.6f, Waveform::Saw, 90, 0.2f, kSteady);
  grind.lowpass = 1200;
  s.Add(grind);
  for (float t : {0.0f, 0.3f}) s.Add(Noise(t, 0.25f, 0.45f, 0, 3000, {0.01f, 0.05f, 0.6f, 0.1f}));
  return s;
}

Synth StageCompletion() {
  Synth s(0.9f, kRate, 17);
  // A rising C major arpeggio, C E G C. The last note is held: it starts at 0.27 and ends at 0.87,
  // inside the 0.9 s clip, which does not wrap.
  float notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    Note n = N(i * 0.09f, i == 3 ? 0.6f : 0.12f, Waveform::Square, M(notes[i]), 0.3f, {0.003f, 0.05f, 0.6f, 0.1f});
    n.duty = 0.25f;
    n.lowpass = 5000;
    s.Add(n);
  }
  return s;
}

Synth LevelCompletion() {
  Synth s(2.0f, kRate, 18);
  float notes[] = {67, 72, 76, 79};
  // The four pickup notes end at 0.53, just before the held chord and its noise shimmer enter
  // together at 0.55.
  for (int i = 0; i < 4; ++i) s.Add(N(i * 0.13f, 0.14f, Waveform::Square, M(notes[i]), 0.25f));
  for (float m : {72.0f, 76.0f, 79.0f, 84.0f})
    s.Add(N(0.55f, 1.4f, Waveform::Triangle, M(m), 0.25f, {0.01f, 0.3f, 0.6f, 0.5f}));
  s.Add(Noise(0.55f, 1.2f, 0.2f, 0, 5000, {0.002f, 0.3f, 0.3f, 0.6f}));
  return s;
}

Synth CashAppear() {
  Synth s(0.5f, kRate, 19);
  s.Add(Glide(0, 0.25f, Waveform::Sine, 1200, 2400, 0.35f));
  // The notes climb in steps of four semitones, 91, 95, 99, and start while the sweep below them
  // is still rising.
  for (int i = 0; i < 3; ++i) s.Add(N(0.15f + i * 0.08f, 0.2f, Waveform::Triangle, M(91 + 4 * i), 0.25f, kPluck));
  return s;
}

Synth CashReach() {
  Synth s(0.35f, kRate, 20);
  // Two notes a fourth apart; the second starts 0.01 s before the first ends, so there is no gap
  // between them.
  s.Add(N(0, 0.08f, Waveform::Square, M(83), 0.3f)).Add(N(0.07f, 0.25f, Waveform::Square, M(88), 0.3f, kPluck));
  s.Add(Noise(0, 0.2f, 0.3f, 0, 5000, kPluck));
  return s;
}

Synth WatermelonCutting() {
  Synth s = Loop(0.5f, 21);
  for (int i = 0; i < 4; ++i) {
    s.Add(Noise(i * 0.125f, 0.07f, 0.6f, 3000, 600, {0.002f, 0.02f, 0.5f, 0.03f}));
    // The falling tone comes 0.03 s after its chop and ends at 0.08, before the next chop at
    // 0.125.
    s.Add(Glide(i * 0.125f + 0.03f, 0.05f, Waveform::Sine, 500, 350, 0.25f));
  }
  return s;
}

Synth BananaPeeling() {
  Synth s = Loop(0.7f, 22);
  // Twenty grains 0.035 apart fill the 0.7 s loop, with volumes cycling through 0.3, 0.4, 0.5 so
  // they do not sound like one steady buzz.
  for (int i = 0; i < 20; ++i)
    s.Add(Noise(i * 0.035f, 0.03f, 0.3f + 0.1f * (i % 3), 1800, 400, {0.003f, 0.01f, 0.5f, 0.01f}));
  return s;
}

Synth WrapperOpening() {
  Synth s = Loop(0.5f, 23);
  // Both timing and volume vary in a fixed pattern: shifts of 0, 4, 8, 2, 6 ms and volumes of
  // 0.25, 0.65, 0.45. The last crackle ends at 0.498, inside the loop.
  for (int i = 0; i < 25; ++i)
    s.Add(Noise(i * 0.02f + (i * 7 % 5) * 0.002f, 0.012f, 0.25f + 0.2f * ((i * 5) % 3), 0, 4000,
                {0.001f, 0.004f, 0.4f, 0.005f}));
  return s;
}

Synth ChipsCrack() {
  Synth s(0.25f, kRate, 24);
  // Two bursts, the second starting before the first has ended, so they are heard as one snap with
  // a brighter tail.
  s.Add(Noise(0, 0.08f, 1.0f, 0, 1500, {0.001f, 0.02f, 0.3f, 0.05f}))
      .Add(Noise(0.06f, 0.05f, 0.7f, 0, 2500, {0.001f, 0.01f, 0.3f, 0.03f}));
  return s;
}

Synth ShapeCut() {
  Synth s(0.4f, kRate, 25);
  // The pitch drop from 300 to 80 Hz gives the thump, and the short noise on top gives the cut its
  // edge.
  s.Add(Glide(0, 0.25f, Waveform::Sine, 300, 80, 0.8f, {0.002f, 0.08f, 0.5f, 0.1f}));
  s.Add(Noise(0, 0.1f, 0.5f, 1500, 0, {0.001f, 0.03f, 0.3f, 0.05f}));
  return s;
}

Synth PouringCup() {
  Synth s(0.8f, kRate, 26);
  s.Add(Noise(0, 0.8f, 0.2f, 1200, 250, {0.05f, 0, 1, 0.2f}));
  for (int i = 0; i < 6; ++i) {
    // Each blip starts 90 Hz above the one before, from 400 to 850, so the pitch climbs as the cup
    // fills.
    float from = 400 + i * 90;
    s.Add(Glide(i * 0.12f, 0.08f, Waveform::Sine, from, from * 1.4f, 0.3f));
  }
  return s;
}

Synth Rolling() {
  Synth s = Loop(0.8f, 27);
  // 70 Hz makes 56 whole cycles in 0.8 s, so the rumble joins at the seam.
  s.Add(N(0, 0.8f, Waveform::Triangle, 70, 0.35f, kSteady)).Add(Noise(0, 0.8f, 0.3f, 400, 0, kSteady));
  Swells(s, 0.8f, 2, 0.2f, 800, 100);
  return s;
}

Synth MNMLidOpening() {
  Synth s(0.5f, kRate, 28);
  // The five ticks are over by 0.212, which leaves a short pause before the falling pop at 0.3.
  for (int i = 0; i < 5; ++i) s.Add(Noise(i * 0.05f, 0.012f, 0.6f, 0, 2500, {0.001f, 0.005f, 0.3f, 0.005f}));
  s.Add(Glide(0.3f, 0.1f, Waveform::Sine, 900, 300, 0.6f));
  return s;
}

Synth Bar() {
  Synth s(1.0f, kRate, 29);
  // Rises two octaves over the full second at full sustain, fading only in the last 0.3 s.
  Note n = Glide(0, 1.0f, Waveform::Square, 300, 1200, 0.3f, {0.01f, 0, 1, 0.3f});
  n.duty = 0.3f;
  n.lowpass = 3000;
  s.Add(n);
  return s;
}

Synth Star() {
  Synth s(0.8f, kRate, 30);
  Envelope ring{0.002f, 0.2f, 0.3f, 0.4f};
  // The upper tone is a fifth above the first and enters slightly late; both end with the clip at
  // 0.8. The triangle below sounds an octave under the first.
  s.Add(N(0, 0.8f, Waveform::Sine, M(88), 0.4f, ring)).Add(N(0.05f, 0.75f, Waveform::Sine, M(95), 0.25f, ring));
  s.Add(N(0, 0.6f, Waveform::Triangle, M(76), 0.2f, ring));
  return s;
}

Synth Upgrade() {
  Synth s(1.3f, kRate, 31);
  // The sweep ends at 0.5, exactly when the D major chord starts, and the chord ends with the clip
  // at 1.3.
  Note rise = Glide(0, 0.5f, Waveform::Saw, 200, 800, 0.3f);
  rise.lowpass = 2500;
  s.Add(rise);
  for (float m : {74.0f, 78.0f, 81.0f}) s.Add(N(0.5f, 0.8f, Waveform::Square, M(m), 0.15f, {0.005f, 0.2f, 0.5f, 0.3f}));
  return s;
}

Synth Button() {
  // Kept very short, since it answers a press: the tone lasts 0.03 s and the noise click 0.02 s.
  Synth s(0.08f, kRate, 32);
  s.Add(N(0, 0.03f, Waveform::Square, 1200, 0.3f, {0.001f, 0.01f, 0.3f, 0.01f}));
  s.Add(Noise(0, 0.02f, 0.3f, 0, 3000, {0.001f, 0.005f, 0.2f, 0.01f}));
  return s;
}

Synth Freeze() {
  Synth s = Loop(1.5f, 33);
  s.Add(Noise(0, 1.5f, 0.2f, 0, 6000, kSteady));
  // Whole cycles over the loop, so it repeats cleanly.
  for (float hz : {2092.0f, 2636.0f, 3136.0f}) {
    // Over 1.5 s the three tones make 3138, 3954 and 4704 cycles.
    Note n = N(0, 1.5f, Waveform::Sine, hz, 0.08f, kSteady);
    // Four vibrato turns per loop, so the pitch wobble also ends where it began. The 1.5 must
    // follow the loop length.
    n.vibratoRate = 4 / 1.5f;
    n.vibratoDepth = 0.2f;
    s.Add(n);
  }
  return s;
}

Synth Shaker() {
  Synth s = Loop(0.5f, 34);
  for (float t : {0.0f, 0.25f}) s.Add(Noise(t, 0.08f, 0.6f, 0, 5000, {0.002f, 0.03f, 0.4f, 0.04f}));
  // The softer backstrokes fall midway between the strong ones, giving an even pulse every 0.125 s
  // across the seam too.
  for (float t : {0.125f, 0.375f}) s.Add(Noise(t, 0.05f, 0.3f, 0, 5000, {0.002f, 0.02f, 0.4f, 0.02f}));
  return s;
}

Synth PopsicleSyrup() {
  Synth s = Loop(1.0f, 35);
  s.Add(Noise(0, 1.0f, 0.3f, 500, 100, kSteady));
  // The 3.0f matters: integer division would put all three gulps at 0.
  for (int i = 0; i < 3; ++i) s.Add(Glide(i / 3.0f, 0.15f, Waveform::Sine, 150, 220, 0.4f));
  return s;
}

Synth CreamFilling() {
  Synth s = Loop(0.9f, 36);
  // 110 Hz gives 99 whole cycles in 0.9 s; the lowpass takes the edge off the saw.
  Note hum = N(0, 0.9f, Waveform::Saw, 110, 0.3f, kSteady);
  hum.lowpass = 600;
  s.Add(hum).Add(Noise(0, 0.9f, 0.25f, 1200, 300, kSteady));
  return s;
}

Synth DipIn() {
  Synth s(0.5f, kRate, 37);
  // Falling pitch for going in; DipOut uses a rising one, followed by two drips.
  s.Add(Glide(0, 0.3f, Waveform::Sine, 600, 150, 0.5f)).Add(Noise(0.05f, 0.3f, 0.4f, 1000, 0, kPluck));
  return s;
}

Synth DipOut() {
  Synth s(0.5f, kRate, 38);
  s.Add(Glide(0, 0.25f, Waveform::Sine, 150, 700, 0.5f));
  for (float t : {0.28f, 0.4f}) s.Add(N(t, 0.08f, Waveform::Sine, 900, 0.25f, kPluck));
  return s;
}

Synth BoxOpen() {
  Synth s(0.6f, kRate, 39);
  s.Add(Noise(0, 0.15f, 0.6f, 1200, 150, {0.01f, 0.05f, 0.5f, 0.05f}));
  // The thud starts just as the opening swish ends, at 0.15.
  s.Add(Glide(0.15f, 0.2f, Waveform::Triangle, 140, 60, 0.6f, kPluck));
  return s;
}

Synth Coins() {
  Synth s = Loop(0.48f, 40);
  // Alternates two pitches. Four notes 0.12 apart fill 0.48 s, and the even count keeps the
  // alternation going over the seam.
  for (int i = 0; i < 4; ++i) s.Add(N(i * 0.12f, 0.11f, Waveform::Sine, i % 2 ? 3520 : 2637, 0.3f, kPluck));
  return s;
}

// Adds one heave to the caller's synth, covering 0.6 s from at; the noise starts 0.1 later and
// ends with the tone. The caller must leave that much room.
void Retch(Synth& s, float at) {
  Note heave = Glide(at, 0.6f, Waveform::Saw, 200, 90, 0.35f, {0.05f, 0.2f, 0.6f, 0.2f});
  heave.lowpass = 700;
  s.Add(heave).Add(Noise(at + 0.1f, 0.5f, 0.3f, 800, 0, {0.05f, 0.2f, 0.5f, 0.2f}));
}

Synth VomitAndLaugh() {
  Synth s(1.8f, kRate, 41);
  Retch(s, 0);
  for (int i = 0; i < 4; ++i) {
    // The laugh starts at 0.8, after the heave has ended at 0.6, and each syllable is 15 Hz lower
    // than the last. The final one ends at 1.62.
    Note ha = Glide(0.8f + i * 0.22f, 0.16f, Waveform::Square, 320 - i * 15, 260 - i * 15, 0.25f);
    ha.lowpass = 1800;
    ha.vibratoRate = 12;
    ha.vibratoDepth = 0.5f;
    s.Add(ha);
  }
  return s;
}

Synth VomitNormal() {
  Synth s(1.1f, kRate, 42);
  Retch(s, 0);
  // Overlaps the first heave by 0.1 s and ends exactly at the clip's 1.1 s.
  Retch(s, 0.5f);
  return s;
}

Synth DropIntoDough() {
  Synth s(0.4f, kRate, 43);
  // A quick drop in pitch for the plop, with a muffled noise tail starting just after it.
  s.Add(Glide(0, 0.12f, Waveform::Sine, 400, 120, 0.7f)).Add(Noise(0.02f, 0.2f, 0.3f, 600, 0, kPluck));
  return s;
}

Synth DoughMix() {
  Synth s = Loop(1.0f, 44);
  // Four swells of 0.25 s slots give four stirs a second; the 90 Hz tone below makes 90 whole
  // cycles.
  Swells(s, 1.0f, 4, 0.45f, 700, 150);
  s.Add(N(0, 1.0f, Waveform::Sine, 90, 0.15f, kSteady));
  return s;
}

Synth DoughPour() {
  Synth s = Loop(1.2f, 45);
  s.Add(Noise(0, 1.2f, 0.35f, 400, 60, kSteady));
  // Slow rising glugs every 0.3 s, so four of them fill the 1.2 s loop evenly.
  for (int i = 0; i < 4; ++i) s.Add(Glide(i * 0.3f, 0.2f, Waveform::Sine, 120, 180, 0.35f));
  return s;
}

Synth WaffleSpread() {
  Synth s = Loop(0.8f, 46);
  Swells(s, 0.8f, 2, 0.35f, 5000, 1500);
  // Short ticks every 0.1 s add grain over the two broad strokes.
  for (int i = 0; i < 8; ++i) s.Add(Noise(i * 0.1f, 0.01f, 0.25f, 0, 3000, {0.001f, 0.004f, 0.3f, 0.005f}));
  return s;
}

Synth WhippedCream() {
  Synth s = Loop(1.0f, 47);
  s.Add(Noise(0, 1.0f, 0.3f, 0, 2500, kSteady));
  // The sputters are shifted by 0.05 s, so none starts on the seam.
  for (int i = 0; i < 5; ++i) s.Add(Noise(i * 0.2f + 0.05f, 0.04f, 0.4f, 1500, 200, {0.002f, 0.01f, 0.5f, 0.02f}));
  return s;
}

Synth Fire(float from, float to, Waveform voice, std::uint32_t seed) {
  Synth s(1.0f, kRate, seed);
  Note yell = Glide(0, 0.6f, voice, from, to, 0.3f, {0.02f, 0.1f, 0.7f, 0.2f});
  yell.lowpass = 2200;
  yell.vibratoRate = 7;
  yell.vibratoDepth = 0.6f;
  s.Add(yell).Add(Noise(0, 1.0f, 0.3f, 2000, 200, {0.05f, 0.3f, 0.5f, 0.4f}));
  return s;
}

// Cheerful counter music: 8 bars of C, Am, F, G at 120 beats a minute, looping.
Synth Music() {
  // At 0.5 s a beat, 8 bars of 4 beats last 16 s, the length given to Loop below. A change of
  // tempo or bar count must change that too.
  constexpr float beat = 0.5f, eighth = beat / 2;
  Synth s = Loop(16, 48);
  const float chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  // One bass note per chord, in the same order as the rows above, since both are indexed by c.
  const float roots[4] = {48, 45, 41, 43};
  // Eighth notes: a MIDI note, 0 for a rest, -1 to hold the previous note.
  const int melody[8][8] = {{76, 79, 81, 79, 76, -1, 72, 74}, {76, -1, -1, 74, 72, -1, 69, -1},
                            {69, 72, 77, 76, 74, -1, 72, -1}, {74, 76, 74, 71, 67, -1, -1, 0},
                            {79, 76, 79, 84, 83, -1, 79, -1}, {81, 79, 76, 72, 76, -1, -1, 0},
                            {77, 81, 79, 77, 76, -1, 74, -1}, {74, 76, 74, 71, 67, -1, -1, 0}};
  for (int bar = 0; bar < 8; ++bar) {
    float t0 = bar * 4 * beat;
    // The four chords run twice under the eight bars of melody.
    int c = bar % 4;
    for (int b = 0; b < 4; ++b) {
      float t = t0 + b * beat;
      // The bass jumps up an octave on every second beat.
      s.Add(N(t, beat * 0.9f, Waveform::Triangle, M(roots[c] + (b % 2 ? 12 : 0)), 0.3f, {0.005f, 0.1f, 0.7f, 0.05f}));
      for (float m : chords[c]) {
        // Chords sound between the beats, half a beat after each bass note, and quietly because
        // three play at once.
        Note stab = N(t + eighth, eighth * 0.8f, Waveform::Square, M(m), 0.05f, {0.003f, 0.05f, 0.5f, 0.03f});
        stab.duty = 0.25f;
        stab.lowpass = 2000;
        s.Add(stab);
      }
      // A falling sine serves as the kick on the first and third beats, and noise as the snare on
      // the second and fourth.
      if (b % 2 == 0)
        s.Add(Glide(t, 0.12f, Waveform::Sine, 120, 45, 0.5f, {0.001f, 0.05f, 0.5f, 0.05f}));
      else
        s.Add(Noise(t, 0.12f, 0.18f, 4000, 800, {0.001f, 0.04f, 0.3f, 0.05f}));
      s.Add(Noise(t + eighth, 0.04f, 0.05f, 0, 7000, {0.001f, 0.01f, 0.3f, 0.02f}));
    }
    for (int e = 0; e < 8; ++e) {
      int note = melody[bar][e];
      // Skips rests and also holds, whose time was already given to the note before them.
      if (note <= 0) continue;
      // Counts the note's own eighth plus the holds after it. In the second bar 76, -1, -1 gives
      // 3, so it sounds for 3 * 0.25 * 0.95 = 0.71 s. The count stops at the bar line, so a hold
      // cannot continue into the next bar.
      int length = 1;
      while (e + length < 8 && melody[bar][e + length] == -1) ++length;
      Note lead = N(t0 + e * eighth, length * eighth * 0.95f, Waveform::Square, M(static_cast<float>(note)), 0.16f,
                    {0.005f, 0.08f, 0.6f, 0.05f});
      lead.duty = 0.5f;
      lead.lowpass = 3000;
      lead.vibratoRate = 5;
      // Only held notes get vibrato; single eighths stay plain.
      lead.vibratoDepth = length > 1 ? 0.08f : 0;
      s.Add(lead);
    }
  }
  return s;
}

// There is no default case, so a compiler that checks enum switches can report a type left without
// a recipe.
Synth Recipe(SoundType type) {
  switch (type) {
    case SoundType::LidOpening: return LidOpening();
    case SoundType::LiquidPour: return LiquidPour();
    case SoundType::Smashing: return Smashing();
    case SoundType::Piling: return Piling();
    case SoundType::Spreading: return Spreading();
    case SoundType::Scraping: return Scraping();
    case SoundType::StageCompletion: return StageCompletion();
    case SoundType::LevelCompletion: return LevelCompletion();
    case SoundType::CashAppear: return CashAppear();
    case SoundType::CashReach: return CashReach();
    case SoundType::WatermelonCutting: return WatermelonCutting();
    case SoundType::BananaPeeling: return BananaPeeling();
    case SoundType::WrapperOpening: return WrapperOpening();
    case SoundType::ChipsCrack: return ChipsCrack();
    case SoundType::ShapeCut: return ShapeCut();
    case SoundType::PouringCup: return PouringCup();
    case SoundType::Rolling: return Rolling();
    case SoundType::MNMLidOpening: return MNMLidOpening();
    case SoundType::Bar: return Bar();
    case SoundType::Star: return Star();
    case SoundType::Upgrade: return Upgrade();
    case SoundType::Button: return Button();
    case SoundType::Freeze: return Freeze();
    case SoundType::Shaker: return Shaker();
    case SoundType::PopsicleSyrup: return PopsicleSyrup();
    case SoundType::CreamFilling: return CreamFilling();
    case SoundType::DipIn: return DipIn();
    case SoundType::DipOut: return DipOut();
    case SoundType::BoxOpen: return BoxOpen();
    case SoundType::BGM: return Music();
    case SoundType::Coins: return Coins();
    case SoundType::VomitAndLaugh: return VomitAndLaugh();
    case SoundType::VomitNormal: return VomitNormal();
    case SoundType::DropIntoDough: return DropIntoDough();
    case SoundType::DoughMix: return DoughMix();
    case SoundType::DoughPour: return DoughPour();
    case SoundType::WaffleSpread: return WaffleSpread();
    case SoundType::WhippedCream: return WhippedCream();
    case SoundType::FireMan: return Fire(180, 120, Waveform::Saw, 49);
    case SoundType::FireGirl: return Fire(420, 300, Waveform::Square, 50);
  }
  // Reached only by a value without a case: a tenth of a second with no notes, so the caller still
  // gets a usable synth.
  return Synth(0.1f, kRate);
}

}  // namespace

// This list must match the recipes that start from Loop. A type listed here with an unwrapped
// recipe would be cut at the seam, and a wrapped one left out would play once.
bool SoundLoops(SoundType type) {
  switch (type) {
    case SoundType::LidOpening:
    case SoundType::LiquidPour:
    case SoundType::Smashing:
    case SoundType::Piling:
    case SoundType::Spreading:
    case SoundType::Scraping:
    case SoundType::WatermelonCutting:
    case SoundType::BananaPeeling:
    case SoundType::WrapperOpening:
    case SoundType::Rolling:
    case SoundType::Freeze:
    case SoundType::Shaker:
    case SoundType::PopsicleSyrup:
    case SoundType::CreamFilling:
    case SoundType::BGM:
    case SoundType::Coins:
    case SoundType::DoughMix:
    case SoundType::DoughPour:
    case SoundType::WaffleSpread:
    case SoundType::WhippedCream: return true;
    default: return false;
  }
}

// Clips stay made for the program, unlike other one-time assets: a clip made again is synthesized
// again on its next play, which would then start late. Headless, no clip is ever synthesized.
std::shared_ptr<const engine::AudioClip> SoundClip(SoundType type) {
  static std::array<std::shared_ptr<const engine::AudioClip>, game::kSoundTypeCount> clips;
  static std::mutex lock;
  int i = static_cast<int>(type);
  // Checked before the array is touched; a value outside the enum's range gives null, which
  // callers have to expect.
  if (i < 0 || i >= game::kSoundTypeCount) return nullptr;
  // Held over both the check and the fill, so two threads asking for one type get the same clip.
  std::lock_guard<std::mutex> hold(lock);
  if (!clips[i]) {
    // The recipe only collects notes; the lazy clip made from it leaves the synthesis for the
    // first play.
    Synth s = Recipe(type);
    // The music keeps its own balance; effects are brought to one loudness.
    s.Normalize(type == SoundType::BGM ? 0.7f : 0.85f);
    clips[i] = s.ToLazyClip(std::string(game::SoundTypeName(type)));
  }
  return clips[i];
}

std::shared_ptr<const engine::AudioClip> WrongBuzzerClip() {
  // This sound has no SoundType, so it has its own static. The language runs the initializer once
  // even with several threads, so no mutex is needed.
  static std::shared_ptr<const engine::AudioClip> clip = [] {
    Synth s(0.45f, kRate, 51);
    Note buzz = Glide(0, 0.45f, Waveform::Square, 150, 100, 0.4f, {0.005f, 0.1f, 0.7f, 0.1f});
    buzz.lowpass = 1500;
    // Brought to the same level as the effects in SoundClip, so the buzzer does not stand out.
    s.Add(buzz).Normalize(0.85f);
    return s.ToLazyClip("Wrong");
  }();
  return clip;
}

}  // namespace content
