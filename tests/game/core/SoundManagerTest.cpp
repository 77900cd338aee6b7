/*
 * Runs two audio players on the game fixture's engine and reads the results off their
 * AudioSources. The SoundManager tests start from its prefab: a sound type is looked up in
 * audioProperties, spawned as an object with a source, and the music is held in bgm so that
 * pausing and resuming act on one source. Pausing through SNPCore's event and muting through the
 * saved setting both reach the static AudioListener, so they affect every sound at once. The
 * AudioManager tests build their own small file list and use the static calls by id. Timed checks
 * count frames at 60 per second.
 */
#include "game/core/SoundManager.h"

#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "content/sounds/SoundClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/pool/PoolManager.h"
#include "game/core/AudioManager.h"
#include "game/core/SNPCore.h"
#include "game/ui/UIController.h"

namespace game::testing {
namespace {

using engine::AudioSource;

// The surviving sound manager with the game's own table of forty sounds.
class SoundManagerTest : public GameFixture {
 protected:
  // The base fixture comes first because it provides eng. The step lets the new manager start
  // before Instance() is read, and a failed ASSERT here keeps the test body from running with a
  // null pointer.
  void SetUp() override {
    GameFixture::SetUp();
    engine::Instantiate(engine::Prefabs::Load("Managers/SoundManager"));
    eng->Step();
    sound = SoundManager::Instance();
    ASSERT_TRUE(sound);
  }
  // Null passes through, so a sound that was not made ends in a failed ASSERT_TRUE at the caller
  // instead of a crash.
  static AudioSource* SourceOf(engine::GameObject* go) { return go ? go->GetComponent<AudioSource>() : nullptr; }
  SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, EverySoundTypePlaysADistinctClip) {
  std::vector<std::shared_ptr<const engine::AudioClip>> clips;
  for (int i = 0; i < kSoundTypeCount; ++i) {
    auto type = static_cast<SoundType>(i);
    SCOPED_TRACE(std::string(SoundTypeName(type)));
    engine::GameObject* go = sound->PlaySound(type);
    AudioSource* source = SourceOf(go);
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isPlaying());
    ASSERT_TRUE(source->clip);
    EXPECT_GT(source->clip->length(), 0.05f);
    clips.push_back(source->clip);
    // Given back before the next type is played, so sounds do not pile up. The clip outlives this
    // because the vector shares ownership of it.
    engine::PoolManager::Despawn(go);
  }
  // Each pair is compared once. The index doubles as the sound type, since exactly one clip is
  // pushed per type, in order, and a failed ASSERT leaves the test before this point.
  for (size_t a = 0; a < clips.size(); ++a)
    for (size_t b = a + 1; b < clips.size(); ++b)
      EXPECT_NE(clips[a]->samples(), clips[b]->samples())
          << SoundTypeName(SoundType(a)) << " and " << SoundTypeName(SoundType(b));
}

TEST_F(SoundManagerTest, ToolSoundsAndTheMusicLoopWhileCelebrationsPlayOnce) {
  struct Case {
    SoundType type;
    bool loops;
  };
  for (Case c : {Case{SoundType::BGM, true}, Case{SoundType::LiquidPour, true}, Case{SoundType::Shaker, true},
                 Case{SoundType::Spreading, true}, Case{SoundType::StageCompletion, false},
                 Case{SoundType::Button, false}, Case{SoundType::Star, false}}) {
    SCOPED_TRACE(std::string(SoundTypeName(c.type)));
    AudioSource* source = SourceOf(sound->PlaySound(c.type));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->loop, c.loops);
  }
  AudioSource* music = SourceOf(sound->PlaySound(SoundType::BGM));
  EXPECT_GE(music->clip->length(), 8.0f) << "a track, not a jingle";
}

// Templates of their own, to show which entry wins.
const bool testSounds = [] {
  // Runs during static initialisation, before any test body, so both names can be loaded by then.
  // The lambda copies only the pointer, which stays valid because it points to a string literal.
  for (const char* name : {"Test/SoundA", "Test/SoundB"})
    engine::Prefabs::Register(name, [name] {
      engine::GameObject* go = engine::GameObject::Create(name);
      auto* source = go->AddComponent<AudioSource>();
      // 4410 mono samples at 44100 per second make a clip of 0.1 s.
      source->clip = engine::AudioClip::Create(name, std::vector<float>(4410, 0.1f), 1, 44100);
      // Off, so the template does not start sounding merely by being created.
      source->playOnAwake = false;
      return go;
    });
  return true;
}();

