// Advances every enabled animator once a frame, after tweens and before OnLateFrame, with the
// scaled frame time: nothing moves at time scale 0.
#pragma once
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

class Animator;

class AnimationSystem : public System {
 public:
  void Animate() override;
  void Add(Animator* animator);
  void Remove(Animator* animator);
  // Logs the message the first time the key comes up in this engine (missing event
  // receivers, parameters, paths), so a broken clip does not flood the log.
  void LogOnce(const std::string& key, LogLevel level, const std::string& message);

 private:
  std::vector<Ref<Animator>> animators_;
  std::unordered_set<std::string> logged_;
};

}  // namespace engine
