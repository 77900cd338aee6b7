// Plays a clip on its object: play, pause, stop, loop, volume, pitch, and one-shots that
// overlap whatever plays. Sounds are not placed in space. A source plays only while it is
// enabled on an active object; disabling it stops it.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed, 0..3
  bool loop = false;
  // Starts the clip whenever the source becomes enabled (a pooled sound plays on spawn).
  bool playOnAwake = true;
  // Plays on through the listener's pause and time scale 0 (menu and advert sounds).
  bool ignoreListenerPause = false;

  // From the start; a paused source resumes where it was instead.
  void Play();
  void Pause();
  void UnPause();
  // Also ends the one-shots.
  void Stop();
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
  // True while the clip or a one-shot plays, also under the listener's pause; false paused.
  bool isPlaying() const;
  // Seconds into the playing clip (0 when stopped); setting it seeks, and is ignored while stopped.
  float time() const;
  void SetTime(float seconds);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  // For the audio system.
  void CollectVoices(std::vector<Voice*>& out);
  void DropFinishedOneShots();

 private:
  bool CanPlay(const char* what);
  struct OneShot {
    Voice voice;
    float volumeScale = 1;
  };
  Voice main_;
  std::vector<OneShot> oneShots_;
  bool pendingPlay_ = false;          // Play before the build that made this source closed
};

}  // namespace engine