TEST_F(SoundManagerTest, TheFirstEntryOfATypePlaysAndATypeWithoutOneGivesNothing) {
  // Two entries share the type Star, and only their order tells them apart. Replacing the whole
  // table also takes away the entries for Coins and BGM, which the second half relies on.
  sound->audioProperties = {{"A", false, engine::Prefabs::Load("Test/SoundA"), SoundType::Star},
                            {"B", false, engine::Prefabs::Load("Test/SoundB"), SoundType::Star}};
  engine::Transform* parent = engine::GameObject::Create("parent")->transform();
  engine::GameObject* go = sound->PlaySound(SoundType::Star, parent);
  ASSERT_TRUE(go);
  EXPECT_EQ(go->name, "Test/SoundA");
  EXPECT_EQ(go->transform()->parent(), parent);
  EXPECT_EQ(sound->GetAudioFile(SoundType::Star), engine::Prefabs::Load("Test/SoundA"));

  // Two plays and one lookup of a missing type must leave a single line between them.
  engine::LogCapture log;
  EXPECT_EQ(sound->PlaySound(SoundType::Coins), nullptr);
  EXPECT_EQ(sound->PlaySound(SoundType::Coins), nullptr);
  EXPECT_EQ(sound->GetAudioFile(SoundType::Coins), nullptr);
  EXPECT_EQ(log.Count("no sound for Coins"), 1) << "reported once, not every frame a loop asks";
  sound->PlayBGM();
  EXPECT_FALSE(sound->bgm) << "no music entry: no music, no crash";
}

TEST_F(SoundManagerTest, TheMusicIsMadeOnceUnderTheManagerThenPausedAndResumed) {
  sound->PlayBGM();
  ASSERT_TRUE(sound->bgm);
  engine::Ref<AudioSource> music = sound->bgm;
  EXPECT_EQ(music->transform()->parent(), sound->transform());
  EXPECT_TRUE(music->isPlaying());
  // 30 frames are about 0.5 s of playing, so the 0.4 checked below leaves some room.
  eng->RunFrames(30);
  sound->PauseBGM();
  EXPECT_FALSE(music->isPlaying());
  float pausedAt = music->time();
  EXPECT_GT(pausedAt, 0.4f);
  // Another half second passes while paused. Had the position kept running, it would be off by
  // about 0.5, far beyond the tolerance of 0.02.
  eng->RunFrames(30);
  sound->PlayBGM();
  EXPECT_EQ(sound->bgm.get(), music.get()) << "held for the rest of the run";
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), pausedAt, 0.02f) << "resumed where it was, not restarted";
}

TEST_F(SoundManagerTest, AnAdvertisementPausesAllAudioAndGivesItBack) {
  sound->PlayBGM();
  // A looping sound, so it cannot run out by itself while its position is being watched.
  AudioSource* effect = SourceOf(sound->PlaySound(SoundType::LiquidPour));
  eng->Step();
  SNPCore::PauseGameMusicEvent.Invoke(true);
  EXPECT_TRUE(engine::AudioListener::pause());
  EXPECT_FALSE(sound->bgm->isPlaying());
  // Read after the pause has begun, so any later change means the effect was still running.
  float effectAt = effect->time();
  eng->RunFrames(30);
  EXPECT_FLOAT_EQ(effect->time(), effectAt) << "the listener's pause holds every sound";
  SNPCore::PauseGameMusicEvent.Invoke(false);
  EXPECT_FALSE(engine::AudioListener::pause());
  EXPECT_TRUE(sound->bgm->isPlaying());
  eng->RunFrames(6);
  EXPECT_GT(effect->time(), effectAt);
}

