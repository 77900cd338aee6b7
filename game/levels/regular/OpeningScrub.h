// The scrub step of the openings whose swipe drives an animation forward: the further the finger
// is from where the drag began, in the opening's direction, the faster one animator state plays;
// the progress bar follows the state's normalized time t. One row per opening.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "game/core/SoundType.h"

namespace game {

enum class ScrubDirection {
  Down,   // the finger below its start (swipeDelta.y < 0)
  Right,  // the finger right of its start (swipeDelta.x > 0)
};

enum class ScrubSound {
  PauseResume,  // paused without the swipe, resumed where it was
  StopRestart,  // stopped without the swipe, played from the start again
};

struct ScrubRow {
  const char* state;         // the scrubbed animator state
  ScrubDirection direction;  // the swipe sign read
  float damping;             // default of the opening's damping field: pixels times seconds to speed
  float endAt;               // t where the opening ends
  bool strictEnd;            // ends only above endAt, not at it
  bool endNeedsState;        // ends only while the state is current
  SoundType sound;
  ScrubSound soundMode;
};

namespace scrub {
// clang-format off
inline constexpr ScrubRow kCookie{.state = "Peel", .direction = ScrubDirection::Down, .damping = 0.5f,
    .endAt = 0.99f, .strictEnd = false, .endNeedsState = false,
    .sound = SoundType::WrapperOpening, .soundMode = ScrubSound::PauseResume};
inline constexpr ScrubRow kDorito = kCookie;
inline constexpr ScrubRow kChocolate{.state = "Chocolate_Wrapper", .direction = ScrubDirection::Right, .damping = 0.5f,
    .endAt = 0.99f, .strictEnd = false, .endNeedsState = true,
    .sound = SoundType::WrapperOpening, .soundMode = ScrubSound::StopRestart};
inline constexpr ScrubRow kBanana{.state = "Peel", .direction = ScrubDirection::Down, .damping = 0.75f,
    .endAt = 0.5f, .strictEnd = false, .endNeedsState = true,
    .sound = SoundType::BananaPeeling, .soundMode = ScrubSound::PauseResume};
inline constexpr ScrubRow kJelly{.state = "JellyBox_Wrapper", .direction = ScrubDirection::Down, .damping = 0.5f,
    .endAt = 0.6f, .strictEnd = true, .endNeedsState = true,
    .sound = SoundType::LidOpening, .soundMode = ScrubSound::PauseResume};
inline constexpr ScrubRow kWatermelon{.state = "Watermelon Slicing", .direction = ScrubDirection::Right,
    .damping = 0.5f, .endAt = 0.99f, .strictEnd = false, .endNeedsState = false,
    .sound = SoundType::WatermelonCutting, .soundMode = ScrubSound::PauseResume};
// clang-format on
}  // namespace scrub

// The opening's sound while it scrubs: made on first use, kept by the opening.
struct ScrubSoundState {
  engine::Ref<engine::GameObject>* sound = nullptr;
  bool* played = nullptr;  // StopRestart only: the sound is playing for the current swipe
};

struct ScrubResult {
  float t = 0;           // the state's normalized time as the step read it
  bool forward = false;  // the finger was on the opening's side of its start
  bool ended = false;
};

// One physics step: swipe mode on, the state played (keeping its time), "Speed" from the swipe,
// the bar at the item's share (item `index` of `count`), the sound kept going or held; then the
// end test. soundParent receives a newly made sound.
ScrubResult ScrubStep(const ScrubRow& row, engine::Animator& animator, float damping, int index, int count,
                      ScrubSoundState sound, engine::Transform* soundParent);

}  // namespace game
