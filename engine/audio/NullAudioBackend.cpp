#include "engine/audio/NullAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

void NullAudioBackend::Pump(AudioSystem& system, float unscaledDeltaTime) {
  pending_ += static_cast<double>(unscaledDeltaTime) * rate_;
  // Rounded so that 1/60 s at 44.1 kHz is 735 frames every frame, not 734 now and then.
  int frames = static_cast<int>(std::floor(pending_ + 1e-6));
  pending_ -= frames;
  if (frames <= 0) return;
  if (!record) {
    system.Render(nullptr, frames);
    return;
  }
  size_t at = recorded.size();
  recorded.resize(at + static_cast<size_t>(frames) * channels_, 0.0f);
  system.Render(recorded.data() + at, frames);
}

}  // namespace engine
