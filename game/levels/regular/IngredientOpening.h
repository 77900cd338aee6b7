// What the openings of the regular level share: the services their stages call and the steps of
// their stage end, which each opening puts together in its own order. Every opening lives on the
// level template's opening-stage object and hands its loose pieces to the level flow.
#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"

namespace game {

class IngredientOpening : public engine::Component {
 public:
  // The analytics step the level flow opened at level start, closed by every opening.
  static constexpr const char* kStepName = "regular_ingredient";
  // Haptic kinds the openings ask for.
  static constexpr int kLightImpact = 4, kMediumImpact = 5, kHeavyImpact = 6;

 protected:
  static void SetSwiping(bool on);
  static void ResetInput();
  static void ResetBar();
  static void ShowTutorial(int hint);
  // At once, not after the overlay's delay.
  static void HideTutorial();
  static void LightStageDot();
  // The scene's "Stage" effect, where it stands.
  static void PlayStageEffect();
  static void Greet();
  static void Haptic(int kind);
  static void CloseStep();
  // Appends to the level flow's opened pieces.
  static void AddPiece(engine::GameObject* piece);

  // Where loose pieces go when they leave the opening: the opening object's parent.
  engine::Transform* OpeningParent() const { return transform()->parent(); }
  void HideFirstChild();
  // Time scale 0 and the interstitial at the placement; its continuation puts the time scale back
  // to 1 and starts pouring.
  void ShowInterstitial(const std::string& placement);
  // Stops the sound, returns it to the pool and forgets it.
  static void StopSound(engine::Ref<engine::GameObject>& sound);
  // Every rigid body under root (inactive ones too) kinematic or dynamic.
  static void SetKinematic(engine::Transform* root, bool kinematic);
  // Until the animator's current state has played once (normalized time 1), a frame at a time.
  static engine::Routine WaitForClipEnd(engine::Ref<engine::Animator> animator);
  // Whether the animator's base layer plays the state (any state for an empty name) below the end.
  static bool PlaysBelowEnd(const engine::Animator* animator, const char* state = "");
};

}  // namespace game
