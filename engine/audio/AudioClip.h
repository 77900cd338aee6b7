// A sound as PCM samples in memory: float, interleaved, in -1..1. Made in code (the
// synthesizer) or read from a WAV file. Clips are shared: sources hold them by shared_ptr.
// A clip made in code may be lazy: its length is known at once, its samples are made the first
// time something reads them, or ahead of that on a worker thread (Prepare). Samples are read on
// the main thread; only that worker makes them elsewhere.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  // `samples` holds frames × channels values. Null (logged) for channels outside 1..2, a
  // rate outside 1000..384000 Hz or a sample count that is not whole frames.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels, int frequency);
  // A clip of `frames` frames whose samples `make` returns when first needed, so a run that
  // never plays it (headless, no sound card) never pays for them. `make` must return frames ×
  // channels values; a wrong count is logged and cut or padded with silence. Null as Create.
  static std::shared_ptr<AudioClip> CreateLazy(std::string name, int frames, int channels, int frequency,
                                               std::function<std::vector<float>()> make);
  // PCM WAV (8, 16, 24 or 32-bit integer, or 32-bit float; mono or stereo). Null with a logged
  // error when the file is missing, damaged or in another format.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
  static std::shared_ptr<AudioClip> FromWavBytes(std::string name, const std::uint8_t* data, size_t size);

  std::string name;
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }  // samples per second per channel
  int frames() const { return frames_; }
  float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }
  // Makes a lazy clip's samples first (waiting for the worker if it is on them).
  const std::vector<float>& samples() const;
  // Sample of frame `frame` and channel `channel` (0 outside the clip).
  float Sample(int frame, int channel) const;

  // Whether the samples exist, so reading them costs nothing.
  bool ready() const;
  // Starts making a lazy clip's samples on the worker thread; nothing if they exist or are
  // on their way. For players that must not stall a frame on the first play of a sound.
  void Prepare() const;

 private:
  AudioClip() = default;
  // Runs the maker once, on whichever thread asks first.
  void Make() const;
  // A lazy clip made on the worker keeps its complaint for the main thread to log.
  void ReportFault() const;
  mutable std::vector<float> samples_;
  mutable std::function<std::vector<float>()> make_;
  mutable std::once_flag made_;
  mutable std::atomic<bool> ready_{true};
  mutable std::atomic<bool> queued_{false};
  mutable std::string fault_;
  int frames_ = 0;
  int channels_ = 1;
  int frequency_ = 44100;
};

}  // namespace engine
