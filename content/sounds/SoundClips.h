// The game's sounds, synthesized in code: one clip per SoundType (the BGM entry is the looping
// music track) and the buzzer of the general audio player. Described on first use and kept for
// the run; a clip's samples are synthesized only when it first plays through a device.
#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/core/SoundType.h"

namespace content {

std::shared_ptr<const engine::AudioClip> SoundClip(game::SoundType type);
// Tool and stage sounds that last as long as an action loops; the rest play once.
bool SoundLoops(game::SoundType type);
std::shared_ptr<const engine::AudioClip> WrongBuzzerClip();

}  // namespace content
