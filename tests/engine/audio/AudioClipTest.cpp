/*
 * Builds WAV files byte by byte in memory and checks how AudioClip decodes, refuses or repairs
 * them, then covers clips made from samples or by a maker function. The Put helpers append to a
 * byte vector, and Wav() uses them to lay out a whole file whose fields a test can set wrongly.
 * Refused input gives a null clip and one logged error, while a short data chunk or a maker of the
 * wrong length still gives a usable clip. LogCapture objects are scoped so that each count covers
 * only the calls under test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "AudioTestUtil.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as WAV files store numbers: 0x1234 becomes 34 12.
void Put16(Bytes& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
// Low half first, so all four bytes come out in little-endian order.
void Put32(Bytes& b, unsigned v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void PutTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A WAV file with a format chunk and a data chunk; dataSizeOverride lies about the data size.
Bytes Wav(int format, int channels, int rate, int bits, const Bytes& data, long dataSizeOverride = -1) {
  Bytes b;
  PutTag(b, "RIFF");
  Put32(b, 0);  // readers must not trust this
  PutTag(b, "WAVE");
  PutTag(b, "LIST");  // an unknown chunk to skip (odd size: padded)
  Put32(b, 3);
  // Three bytes of content and one pad byte that the size of 3 leaves out. A reader has to advance
  // by 4 here to land on the next tag.
  for (std::uint8_t c : {'a', 'b', 'c', '\0'}) b.push_back(c);
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, format);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * channels * bits / 8);
  Put16(b, channels * bits / 8);
  Put16(b, bits);
  PutTag(b, "data");
  // Any negative override means the true size, so 0 can still be claimed on purpose.
  Put32(b, dataSizeOverride >= 0 ? static_cast<unsigned>(dataSizeOverride) : static_cast<unsigned>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// Copies each float's bits into an integer and writes that through Put32, so the byte order in the
// file does not depend on the host.
Bytes Float32(std::initializer_list<float> values) {
  Bytes b;
  for (float v : values) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    Put32(b, u);
  }
  return b;
}

TEST(AudioClip, ReadsEveryPcmEncodingToFloats) {
  struct Case {
    const char* what;
    Bytes file;
    int channels;
    std::vector<float> expected;
  };
  // Integers are scaled by half their range: bytes 00 40 are 0x4000, and 16384 / 32768 gives 0.5.
  // 8-bit samples are unsigned around 128, so 192 gives (192 - 128) / 128 = 0.5 and 0 gives -1.
  // The float case feeds in 2.0 and expects it limited to 1.
  const Case cases[] = {
      {"16-bit mono", Wav(1, 1, 22050, 16, {0, 0, 0x00, 0x40, 0x00, 0x80}), 1, {0, 0.5f, -1}},
      {"8-bit unsigned", Wav(1, 1, 8000, 8, {128, 192, 0}), 1, {0, 0.5f, -1}},
      {"24-bit", Wav(1, 1, 48000, 24, {0, 0, 0x40, 0, 0, 0xC0}), 1, {0.5f, -0.5f}},
      {"32-bit int", Wav(1, 1, 48000, 32, {0, 0, 0, 0x40}), 1, {0.5f}},
      {"float stereo", Wav(3, 2, 44100, 32, Float32({0.25f, -0.5f, 2.0f, -0.75f})), 2, {0.25f, -0.5f, 1, -0.75f}},
      {"odd trailing byte dropped", Wav(1, 1, 8000, 16, {0, 0x40, 7}), 1, {0.5f}},
  };
  for (const auto& c : cases) {
    auto clip = AudioClip::FromWavBytes(c.what, c.file.data(), c.file.size());
    ASSERT_TRUE(clip) << c.what;
    EXPECT_EQ(clip->channels(), c.channels) << c.what;
    ASSERT_EQ(clip->samples().size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(clip->samples()[i], c.expected[i], 1e-6f) << c.what;
  }
  auto clip = AudioClip::FromWavBytes("rate", cases[0].file.data(), cases[0].file.size());
  EXPECT_EQ(clip->frequency(), 22050);
  // Six data bytes at two bytes a sample make 3 mono frames.
  EXPECT_NEAR(clip->length(), 3 / 22050.0f, 1e-9f);
}

TEST(AudioClip, DamagedOrForeignFilesGiveNullAndAnError) {
  Bytes good = Wav(1, 1, 8000, 16, {0, 0, 1, 0});
  // The data chunk is an 8-byte header and 4 bytes of samples, so dropping 12 bytes leaves a file
  // that ends after its format chunk.
  Bytes noData(good.begin(), good.end() - 12);  // cut inside the data chunk header
  Bytes wrongMagic = good;
  wrongMagic[0] = 'X';
  Bytes fmtPastEnd = Wav(1, 1, 8000, 16, {});
  // Keeps the 12-byte RIFF header, the 12-byte LIST chunk, the 8-byte format header and half of
  // the format body.
  fmtPastEnd.resize(12 + 12 + 8 + 8);  // "fmt " header claims 16 bytes; 8 remain
  struct Case {
    const char* what;
    Bytes file;
  };
  const Case cases[] = {
      {"empty", {}},
      {"not RIFF", wrongMagic},
      {"no data chunk", noData},
      {"format chunk past the end", fmtPastEnd},
      {"compressed", Wav(2, 1, 8000, 4, {1, 2})},
      {"12-bit", Wav(1, 1, 8000, 12, {1, 2})},
      {"three channels", Wav(1, 3, 8000, 16, {0, 0, 0, 0, 0, 0})},
      {"absurd rate", Wav(1, 1, 5, 16, {0, 0})},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case, so one error means this file's error and not a running total.
    LogCapture log;
    EXPECT_FALSE(AudioClip::FromWavBytes(c.what, c.file.data(), c.file.size())) << c.what;
    EXPECT_EQ(log.Errors(), 1) << c.what;
  }

  // A data chunk cut short plays what is there, with a warning.
  LogCapture log;
  // Claims 4000 bytes but holds 4, which is two 16-bit mono frames.
  Bytes cut = Wav(1, 1, 8000, 16, {0, 0x40, 0, 0x40}, 4000);
  auto clip = AudioClip::FromWavBytes("cut", cut.data(), cut.size());
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frames(), 2);
  EXPECT_EQ(log.Count("cut short"), 1);
}

TEST(AudioClip, LoadsFromAFileAndReportsAMissingOne) {
  // The process id keeps test processes that run at the same time from sharing a file.
  auto path = std::filesystem::temp_directory_path() / ("anim_audio_test_" + std::to_string(::getpid()) + ".wav");
  Bytes file = Wav(1, 1, 16000, 16, {0, 0x40, 0, 0xC0});
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the clip is loaded.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
  auto clip = AudioClip::LoadWav(path.string());
  // Removed before the assertions, so a failure leaves no file behind; the same path then serves
  // as the missing file below.
  std::filesystem::remove(path);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, path.stem().string());
  EXPECT_EQ(clip->frames(), 2);

  LogCapture log;
  EXPECT_FALSE(AudioClip::LoadWav(path.string()));
  EXPECT_EQ(log.Errors(), 1);
}

TEST(AudioClip, CreateChecksTheLayout) {
  LogCapture log;
  // Three samples do not divide into two channels.
  EXPECT_FALSE(AudioClip::Create("odd", {0, 0, 0}, 2, 44100));
  EXPECT_FALSE(AudioClip::Create("mono?", {0}, 0, 44100));
  EXPECT_FALSE(AudioClip::Create("slow", {0}, 1, 10));
  EXPECT_EQ(log.Errors(), 3);
  auto clip = AudioClip::Create("ok", {0.1f, 0.2f, 0.3f, 0.4f}, 2, 44100);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frames(), 2);
  // Frame 1, channel 1 is the interleaved sample 1 * 2 + 1 = 3.
  EXPECT_FLOAT_EQ(clip->Sample(1, 1), 0.4f);
  EXPECT_FLOAT_EQ(clip->Sample(2, 0), 0) << "outside the clip reads silence";
}

TEST(AudioClip, ALazyClipPlaysOnTheNullDeviceWithoutBeingMade) {
  Engine eng;
  int made = 0;
  // 4410 frames at 44.1 kHz last 0.1 s, or six engine frames: still playing after five, over after
  // seven.
  auto clip = AudioClip::CreateLazy("later", 4410, 1, 44100, [&] {
    ++made;
    return std::vector<float>(4410, 0.25f);
  });
  ASSERT_TRUE(clip);
  EXPECT_FLOAT_EQ(clip->length(), 0.1f);
  AudioSource* source = test::MakeSource(clip);
  eng.RunFrames(5);
  EXPECT_TRUE(source->isPlaying());
  eng.RunFrames(2);
  EXPECT_FALSE(source->isPlaying()) << "played for its length";
  EXPECT_EQ(made, 0) << "nothing listened, so nothing was synthesized";
  // The first read of a sample runs the maker; samples() below must reuse the result.
  EXPECT_FLOAT_EQ(clip->Sample(100, 0), 0.25f);
  clip->samples();
  EXPECT_EQ(made, 1) << "made once";
}

TEST(AudioClip, ALazyMakerOfTheWrongLengthIsCutOrPadded) {
  struct Case {
    const char* what;
    size_t made;
  };
  for (Case c : {Case{"too few", 3}, Case{"too many", 9}}) {
    LogCapture log;
    // Three stereo frames need 6 samples, while the maker returns 3 or 9.
    auto clip = AudioClip::CreateLazy("odd", 3, 2, 8000, [&] { return std::vector<float>(c.made, 0.5f); });
    ASSERT_TRUE(clip) << c.what;
    ASSERT_EQ(clip->samples().size(), 6u) << c.what;
    EXPECT_EQ(clip->frames(), 3) << c.what;
    // The last sample, index 5: padding when only 3 were made, real data when 9 were.
    EXPECT_FLOAT_EQ(clip->Sample(2, 1), c.made > 5 ? 0.5f : 0.0f) << c.what;
    EXPECT_EQ(log.Count("instead of 6"), 1) << c.what;
  }
  LogCapture log;
  EXPECT_FALSE(AudioClip::CreateLazy("none", 3, 1, 8000, nullptr));
  EXPECT_FALSE(AudioClip::CreateLazy("stereo?", 3, 3, 8000, [] { return std::vector<float>(9); }));
  EXPECT_EQ(log.Errors(), 2);
}

}  // namespace
}  // namespace engine
