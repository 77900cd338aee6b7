/*
 * Runs the SDL backend on a driver that needs no sound card and checks that stepping the engine
 * queues audio, moves the source on and does not let the queue grow without limit.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioTestUtil.h"
#include "engine/audio/sdl/SdlAudioBackend.h"

namespace engine {
namespace {

// SDL's dummy driver consumes audio in real time without a sound card.
TEST(SdlAudioBackend, FeedsTheDeviceFromTheMix) {
  // Set before UseSdlAudio, since SDL reads the variable when it starts its audio.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine eng;
  if (!UseSdlAudio()) GTEST_SKIP() << "no SDL audio driver here";
  auto& backend = static_cast<SdlAudioBackend&>(Engine::Get().GetSystem<AudioSystem>().backend());
  EXPECT_STREQ(backend.name(), "sdl");
  AudioSource* s = test::MakeSource(test::SineClip(440, 1));
  eng.Step();
  EXPECT_GT(backend.queuedFrames(), 0);
  EXPECT_GT(s->time(), 0) << "the device's need moved the source on";
  int queued = backend.queuedFrames();
  eng.Step();
  // Allows a tenth of a second of growth, because the device drains the queue in real time.
  EXPECT_LE(backend.queuedFrames(), queued + backend.sampleRate() / 10) << "topped up, not piled up";
}

}  // namespace
}  // namespace engine
