// Secondary motion for a chain of transforms (a tail, a dangling topping): each link trails
// behind its parent's movement on a damped spring and swings back to its rest pose. Runs after
// animation, so it follows animated chains too. Switching it off puts the chain at rest.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

class SecondaryMotion : public Component {
 public:
  // Root to tip; the root is moved only by its parent, code or animation. Empty: this object
  // and its chain of first children.
  std::vector<Ref<Transform>> chain;
  // Pull toward the rest pose (1/s²) and how fast swinging dies out (1/s).
  float stiffness = 120;
  float damping = 10;

  // Puts every link at rest with no speed (after a teleport or a pooled respawn).
  void ResetChain();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;

 private:
  struct Link {
    Ref<Transform> transform;
    Quat rest{1, 0, 0, 0};     // local rotation the chain springs back to
    Quat written{1, 0, 0, 0};  // what we set last frame; anything else came from outside
    Vec3 offset{0};            // local position of the next link, in this link's space
    Vec3 particle{0};          // simulated world position of the next link
    Vec3 velocity{0};
  };
  void Gather();
  bool ChainChanged() const;
  void Simulate(float dt);
  void RestorePose();
  std::vector<Link> links_;          // every link that has a next one
  std::vector<Transform*> source_;  // `chain` as it was when the links were gathered
  bool primed_ = false;
};

}  // namespace engine
