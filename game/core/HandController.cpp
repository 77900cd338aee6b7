/*
 * Shows one hands model and moves its hands between their rest places and the tools. SetHands has
 * to run first, as it fills Hands, HandStartPositions and currentLevel, on which the other methods
 * rely. MoveHand puts a hand under a new parent, and ResetHandPositions brings it home. A hand
 * that is not there turns these calls into no-ops.
 */
#include "game/core/HandController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/store/Prefs.h"
#include "game/core/CoreLinks.h"

namespace game {

engine::Transform* HandController::Hand(int index) const {
  if (index < 0 || index >= static_cast<int>(Hands.size())) return nullptr;
  return Hands[index].get();
}

void HandController::SetHands() {
  // Cleared first, so that the early return below leaves no hands of an earlier model in use.
  Hands = {};
  currentLevel = nullptr;
  if (!HandsParent || HandsParent->childCount() == 0) {
    engine::Log::Error("HandController: no hands models under HandsParent");
    return;
  }
  int models = HandsParent->childCount();
  std::optional<int> upgrade = Ask(coreLinks.pieces.upgradeLevelOf, std::nullopt, HandsParent->gameObject());
  // The saved level counts only when the link gives no upgrade level.
  int level = upgrade ? *upgrade : engine::Prefs::GetInt(kEquippedHandsKey);
  if (level < 0 || level >= models) {
    engine::Log::Warning("HandController: hands level " + std::to_string(level) + " has no model; using " +
                         std::to_string(std::clamp(level, 0, models - 1)));
    // With 3 models, level 5 becomes 2 and level -1 becomes 0.
    level = std::clamp(level, 0, models - 1);
  }
  for (int i = 0; i < models; ++i) HandsParent->GetChild(i)->gameObject()->SetActive(i == level);
  currentLevel = HandsParent->GetChild(level);
  // A model carries two hands; any further children are not hands.
  int hands = std::min(currentLevel->childCount(), static_cast<int>(Hands.size()));
  for (int i = 0; i < hands; ++i) {
    Hands[i] = currentLevel->GetChild(i);
    HandStartPositions[i] = Hands[i]->position();
  }
}

void HandController::ResetHandPositions(bool playIdle) {
  for (int i = 0; i < static_cast<int>(Hands.size()); ++i) {
    engine::Transform* hand = Hand(i);
    if (!hand || !currentLevel) continue;
    // Re-parenting comes first because the local rotation set below is relative to the new parent.
    hand->SetParent(currentLevel.get(), true);
    hand->SetPosition(HandStartPositions[i]);
    hand->SetLocalRotation(engine::QuatIdentity);
    if (playIdle) PlayHandAnimation(i, "Idle");
  }
}

void HandController::PlayHandAnimation(int index, const std::string& stateName) {
  engine::Transform* hand = Hand(index);
  if (!hand) return;
  auto* animator = hand->gameObject()->GetComponent<engine::Animator>();
  if (!animator) animator = hand->gameObject()->GetComponentInChildren<engine::Animator>(true);
  if (!animator) return;
  animator->SetEnabled(true);
  if (!stateName.empty()) animator->Play(stateName);
}

engine::Routine HandController::MoveHand(int index, engine::Ref<engine::Transform> parent, float moveTime,
                                         bool takeRotation) {
  engine::Ref<engine::Transform> hand = Hand(index);
  if (!hand || !parent) co_return;
  // From here the pose is local to the new parent, so the hand heads for the parent's origin even
  // if the parent moves meanwhile.
  hand->SetParent(parent.get(), true);
  engine::Vec3 from = hand->localPosition();
  engine::Quat fromRotation = hand->localRotation();
  // This branch also keeps the division by moveTime below away from zero.
  if (moveTime <= 0) {
    hand->SetLocalPosition(engine::Vec3(0));
    if (takeRotation) hand->SetLocalRotation(engine::QuatIdentity);
    co_return;
  }
  float t = 0;
  while (t < 1) {
    // With moveTime 0.5 and frames of 0.125 seconds, t runs 0.25, 0.5, 0.75, 1. The first step is
    // taken without waiting, and none follows the last.
    t += engine::Time::deltaTime() / moveTime;
    // The hand may have gone during the wait, so it is tested again before use.
    if (!hand) co_return;
    hand->SetLocalPosition(engine::Lerp(from, engine::Vec3(0), t));
    if (takeRotation) hand->SetLocalRotation(engine::Slerp(fromRotation, engine::QuatIdentity, t));
    if (t < 1) co_await engine::NextFrame{};
  }
}

}  // namespace game
