// The player's two hands shown holding the tools: one model of two hands per hands-upgrade level
// under HandsParent. Tools move the hands onto themselves and back to their rest places.
#pragma once
#include <array>
#include <string>

#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace game {

class HandController : public engine::Component, public Singleton<HandController> {
 public:
  // The key of the equipped hands model, written by the tool upgrades.
  static constexpr const char* kEquippedHandsKey = "Hand";

  engine::Ref<engine::Transform> HandsParent;           // one child model per hands-upgrade level
  std::array<engine::Ref<engine::Transform>, 2> Hands;  // the current model's first two children
  std::array<engine::Vec3, 2> HandStartPositions{};     // world rest positions of the hands
  engine::Ref<engine::Transform> currentLevel;          // the current model

  // Puts on the model of the equipped hands level (clamped to the models there are) and shows
  // only it. Runs on the first frame and after a hands upgrade.
  void SetHands();
  // Each hand back under the current model at its rest place, unrotated; optionally "Idle".
  void ResetHandPositions(bool playIdle);
  // Enables the hand's animator and, when a name is given, plays that state.
  void PlayHandAnimation(int index, const std::string& stateName = {});
  // Re-parents the hand (keeping its world pose) and brings it to the parent's origin over
  // moveTime seconds (at once for 0 or less), turning it unrotated with takeRotation.
  engine::Routine MoveHand(int index, engine::Ref<engine::Transform> parent, float moveTime, bool takeRotation);

  // The hand at index, or null.
  engine::Transform* Hand(int index) const;

  void OnCreated() override { AssignInstance(this); }
  void OnStart() override { SetHands(); }
};

}  // namespace game
