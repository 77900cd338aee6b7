// The sound card through SDL2: a queued output device topped up from the mix once a frame on
// the main thread, so the mixer needs no locks. Opened by the windowed player; headless runs
// and tests keep the null device.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
 public:
  // The default output device, or null (with a logged warning) when there is none.
  // `latency` is how far ahead of the device the mix is kept, in seconds.
  static std::unique_ptr<SdlAudioBackend> Open(int sampleRate = 44100, int channels = 2, float latency = 0.05f);
  ~SdlAudioBackend() override;

  const char* name() const override { return "sdl"; }
  int sampleRate() const override { return rate_; }
  int channels() const override { return channels_; }
  bool live() const override { return true; }
  void Pump(AudioSystem& system, float unscaledDeltaTime) override;

  // Frames waiting in the device queue (for tests and the status line).
  int queuedFrames() const;

 private:
  SdlAudioBackend() = default;
  std::uint32_t device_ = 0;
  int rate_ = 44100;
  int channels_ = 2;
  int targetFrames_ = 2048;
  std::vector<float> buffer_;
};

// Makes the running engine play through SDL audio; keeps the null device (and returns false)
// when no output can be opened.
bool UseSdlAudio();

}  // namespace engine