TEST_F(SoundManagerTest, SoundEnabledMutesTheListenerAndTheMusicComesBackInaudible) {
  auto* ui = engine::GameObject::Create("UIController")->AddComponent<UIController>();
  eng->Step();
  ASSERT_TRUE(sound->bgm) << "the screen controller starts the music when sound is on";
  EXPECT_EQ(engine::AudioListener::volume(), 1);
  // The value runs against its name: 0 is sound on and 1 is muted. CheckSoundButton() is called
  // after each change to bring the listener and the music in line with it.
  SoundManager::SOUNDENABLED.Set(1);
  EXPECT_EQ(engine::Prefs::GetInt("SoundEnabled"), 1);
  ui->CheckSoundButton();
  EXPECT_EQ(engine::AudioListener::volume(), 0);
  EXPECT_FALSE(sound->bgm->isPlaying());
  // An advertisement ends: the music resumes even though the player muted it, and stays silent.
  SNPCore::PauseGameMusicEvent.Invoke(true);
  SNPCore::PauseGameMusicEvent.Invoke(false);
  EXPECT_TRUE(sound->bgm->isPlaying());
  EXPECT_EQ(engine::AudioListener::volume(), 0);
  SoundManager::SOUNDENABLED.Set(0);
  ui->CheckSoundButton();
  EXPECT_EQ(engine::AudioListener::volume(), 1);
  // Values other than 0 and 1 change nothing.
  SoundManager::SOUNDENABLED.Set(5);
  // The volume is 1 from the step before, so the 5 must leave it there.
  ui->CheckSoundButton();
  EXPECT_EQ(engine::AudioListener::volume(), 1);
}

TEST_F(SoundManagerTest, ItsPauseMusicSubscriptionEndsWithIt) {
  // Counted relative to the start, so other subscribers to the same event do not matter.
  int before = SNPCore::PauseGameMusicEvent.Count();
  ASSERT_GE(before, 1);
  engine::Destroy(sound->gameObject());
  eng->Step();
  EXPECT_EQ(SNPCore::PauseGameMusicEvent.Count(), before - 1);
  // A handler left behind would be called here on a destroyed manager.
  SNPCore::PauseGameMusicEvent.Invoke(true);  // nobody left to call
  SNPCore::PauseGameMusicEvent.Invoke(false);
}

TEST_F(SoundManagerTest, ANewerManagerReplacesTheOlderOne) {
  // A Ref turns false once its object is destroyed, while the plain pointer in sound would dangle.
  // That is why the checks below go through the Ref and Instance().
  engine::Ref<SoundManager> older = sound;
  engine::Instantiate(engine::Prefabs::Load("Managers/SoundManager"));
  eng->Step();
  EXPECT_FALSE(older);
  ASSERT_TRUE(SoundManager::Instance());
  // One exactly: the older manager's subscription went with it and the newer one has its own.
  EXPECT_EQ(SNPCore::PauseGameMusicEvent.Count(), 1);
}

TEST_F(SoundManagerTest, TheLevelSceneOpensWithTheMusicPlaying) {
  ASSERT_TRUE(BootToLevel());
  eng->RunFrames(10);
  // Read afresh, since booting may have put another manager in place of the one from SetUp.
  SoundManager* live = SoundManager::Instance();
  ASSERT_TRUE(live && live->bgm);
  EXPECT_TRUE(live->bgm->isPlaying());
  EXPECT_EQ(live->bgm->clip, content::SoundClip(SoundType::BGM));
  EXPECT_TRUE(live->bgm->loop);
}

TEST_F(SoundManagerTest, TheMusicPlaysOnThroughTheShopAndBack) {
  ASSERT_TRUE(BootToLevel());
  // A Ref, so the loop can tell a destroyed source from a living one after each scene change.
  engine::Ref<AudioSource> music = SoundManager::Instance()->bgm;
  ASSERT_TRUE(music);
  for (const char* scene : {"Shop", "Level"}) {
    SCOPED_TRACE(scene);
    engine::SceneManager::LoadScene(scene);
    eng->RunFrames(5);
    ASSERT_TRUE(music) << "the pool of the scene that made it is gone, the music is not";
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(SoundManager::Instance()->bgm.get(), music.get());
  }
}

