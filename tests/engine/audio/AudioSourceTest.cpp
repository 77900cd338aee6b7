/*
 * Drives AudioSource through the engine's default backend and checks its playback state and clock,
 * without looking at any samples. Positions follow from the frame count, 1/60 s for each frame, so
 * 12 frames read as 0.2 s. The tests cover the ways a sound starts, is held and ends: the source's
 * own calls, the listener's pause, time scale, and enabling or disabling.
 */
#include <gtest/gtest.h>

#include "AudioTestUtil.h"

namespace engine {
namespace {

using test::MakeSource;
using test::SilentClip;

class AudioSourceTest : public ::testing::Test {
 protected:
  Engine eng;  // the default null device: sounds take their real length in game frames
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthThenStops) {
  AudioSource* s = MakeSource(SilentClip(0.5f));
  EXPECT_TRUE(s->isPlaying());
  // The clip lasts 30 frames, so this stops one short and the single Step below ends it.
  eng.RunFrames(29);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 29 / 60.0f, 1e-5f);
  eng.Step();
  EXPECT_FALSE(s->isPlaying());

  AudioSource* looped = MakeSource(SilentClip(0.5f), true, "Loop");
  looped->loop = true;
  // 75 frames are 1.25 s; taking away two passes of 0.5 s leaves 0.25 s.
  eng.RunFrames(75);  // two and a half passes
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_NEAR(looped->time(), 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, PauseUnPauseStopAndPlay) {
  AudioSource* s = MakeSource(SilentClip(1));
  eng.RunFrames(12);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  eng.RunFrames(30);
  EXPECT_NEAR(s->time(), 0.2f, 1e-5f) << "paused time stands still";
  s->UnPause();
  eng.RunFrames(6);
  EXPECT_NEAR(s->time(), 0.3f, 1e-5f);

  s->Pause();
  s->Play();
  EXPECT_NEAR(s->time(), 0.3f, 1e-5f) << "Play on a paused source resumes it";
  EXPECT_TRUE(s->isPlaying());
  s->Play();
  EXPECT_FLOAT_EQ(s->time(), 0) << "Play on a playing source starts it over";

  s->SetTime(0.75f);
  EXPECT_NEAR(s->time(), 0.75f, 1e-5f);
  // At two seconds it would outlast the clip, so only Stop can explain the silence that follows.
  s->PlayOneShot(SilentClip(2));
  s->Stop();
  EXPECT_FALSE(s->isPlaying()) << "Stop also ends the one-shots";
  EXPECT_FLOAT_EQ(s->time(), 0);
  eng.Step();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
  AudioSource* game = MakeSource(SilentClip(1));
  AudioSource* menu = MakeSource(SilentClip(1), true, "Menu");
  menu->ignoreListenerPause = true;
  eng.RunFrames(6);
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  // Together with the 6 frames before, this is more than the one-second clip, so the menu source
  // runs out while the other stays at 0.1 s.
  eng.RunFrames(60);
  // Unlike Pause on the source itself, the listener's pause leaves isPlaying true.
  EXPECT_TRUE(game->isPlaying()) << "held, not stopped";
  EXPECT_NEAR(game->time(), 0.1f, 1e-5f);
  EXPECT_FALSE(menu->isPlaying()) << "an ignoring source played on to its end";
  AudioListener::SetPause(false);
  eng.RunFrames(6);
  // Counts on from where it was held: 6 + 6 frames are 0.2 s.
  EXPECT_NEAR(game->time(), 0.2f, 1e-5f);
}

TEST_F(AudioSourceTest, TimeScaleZeroHoldsSoundsTooAndTheListenerBelongsToTheEngine) {
  AudioSource* s = MakeSource(SilentClip(1));
  Time::SetTimeScale(0);
  eng.RunFrames(30);
  EXPECT_FLOAT_EQ(s->time(), 0);
  Time::SetTimeScale(1);
  eng.RunFrames(30);
  EXPECT_NEAR(s->time(), 0.5f, 1e-5f);

  AudioListener::SetVolume(3);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1) << "clamped";
  AudioListener::SetVolume(0);
  AudioListener::SetPause(true);
}

TEST_F(AudioSourceTest, ListenerSettingsResetWithANewEngine) {
  // The previous test left volume 0 and pause on in its own engine.
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
  EXPECT_FALSE(AudioListener::pause());
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutTouchingTheClip) {
  AudioSource* s = MakeSource(SilentClip(1), false);
  s->PlayOneShot(SilentClip(0.25f));
  s->PlayOneShot(SilentClip(0.5f));
  EXPECT_TRUE(s->isPlaying());
  // time() is the position in the source's own clip, which one-shots do not move.
  EXPECT_FLOAT_EQ(s->time(), 0);
  // A third of a second is past the 0.25 s one-shot but short of the 0.5 s one; ten more frames
  // reach that end.
  eng.RunFrames(20);
  EXPECT_TRUE(s->isPlaying()) << "the longer one-shot still plays";
  eng.RunFrames(10);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsEnablingAndDisablingStops) {
  GameObject* go = GameObject::Create("Pooled");
  auto* s = go->AddComponent<AudioSource>();
  EXPECT_TRUE(s->playOnAwake);
  s->clip = SilentClip(1);
  EXPECT_FALSE(s->isPlaying()) << "no clip when it was enabled";
  // playOnAwake acts at the moment of enabling. The clip was assigned after AddComponent, so the
  // object has to go off and on again to start it.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying()) << "a respawned sound plays";
  eng.RunFrames(30);
  go->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  go->SetActive(true);
  EXPECT_FLOAT_EQ(s->time(), 0) << "from the start again";

  s->playOnAwake = false;
  s->SetEnabled(false);
  s->SetEnabled(true);
  EXPECT_FALSE(s->isPlaying());

  LogCapture log;
  s->SetEnabled(false);
  // Play on a disabled source starts nothing and logs a message instead.
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(log.Count("disabled"), 1);
}

TEST_F(AudioSourceTest, PlayInsideABuildStartsOnceTheBuildCloses) {
  AudioSource* s = nullptr;
  {
    // Play is held back while the scope is open and takes effect when its destructor runs at the
    // closing brace, so the started state can only be checked after the block.
    BuildScope scope;
    GameObject* go = GameObject::Create("Built");
    s = go->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = SilentClip(1);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
  }
  EXPECT_TRUE(s->isPlaying());

  LogCapture log;
  // The helper calls Play with no clip set, which must log one message.
  MakeSource(nullptr);
  EXPECT_EQ(log.Count("no clip"), 1);
}

}  // namespace
}  // namespace engine
