// A general-purpose audio player over named audio files: music and effects by id, fades and a
// timed lowering of one file's volume. The first instance is kept; it survives scene loads.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace game {

enum class EnumAudioId {
  Level_1_Music = 0,
  Level_2_Music = 1,
  Level_3_Music = 2,
  Level_4_Music = 3,
  FaceOff_1_Music = 4,
  DanceBeat = 5,
  Cheer = 6,
  Achievement = 7,
  Correct1 = 8,
  Correct2 = 9,
  Wrong = 10,
};

struct AudioFile {
  EnumAudioId audioID = EnumAudioId::Level_1_Music;
  std::shared_ptr<const engine::AudioClip> audioClip;
  float volume = 1;
  engine::Ref<engine::AudioSource> source;  // added when the manager is created
  bool isLooping = false;
  bool playOnAwake = false;
};

class AudioManager : public engine::Component, public Singleton<AudioManager> {
 public:
  static AudioManager* instance() { return Instance(); }

  std::vector<AudioFile> audioFiles;
  float timeToReset = 0;  // scaled time at which a lowered volume is restored
  bool timerIsSet = false;
  bool isLowered = false;
  bool fadeOut = false;
  bool fadeIn = false;
  EnumAudioId tmpName = EnumAudioId::Level_1_Music;
  float tmpVol = 1;
  std::string fadeInUsedString;
  std::string fadeOutUsedString;

  // Each acts on the kept instance's first file with the id; an unknown id is logged.
  static void PlayMusic(EnumAudioId id);
  static void PlaySFX(EnumAudioId id);
  static void StopMusic(EnumAudioId id);
  static void PauseMusic(EnumAudioId id);
  static void UnPauseMusic(EnumAudioId id);
  // Divides the file's volume by 3 for duration seconds, unless a volume is already lowered.
  static void LowerVolume(EnumAudioId id, float duration);
  static void FadeOut(EnumAudioId id, float duration);
  static void FadeIn(EnumAudioId id, float targetVolume, float duration);

  AudioFile* Find(EnumAudioId id);
  // The entry with a source, or none, logging the "not found" line that names `who`.
  AudioFile* FindPlayable(EnumAudioId id, const std::string& who);

  void OnCreated() override;
  void OnFrame() override;

 private:
  static AudioFile* FileOrLog(EnumAudioId id);
  engine::Routine FadeOutRoutine(EnumAudioId id, float duration);
  engine::Routine FadeInRoutine(EnumAudioId id, float targetVolume, float duration);
};

}  // namespace game
