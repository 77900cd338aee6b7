// Where the mix goes. The audio system pumps its backend once a frame; the backend asks the
// system for as many frames as its device needs (AudioSystem::Render).
#pragma once

namespace engine {

class AudioSystem;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual int sampleRate() const = 0;
  virtual int channels() const = 0;
  // A device that plays as the game runs (a sound card): the mix never waits for a clip still
  // being made, the voice starts once it is.
  virtual bool live() const { return false; }
  // Called at the end of every frame with the frame's real (unscaled) duration.
  virtual void Pump(AudioSystem& system, float unscaledDeltaTime) = 0;
};

}  // namespace engine
