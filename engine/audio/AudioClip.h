// A sound as PCM samples in memory: float, interleaved, in -1..1. Made in code (the
// synthesizer) or read from a WAV file. Clips are shared: sources hold them by shared_ptr.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // `samples` holds frames × channels values. Null (logged) for channels outside 1..2, a
  // rate outside 1000..384000 Hz or a sample count that is not whole frames.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels, int frequency);
  // PCM WAV (8, 16, 24 or 32-bit integer, or 32-bit float; mono or stereo). Null with a logged
  // error when the file is missing, damaged or in another format.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
  static std::shared_ptr<AudioClip> FromWavBytes(std::string name, const std::uint8_t* data, size_t size);

  std::string name;
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }  // samples per second per channel
  int frames() const { return static_cast<int>(samples_.size() / channels_); }
  float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }
  const std::vector<float>& samples() const { return samples_; }
  // Sample of frame `frame` and channel `channel` (0 outside the clip).
  float Sample(int frame, int channel) const;

 private:
  AudioClip() = default;
  std::vector<float> samples_;
  int channels_ = 1;
  int frequency_ = 44100;
};

}  // namespace engine
