// The game's one sound service: plays a SoundType as a pooled object carrying an audio source,
// owns the background music and the player's sound switch, and pauses all audio while the
// services SDK takes the sound over for an advertisement. Survives scene loads.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "game/core/PersistedProperty.h"
#include "game/core/Singleton.h"
#include "game/core/SoundType.h"

namespace game {

struct AudioProperties {
  std::string name;
  bool loop = false;
  // A template whose root carries the AudioSource.
  const engine::Prefab* audioFile = nullptr;
  SoundType currentSoundType = SoundType::LidOpening;
};

class SoundManager : public engine::Component, public Singleton<SoundManager> {
 public:
  // 0 sound on, 1 muted (the screen controller applies it to the listener's volume).
  static inline PersistedInt SOUNDENABLED{"SoundEnabled"};

  std::vector<AudioProperties> audioProperties;
  engine::Ref<engine::AudioSource> bgm;  // made by the first PlayBGM

  // Spawns the first matching entry's template from the pool under parent and starts it. The
  // caller owns the object (and returns it to the pool); null when the type has no entry.
  engine::GameObject* PlaySound(SoundType type, engine::Transform* parent = nullptr);
  // The first matching entry's template; null when none matches.
  const engine::Prefab* GetAudioFile(SoundType type) const;
  // Starts the music the first time, then resumes it whenever it is not playing.
  void PlayBGM();
  void PauseBGM();
  void PauseGameMusicHandler(bool pauseMusic);

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  const AudioProperties* Find(SoundType type) const;
  mutable std::vector<bool> reported_;  // types already logged as missing
};

}  // namespace game
