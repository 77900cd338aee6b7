// The headless device: consumes the mix at the game's clock (so sounds start, play for their
// length and end exactly as they would on a sound card) and, when asked, records it for tests.
#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
 public:
  explicit NullAudioBackend(int sampleRate = 44100, int channels = 2) : rate_(sampleRate), channels_(channels) {}
  const char* name() const override { return "null"; }
  int sampleRate() const override { return rate_; }
  int channels() const override { return channels_; }
  void Pump(AudioSystem& system, float unscaledDeltaTime) override;

  // While set, every rendered frame is appended to `recorded` (interleaved); otherwise voices
  // only advance, which costs next to nothing.
  bool record = false;
  std::vector<float> recorded;

 private:
  int rate_;
  int channels_;
  double pending_ = 0;  // fractional frames carried to the next pump
};

}  // namespace engine
