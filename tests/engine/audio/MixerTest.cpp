/*
 * Records what the mixer sends to a null device and compares it with values computed by hand.
 * Sources are set up first, eng.Step() then mixes one engine frame into device->recorded, and the
 * tests index that buffer by output frame. The buffer grows from step to step, so a test clears it
 * when it wants index 0 to be the start of the next step. Ramp clips make positions readable,
 * since a sample's value tells its index. The last test swaps in a device that reports itself as
 * live, to check how a clip still being made is handled.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <thread>

#include "AudioTestUtil.h"

namespace engine {
namespace {

using test::MakeSource;
using test::RampClip;
using test::SineClip;

// One engine frame is 1/60 s: 735 frames at 44.1 kHz.
constexpr int kFrame = 735;

// Puts a recording device into the engine before each test. The AudioSystem owns the device and
// the fixture keeps only a raw pointer, which holds until Use() installs another.
class MixerTest : public ::testing::Test {
 protected:
  // The constructor body runs after the members are built, so the engine already exists when Use()
  // asks for it.
  MixerTest() { Use(2); }
  void Use(int channels, int rate = 44100) {
    auto dev = std::make_unique<NullAudioBackend>(rate, channels);
    dev->record = true;
    // Taken before the move below, which leaves dev empty.
    device = dev.get();
    Engine::Get().GetSystem<AudioSystem>().SetBackend(std::move(dev));
  }
  // Samples are interleaved, left then right. These indexes fit the stereo device only; after
  // Use(1), read recorded directly.
  float Left(int frame) const { return device->recorded[2 * frame]; }
  float Right(int frame) const { return device->recorded[2 * frame + 1]; }
  int Frames() const { return static_cast<int>(device->recorded.size() / device->channels()); }

  Engine eng;
  NullAudioBackend* device = nullptr;
};

TEST_F(MixerTest, AKnownToneComesOutSampleForSample) {
  auto tone = SineClip(440, 1);
  AudioSource* s = MakeSource(tone);
  s->volume = 0.5f;
  eng.Step();
  ASSERT_EQ(Frames(), kFrame);
  for (int f = 0; f < kFrame; ++f) {
    float expected = 0.5f * static_cast<float>(std::sin(6.283185307179586 * 440 * f / 44100));
    ASSERT_NEAR(Left(f), expected, 1e-6f) << f;
    ASSERT_FLOAT_EQ(Left(f), Right(f)) << "a mono clip plays on both sides";
  }
  eng.Step();
  // Output frame 745 must be clip sample 745: the second step neither repeats nor skips anything
  // at the border.
  EXPECT_NEAR(Left(kFrame + 10), 0.5f * tone->samples()[kFrame + 10], 1e-6f) << "the next frame carries on";
}

TEST_F(MixerTest, VolumePitchRateAndListenerShapeTheSamples) {
  struct Case {
    const char* what;
    float pitch, volume, listener;
    int clipRate;
    // Expected output at frame f from the ramp clip (value i / 4096 at index i).
    float (*expected)(int f);
  };
  // Output frame f reads the clip at f * pitch * clipRate / 44100. For the 22 kHz clip, frame 100
  // reads index 50. Even at pitch 2 the last frame reads 1468, well inside the 4096 samples, so no
  // case reaches the clip's end.
  const Case cases[] = {
      {"plain", 1, 1, 1, 44100, [](int f) { return f / 4096.0f; }},
      {"volumes multiply", 1, 0.5f, 0.5f, 44100, [](int f) { return 0.25f * f / 4096.0f; }},
      {"pitch 2 skips every other sample", 2, 1, 1, 44100, [](int f) { return 2 * f / 4096.0f; }},
      {"pitch 0.5 interpolates between samples", 0.5f, 1, 1, 44100, [](int f) { return 0.5f * f / 4096.0f; }},
      {"a 22 kHz clip is stretched to the device rate", 1, 1, 1, 22050, [](int f) { return 0.5f * f / 4096.0f; }},
  };
  for (const auto& c : cases) {
    device->recorded.clear();
    AudioListener::SetVolume(c.listener);
    AudioSource* s = MakeSource(RampClip(4096, c.clipRate));
    s->pitch = c.pitch;
    s->volume = c.volume;
    eng.Step();
    // A step of 7 also hits odd frames, which fall between two samples at half speed: frame 7
    // reads index 3.5.
    for (int f = 0; f < kFrame; f += 7) ASSERT_NEAR(Left(f), c.expected(f), 1e-5f) << c.what << " frame " << f;
    // Removed, with a frame run afterwards, so that this ramp does not sound in the next case.
    Destroy(s->gameObject());
    eng.Step();
  }
}

TEST_F(MixerTest, LoopsWrapAndOthersEndInSilence) {
  AudioSource* looped = MakeSource(RampClip(100));
  looped->loop = true;
  eng.Step();
  // 735 frames are seven full passes and 35 more, so the wrap is crossed seven times.
  for (int f = 0; f < kFrame; ++f) ASSERT_NEAR(Left(f), (f % 100) / 100.0f, 1e-6f) << f;
  EXPECT_TRUE(looped->isPlaying());

  looped->Stop();
  // Drops the looped output, so that index 0 is the first frame of the new sound.
  device->recorded.clear();
  AudioSource* once = MakeSource(RampClip(100));
  eng.Step();
  EXPECT_NEAR(Left(99), 0.99f, 1e-6f);
  for (int f = 100; f < kFrame; ++f) ASSERT_EQ(Left(f), 0.0f) << f;
  EXPECT_FALSE(once->isPlaying());
}

TEST_F(MixerTest, SourcesSumAndTheOutputIsClamped) {
  auto full = AudioClip::Create("full", std::vector<float>(44100, 0.75f), 1, 44100);
  AudioSource* a = MakeSource(full);
  MakeSource(full, true, "Second");
  eng.Step();
  EXPECT_FLOAT_EQ(Left(0), 1.0f) << "0.75 + 0.75 clamps to 1";
  // 0.2 * 0.75 + 0.75 = 0.9, under the limit, so this is the plain sum.
  a->volume = 0.2f;
  device->recorded.clear();
  eng.Step();
  EXPECT_NEAR(Left(0), 0.9f, 1e-6f);

  const float in[] = {1.5f, -2, 0.5f, -0.5f, 0};
  std::int16_t out[5];
  // Values are clamped to -1..1, then scaled by 32767 and rounded: 0.5 becomes 16383.5 and so
  // 16384. The same scale on both sides makes the lowest output -32767, not -32768.
  Mixer::ToInt16(in, out, 5);
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], -32767);
  EXPECT_EQ(out[2], 16384);
  EXPECT_EQ(out[3], -16384);
  EXPECT_EQ(out[4], 0);
}

TEST_F(MixerTest, StereoClipsOnAMonoDeviceAreAveraged) {
  Use(1);
  // Two stereo frames, each averaging (0.2 + 0.6) / 2 = 0.4; the third output frame is past the
  // end and silent.
  auto stereo = AudioClip::Create("lr", {0.2f, 0.6f, 0.2f, 0.6f}, 2, 44100);
  MakeSource(stereo);
  eng.Step();
  ASSERT_EQ(device->recorded.size(), static_cast<size_t>(kFrame));
  EXPECT_NEAR(device->recorded[0], 0.4f, 1e-6f);
  EXPECT_NEAR(device->recorded[1], 0.4f, 1e-6f);
  EXPECT_EQ(device->recorded[2], 0.0f);
}

TEST_F(MixerTest, ListenerPauseAndTimeScaleHoldSoundsExceptThoseThatIgnoreThem) {
  AudioSource* game = MakeSource(RampClip(44100));
  AudioSource* menu = MakeSource(RampClip(44100), true, "Menu");
  menu->ignoreListenerPause = true;
  // Being silent, it leaves Left() to the game source alone; its own progress is checked through
  // time().
  menu->volume = 0;  // heard alone below via its own clip position
  AudioListener::SetPause(true);
  eng.Step();
  for (int f = 0; f < kFrame; f += 50) ASSERT_EQ(Left(f), 0.0f) << "paused: silence";
  EXPECT_FLOAT_EQ(game->time(), 0);
  EXPECT_NEAR(menu->time(), 1 / 60.0f, 1e-6f);
  AudioListener::SetPause(false);

  device->recorded.clear();
  Time::SetTimeScale(0.5f);
  eng.Step();
  // At half speed the ramp advances half a sample per output frame, from where it was held.
  for (int f = 0; f < kFrame; f += 50) ASSERT_NEAR(Left(f), 0.5f * f / 44100, 1e-6f) << f;
  Time::SetTimeScale(0);
  device->recorded.clear();
  eng.Step();
  EXPECT_EQ(Left(100), 0.0f);
  // All three steps count for this source: the paused one, the half-speed one and the one at scale
  // zero.
  EXPECT_NEAR(menu->time(), 3 / 60.0f, 1e-6f) << "ignores time scale too";
}

// A sound card must never wait on the first play of a sound: its voice holds silently while the
// worker makes the clip, then plays from its start. A recording device waits instead.
TEST(LazyClipMix, ALiveDeviceHoldsTheVoiceUntilTheClipIsMade) {
  // Differs from the plain null device only in answering that it is live, so any change in
  // behaviour comes from that answer.
  struct Live : NullAudioBackend {
    bool live() const override { return true; }
  };
  for (bool live : {false, true}) {
    Engine eng;
    auto dev = live ? std::make_unique<Live>() : std::make_unique<NullAudioBackend>();
    dev->record = true;
    NullAudioBackend* device = dev.get();
    eng.GetSystem<AudioSystem>().SetBackend(std::move(dev));
    // The maker waits for the test's word, so the live frames before it are known to be early.
    std::promise<void> go;
    std::shared_future<void> word = go.get_future().share();
    auto ramp = RampClip(4096);
    // Only the live case waits for the word. The recording device waits for the clip inside
    // RunFrames, before the word is given, so a maker waiting there too would never finish. The
    // captures are copies, so the maker can run on another thread without touching this scope's
    // locals.
    auto clip = AudioClip::CreateLazy("ramp", ramp->frames(), 1, 44100, [word, ramp, live] {
      if (live) word.wait();
      return ramp->samples();
    });
    // Gives the word when its block is left, whether at the end or through a failed ASSERT that
    // returns early, so the maker is not kept waiting past that point.
    struct Release {
      std::promise<void>& p;
      ~Release() { p.set_value(); }
    };
    AudioSource* s = MakeSource(clip);
    {
      Release release{go};
      eng.RunFrames(3);
      if (live) {
        for (float v : device->recorded) ASSERT_EQ(v, 0.0f) << "silent while the clip is made";
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(s->time(), 0.0f) << "held at its start";
      }
    }
    // Polls for up to about five seconds, so a clip that never gets ready fails the test below
    // instead of hanging it.
    for (int i = 0; i < 500 && !clip->ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(clip->ready()) << live;
    // An offset in samples, not frames. The live voice was held until now, so its first frame
    // lands here; the recording device already played it at offset 0.
    size_t from = device->recorded.size();
    eng.Step();
    size_t first = live ? from : 0;  // where the clip's first frame landed
    // The recording is stereo, so a step of two samples follows the left channel.
    for (int f = 0; f < 100; ++f)
      ASSERT_NEAR(device->recorded[first + 2 * static_cast<size_t>(f)], f / 4096.0f, 1e-6f) << live << " " << f;
  }
}

}  // namespace
}  // namespace engine
