/*
 * Renders short clips with the synth and checks them by measurement instead of against stored
 * audio. Frequency and Peak reduce a time window of the sample buffer to one number, which the
 * tests compare with what the notes asked for. Later cases cover envelopes, seeded noise,
 * wrapping, clamping and normalizing. The last one records a long chain of calls and requires the
 * lazily made clip to match the eager one exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Synth.h"

namespace engine {
namespace {

// Rising zero crossings per second in [from, to) seconds: the frequency of a clean tone.
float Frequency(const Synth& s, float from, float to) {
  const auto& x = s.samples();
  // Seconds become sample indices, cut toward zero; `to` must not lie past the end of the clip, as
  // nothing here checks the range.
  int a = static_cast<int>(from * s.sampleRate()), b = static_cast<int>(to * s.sampleRate());
  int crossings = 0;
  // Starts at a + 1 because each step also reads the sample before it.
  for (int i = a + 1; i < b; ++i)
    if (x[i - 1] < 0 && x[i] >= 0) ++crossings;
  // A whole count over the window sets the resolution: 0.8 s gives steps of 1.25 Hz, while 0.1 s
  // gives steps of 10 Hz.
  return crossings / (to - from);
}

float Peak(const Synth& s, float from, float to) {
  float m = 0;
  for (int i = static_cast<int>(from * s.sampleRate()); i < static_cast<int>(to * s.sampleRate()); ++i)
    m = std::max(m, std::fabs(s.samples()[i]));
  return m;
}

TEST(Synth, TonesAndSweepsHaveTheirFrequencies) {
  struct Case {
    Waveform wave;
    float hz;
  };
  for (auto c : {Case{Waveform::Sine, 440}, Case{Waveform::Square, 220}, Case{Waveform::Triangle, 330},
                 Case{Waveform::Saw, 110}}) {
    Synth s(1.0f);
    s.Tone(0, 1, c.hz, 0.5f, c.wave);
    EXPECT_NEAR(Frequency(s, 0.1f, 0.9f), c.hz, 3) << static_cast<int>(c.wave);
    EXPECT_LE(Peak(s, 0, 1), 0.5f + 1e-4f);
  }
  Synth sweep(1.0f);
  sweep.Sweep(0, 1, 200, 800, 0.5f);
  // The sweep follows 200 * 4^t, which averages about 215 Hz over the first tenth of a second. The
  // tolerances are wide because so short a window counts only in tens.
  EXPECT_NEAR(Frequency(sweep, 0, 0.1f), 215, 20);
  EXPECT_NEAR(Frequency(sweep, 0.9f, 1.0f), 765, 40);
  // A linear sweep would be at 500 Hz here and fail.
  EXPECT_NEAR(Frequency(sweep, 0.45f, 0.55f), 400, 25) << "exponential: the middle is an octave up";
  EXPECT_NEAR(Synth::MidiToFrequency(69), 440, 1e-3f);
  EXPECT_NEAR(Synth::MidiToFrequency(81), 880, 1e-2f);
}

TEST(Synth, EnvelopeShapesTheNote) {
  Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
  struct Case {
    float t, expected;
  };
  // With a length of 1 s the release takes up the last 0.2 s, inside the note: it starts at 0.8,
  // so 0.9 is halfway down from 0.5, at 0.25. Likewise 0.15 is halfway through the fall from 1 to
  // 0.5.
  for (auto c : {Case{-0.1f, 0}, Case{0, 0}, Case{0.05f, 0.5f}, Case{0.1f, 1}, Case{0.15f, 0.75f}, Case{0.5f, 0.5f},
                 Case{0.9f, 0.25f}, Case{1.0f, 0}, Case{2.0f, 0}})
    EXPECT_NEAR(env.At(c.t, 1.0f), c.expected, 1e-5f) << c.t;

  Synth s(1.0f);
  Note n;
  n.duration = 0.5f;
  n.volume = 1;
  n.envelope = env;
  s.Add(n);
  EXPECT_LT(Peak(s, 0, 0.01f), 0.11f) << "the attack ramps up";
  // The note lasts 0.5 s and its release starts at 0.3, so this window ends just before the level
  // drops.
  EXPECT_NEAR(Peak(s, 0.25f, 0.3f), 0.5f, 0.02f) << "sustain level";
  EXPECT_EQ(Peak(s, 0.5f, 1.0f), 0.0f) << "nothing after the note";
}

TEST(Synth, NoiseIsRepeatableAndFiltersSoftenIt) {
  auto roughness = [](const Synth& s) {
    double d = 0;
    for (size_t i = 1; i < s.samples().size(); ++i) d += std::fabs(s.samples()[i] - s.samples()[i - 1]);
    return d;
  };
  // `soft` shares its seed with `a`, so the filter alone accounts for the difference between them.
  Synth a(0.2f, 44100, 7), b(0.2f, 44100, 7), c(0.2f, 44100, 8), soft(0.2f, 44100, 7);
  a.NoiseBurst(0, 0.2f, 0.5f);
  b.NoiseBurst(0, 0.2f, 0.5f);
  c.NoiseBurst(0, 0.2f, 0.5f);
  soft.NoiseBurst(0, 0.2f, 0.5f, 800);
  EXPECT_EQ(a.samples(), b.samples()) << "same seed, same clip";
  EXPECT_NE(a.samples(), c.samples());
  EXPECT_LT(roughness(soft), roughness(a) * 0.3) << "a low-pass takes the fizz out";
  EXPECT_GT(Peak(a, 0, 0.2f), 0.1f);
  EXPECT_LE(Peak(a, 0, 0.2f), 0.5f + 1e-4f);
}

TEST(Synth, WrappedNotesMakeASeamlessLoopAndClipsComeOutClamped) {
  Synth plain(1.0f), looped(1.0f);
  looped.wrap = true;
  // The tone runs from 0.9 to 1.2 s in a clip of 1 s, so 0.2 s of it is either cut off or carried
  // round to the start.
  for (Synth* s : {&plain, &looped}) s->Tone(0.9f, 0.3f, 440, 0.5f);
  EXPECT_EQ(Peak(plain, 0, 0.2f), 0.0f);
  EXPECT_GT(Peak(looped, 0, 0.15f), 0.3f) << "the note's tail continues at the start";

  Synth loud(0.1f);
  // Two equal tones on the same stretch add up, so the raw sum can go well past 1 and the clip has
  // to limit it.
  loud.Tone(0, 0.1f, 100, 1).Tone(0, 0.1f, 100, 1);
  auto clip = loud.ToClip("loud");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frames(), 4410);
  float m = 0;
  for (float v : clip->samples()) m = std::max(m, std::fabs(v));
  EXPECT_LE(m, 1.0f);
  loud.Normalize(0.8f);
  EXPECT_NEAR(Peak(loud, 0, 0.1f), 0.8f, 1e-5f);
}

// Lazy clips are how the game hands out its forty sounds: they must be the eager clip exactly,
// whatever was recorded, read or changed around them.
TEST(Synth, ALazyClipEqualsTheEagerOneSampleForSample) {
  Synth s(0.5f, 22050, 7);
  s.wrap = true;
  // Runs to 0.6 s in a clip of 0.5 s, so its last 0.1 s wraps to the start.
  s.Add({.start = 0.4f, .duration = 0.2f, .wave = Waveform::Saw, .frequency = 220, .volume = 0.6f});
  s.wrap = false;  // each note keeps the wrap it was added with
  s.Add({.start = 0.3f, .duration = 0.4f, .wave = Waveform::Square, .frequency = 330, .volume = 0.4f});
  s.NoiseBurst(0.05f, 0.1f, 0.7f, 2000, 300);
  s.Add({.start = 0.1f,
         .duration = 0.3f,
         .frequency = 500,
         .endFrequency = 900,
         .volume = 0.5f,
         .vibratoRate = 6,
         .vibratoDepth = 0.5f});
  s.Normalize(0.9f);
  // Read half-way: what follows renders on top of what is already there, noise carrying on.
  ASSERT_EQ(s.samples().size(), 11025u);
  // Order matters in this chain: the gain acts on what came before it, not on the tone that
  // follows.
  s.NoiseBurst(0.2f, 0.2f, 0.5f).Gain(1.5f).Tone(0, 0.5f, 110, 0.3f);

  auto eager = s.ToClip("sound");
  auto lazy = s.ToLazyClip("sound");
  ASSERT_TRUE(eager && lazy);
  // The recipe goes on after the lazy clip was handed out; the clip keeps what it was given.
  s.Tone(0, 0.5f, 880, 1);
  // Has to be checked before samples() is called below, since that read is what makes the clip.
  EXPECT_FALSE(lazy->ready());
  EXPECT_EQ(lazy->frames(), eager->frames()) << "the length is known before anything is made";
  EXPECT_EQ(lazy->frequency(), 22050);
  EXPECT_EQ(lazy->name, "sound");
  EXPECT_EQ(lazy->samples(), eager->samples());
  EXPECT_TRUE(lazy->ready());
}

}  // namespace
}  // namespace engine
