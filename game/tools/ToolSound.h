// A looping tool sound made once through SoundManager and kept while the tool works: resumed
// while the finger moves, paused while it rests, and forgotten as soon as it goes back to the
// pool, so the next user of that pooled object is never paused or stopped by this tool.
#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "game/core/SoundType.h"

namespace game {

class ToolSound {
 public:
  // The sound's source while this tool holds it and it is out of the pool; null otherwise.
  engine::AudioSource* source() const;
  bool exists() const { return source() != nullptr; }
  bool isPlaying() const;
  // Made under parent when missing; a paused or stopped one plays again.
  void On(SoundType type, engine::Transform* parent);
  // A playing sound pauses.
  void Pause();
  // A playing sound stops and stays held (the next On starts it from the beginning).
  void Stop();
  // Stops it, returns it to the pool and forgets it. Nothing happens when none is held.
  void Release();

 private:
  engine::Ref<engine::GameObject> go_;
};

}  // namespace game
