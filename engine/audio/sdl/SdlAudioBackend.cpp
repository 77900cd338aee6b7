#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(int sampleRate, int channels, float latency) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: SDL audio unavailable (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(std::clamp(channels, 1, 2));
  want.samples = 1024;
  want.callback = nullptr;  // queued: the main thread pushes the mix
  SDL_AudioSpec have{};
  SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (dev == 0) {
    Log::Warning(std::string("audio: no output device (") + SDL_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
  b->device_ = dev;
  b->rate_ = have.freq;
  b->channels_ = have.channels;
  // At least two device buffers, so a frame that runs a little late does not click.
  b->targetFrames_ = std::max(static_cast<int>(latency * have.freq), 2 * static_cast<int>(have.samples));
  SDL_PauseAudioDevice(dev, 0);
  Log::Info("audio: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + " at " +
            std::to_string(have.freq) + " Hz");
  return b;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

int SdlAudioBackend::queuedFrames() const {
  return static_cast<int>(SDL_GetQueuedAudioSize(device_) / (sizeof(float) * channels_));
}

void SdlAudioBackend::Pump(AudioSystem& system, float) {
  // Top the queue up to the target: the device's own clock decides how much is needed, so the
  // mix keeps real time whatever the frame rate.
  int frames = targetFrames_ - queuedFrames();
  if (frames <= 0) return;
  buffer_.resize(static_cast<size_t>(frames) * channels_);
  system.Render(buffer_.data(), frames);
  if (SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float))) != 0)
    Log::Warning(std::string("audio: queueing failed: ") + SDL_GetError());
}

bool UseSdlAudio() {
  auto backend = SdlAudioBackend::Open();
  if (!backend) return false;
  Engine::Get().GetSystem<AudioSystem>().SetBackend(std::move(backend));
  return true;
}

}  // namespace engine