// The general audio player with files of its own.
class AudioManagerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Four seconds of tone, longer than any of these tests runs, so a source that stops was
    // stopped by the manager and did not reach its end.
    auto clip = engine::AudioClip::Create("tone", std::vector<float>(44100 * 4, 0.2f), 1, 44100);
    engine::GameObject* go = engine::GameObject::Create("AudioManager");
    {
      // The list is filled within the build scope and before the first step. No source is set
      // here: the manager provides the one that Source() later reads.
      engine::BuildScope build;
      audio = go->AddComponent<AudioManager>();
      for (EnumAudioId id : {EnumAudioId::Level_1_Music, EnumAudioId::Cheer}) {
        AudioFile f;
        f.audioID = id;
        f.audioClip = clip;
        f.volume = 0.9f;
        f.isLooping = id == EnumAudioId::Level_1_Music;
        audio->audioFiles.push_back(f);
      }
    }
    eng->Step();
  }
  // Neither pointer is checked, so the id must be one of the two added in SetUp; Wrong would crash
  // here.
  AudioSource& Source(EnumAudioId id) { return *audio->Find(id)->source; }
  AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, PlaysByIdAndReportsWhatIsMissingOrAlreadyPlaying) {
  engine::LogCapture log;
  AudioManager::PlayMusic(EnumAudioId::Level_1_Music);
  EXPECT_TRUE(Source(EnumAudioId::Level_1_Music).isPlaying());
  AudioManager::PlayMusic(EnumAudioId::Level_1_Music);
  // The log names a sound by its enum number, hence 0 here and 10 for Wrong.
  EXPECT_EQ(log.Count("Requested Audio File 0 is already Playing"), 1);
  AudioManager::PlayMusic(EnumAudioId::Wrong);
  EXPECT_EQ(log.Count("Sound name 10 not found!"), 1);
  AudioManager::PauseMusic(EnumAudioId::Level_1_Music);
  EXPECT_FALSE(Source(EnumAudioId::Level_1_Music).isPlaying());
  AudioManager::UnPauseMusic(EnumAudioId::Level_1_Music);
  EXPECT_TRUE(Source(EnumAudioId::Level_1_Music).isPlaying());
  AudioManager::StopMusic(EnumAudioId::Level_1_Music);
  EXPECT_FALSE(Source(EnumAudioId::Level_1_Music).isPlaying());
}

TEST_F(AudioManagerTest, ALoweredVolumeComesBackOnTimeAndASecondLoweringWaits) {
  // The last argument is a time, not a volume: 0.5 s is 30 frames. The volume is therefore still
  // low after 20 frames and back at 0.9 after 35.
  AudioManager::LowerVolume(EnumAudioId::Level_1_Music, 0.5f);
  EXPECT_NEAR(Source(EnumAudioId::Level_1_Music).volume, 0.3f, 1e-5);
  AudioManager::LowerVolume(EnumAudioId::Cheer, 0.1f);
  EXPECT_FLOAT_EQ(Source(EnumAudioId::Cheer).volume, 0.9f) << "one lowering at a time";
  eng->RunFrames(20);
  EXPECT_NEAR(Source(EnumAudioId::Level_1_Music).volume, 0.3f, 1e-5);
  eng->RunFrames(15);
  EXPECT_FLOAT_EQ(Source(EnumAudioId::Level_1_Music).volume, 0.9f);
  EXPECT_FALSE(audio->isLowered || audio->timerIsSet);
}

TEST_F(AudioManagerTest, FadesRunOneAtATime) {
  AudioManager::PlayMusic(EnumAudioId::Level_1_Music);
  AudioManager::FadeOut(EnumAudioId::Level_1_Music, 0.5f);
  engine::LogCapture log;
  // Refused because the first fade is still running; no frame has passed since it began.
  AudioManager::FadeOut(EnumAudioId::Cheer, 0.5f);
  EXPECT_EQ(log.Count("Could not handle two fade outs at once"), 1);
  // The fade takes 30 frames, with five to spare. Reaching zero also stops the source, so FadeIn
  // below has to start it again.
  eng->RunFrames(35);
  EXPECT_FLOAT_EQ(Source(EnumAudioId::Level_1_Music).volume, 0);
  EXPECT_FALSE(Source(EnumAudioId::Level_1_Music).isPlaying());
  // Target volume first, then the duration: 0.4 s is 24 frames, well within the 40 that are run.
  AudioManager::FadeIn(EnumAudioId::Level_1_Music, 0.8f, 0.4f);
  EXPECT_TRUE(Source(EnumAudioId::Level_1_Music).isPlaying());
  eng->RunFrames(40);
  EXPECT_FLOAT_EQ(Source(EnumAudioId::Level_1_Music).volume, 0.8f);
  // A zero duration fades at once rather than dividing by it.
  AudioManager::FadeOut(EnumAudioId::Level_1_Music, 0);
  eng->RunFrames(40);
  // A NaN from dividing by zero would fail here too, as NaN equals nothing.
  EXPECT_FLOAT_EQ(Source(EnumAudioId::Level_1_Music).volume, 0);
}

// The opposite of SoundManager's rule: here the newcomer goes, together with its whole game
// object.
TEST_F(AudioManagerTest, TheFirstInstanceIsKept) {
  engine::GameObject* second = engine::GameObject::Create("second");
  second->AddComponent<AudioManager>();
  eng->Step();
  EXPECT_EQ(AudioManager::instance(), audio);
  EXPECT_FALSE(engine::GameObject::Find("second"));
}

}  // namespace
}  // namespace game::testing
