// What the level-kind flows share at their stage ends and serving: the analytics steps, the shot,
// the interstitial that pauses time until it closes, the stage-complete sound made once and
// replayed, one-off sounds, and the level's completion (sound, haptic, effects).
#pragma once
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/Core.h"
#include "game/core/SoundType.h"
#include "game/tools/ToolSound.h"

namespace game {
class ProgressBar;
}  // namespace game

namespace game::KindStages {

// The analytics step of the level being played: StartStep counts step up first.
void StartStep(int& step, const std::string& stepName);
void CompleteStep(int step, const std::string& stepName);
// The interface's progress bar; null without an interface.
ProgressBar* Bar();
// The level's opening: its own bodies pass through each other, the bar is shown empty and gravity
// is back to normal.
void OpenLevel();
// The served dish's cheer: the success haptic, the level and smile effects, the play screen gone.
void ServedCheer();

void Camera(int index);
// With pause the time scale is 0 until it closes; the continuation runs with it back at 1.
void Interstitial(const std::string& placement, const engine::Object* owner, bool pause,
                  std::function<void()> continuation);
// The "Stage" effect, moved off the screen's side (30, 0, 0) as these flows play it.
void StageEffectOffScreen();
// The kept stage-complete sound replayed unless playing (from its start each time with restart);
// made under parent the first time.
void PlayStageSound(ToolSound& sound, engine::Transform* parent, bool restart = false);
// A sound started under parent; null without a sound service.
engine::Ref<engine::GameObject> Sound(SoundType type, engine::Transform* parent);
// Stopped and back to the pool.
void ReleaseSound(engine::Ref<engine::GameObject>& sound);
// The customer's current animation (its reaching out) has played through, or there is no
// customer or its animator is off; a serving waits on it frame by frame.
bool CustomerAnimationDone();
// The level is done: its sound under parent, the success haptic, the effects where they stand.
void LevelDone(engine::Transform* parent, std::initializer_list<const char*> effects);

}  // namespace game::KindStages
