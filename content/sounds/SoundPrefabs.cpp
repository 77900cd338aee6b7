// One template per sound ("Sounds/LiquidPour"): an object with an audio source that the sound
// service spawns from the pool; and the two surviving audio managers with their tables.
#include <string>

#include "content/sounds/SoundClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "game/core/AudioManager.h"
#include "game/core/SoundManager.h"

using namespace engine;
using game::SoundType;

namespace {

// Registration at the bottom and the lookup in BuildSoundManager both take the key from here, so
// the two cannot drift apart when the prefix changes.
std::string PathOf(SoundType type) { return "Sounds/" + std::string(game::SoundTypeName(type)); }

// A type without a case of its own gets 0.85. BuildAudioManager writes its volumes out by hand, so
// a new BGM level here does not reach Level_1_Music there.
float VolumeOf(SoundType type) {
  switch (type) {
    case SoundType::BGM: return 0.45f;
    case SoundType::Button: return 0.6f;
    case SoundType::Freeze:
    case SoundType::LiquidPour:
    case SoundType::PopsicleSyrup: return 0.7f;
    default: return 0.85f;
  }
}

GameObject* BuildSound(SoundType type) {
  GameObject* go = GameObject::Create(std::string(game::SoundTypeName(type)));
  auto* source = go->AddComponent<AudioSource>();
  source->clip = content::SoundClip(type);
  source->loop = content::SoundLoops(type);
  source->volume = VolumeOf(type);
  // The sound service starts it after the spawn.
  source->playOnAwake = false;
  return go;
}

GameObject* BuildSoundManager() {
  GameObject* go = GameObject::Create("SoundManager");
  auto* sound = go->AddComponent<game::SoundManager>();
  // The cast needs the SoundType values to run from 0 to kSoundTypeCount - 1 without gaps. Entries
  // are pushed in that order, so entry i describes the type whose value is i.
  for (int i = 0; i < game::kSoundTypeCount; ++i) {
    auto type = static_cast<SoundType>(i);
    // The loop flag comes from the same SoundLoops call that BuildSound uses, so the table and the
    // template's source agree.
    sound->audioProperties.push_back(
        {std::string(game::SoundTypeName(type)), content::SoundLoops(type), Prefabs::Load(PathOf(type)), type});
  }
  return go;
}

GameObject* BuildAudioManager() {
  using game::EnumAudioId;
  GameObject* go = GameObject::Create("AudioManager");
  auto* audio = go->AddComponent<game::AudioManager>();
  auto file = [](EnumAudioId id, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    game::AudioFile f;
    f.audioID = id;
    f.audioClip = std::move(clip);
    f.volume = volume;
    f.isLooping = loop;
    return f;
  };
  // Apart from the buzzer, each cue borrows the clip of a SoundType: Cheer plays the
  // LevelCompletion clip, for example. Changing such a clip changes both managers' sound.
  audio->audioFiles = {
      file(EnumAudioId::Level_1_Music, content::SoundClip(SoundType::BGM), 0.45f, true),
      file(EnumAudioId::Cheer, content::SoundClip(SoundType::LevelCompletion), 0.85f, false),
      file(EnumAudioId::Achievement, content::SoundClip(SoundType::Star), 0.85f, false),
      file(EnumAudioId::Correct1, content::SoundClip(SoundType::StageCompletion), 0.85f, false),
      file(EnumAudioId::Correct2, content::SoundClip(SoundType::CashReach), 0.85f, false),
      file(EnumAudioId::Wrong, content::WrongBuzzerClip(), 0.85f, false),
  };
  return go;
}

// The constant exists for its initializer, which registers the builders during static
// initialization. C++ leaves the order of such initializers between source files open, so a Load
// placed directly in this lambda could come before another file has registered its template.
const bool registered = [] {
  for (int i = 0; i < game::kSoundTypeCount; ++i) {
    auto type = static_cast<SoundType>(i);
    // The type is captured by value because the builder may outlive this pass of the loop.
    Prefabs::Register(PathOf(type), [type] { return BuildSound(type); });
  }
  Prefabs::Register("Managers/SoundManager", BuildSoundManager);
  Prefabs::Register("Managers/AudioManager", BuildAudioManager);
  return true;
}();

}  // namespace
