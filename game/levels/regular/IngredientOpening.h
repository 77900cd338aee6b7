// What the openings of the regular level share: the services their stages call and the steps of
// their stage end, which each opening puts together in its own order. Every opening lives on the
// level template's opening-stage object and hands its loose pieces to the level flow.
#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "game/core/HapticFeedbackController.h"

namespace game {

class IngredientOpening : public engine::Component {
 public:
  // The analytics step the level flow opened at level start, closed by every opening.
  static constexpr const char* kStepName = "regular_ingredient";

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
  static void Haptic(HapticKind kind);
  static void CloseStep();
  // Appends to the level flow's opened pieces.
  static void AddPiece(engine::GameObject* piece);

  // Where loose pieces go when they leave the opening: the opening object's parent.
  engine::Transform* OpeningParent() const { return transform()->parent(); }
  void HideFirstChild();
  // The steps most stage ends share, in this order: swipe mode off, a fresh touch, a heavy haptic
  // when asked, the bar reset, the stage dot, the "Stage" effect, the greeting, the first child
  // hidden when asked, and the analytics step closed.
  void CloseStage(bool heavyHaptic, bool hideFirstChild);
  // Pouring starts at once, for the openings that show no interstitial.
  static void StartPouring();
  // Time scale 0 and the interstitial at the placement; its continuation puts the time scale back
  // to 1 and starts pouring.
  void ShowInterstitial(const std::string& placement);
  // Stops the sound, returns it to the pool and forgets it.
  static void StopSound(engine::Ref<engine::GameObject>& sound);
  // The bounds of the collider on `at`; without one, logged for `who`, a point at its position.
  static engine::Bounds SpawnBounds(const engine::Transform* at, const std::string& who);
  // x, y and z each uniform between the bounds' minimum and maximum.
  static engine::Vec3 RandomPointIn(const engine::Bounds& bounds);
  // Every rigid body under root (inactive ones too) kinematic or dynamic.
  static void SetKinematic(engine::Transform* root, bool kinematic);
  // Until the animator's current state has played once (normalized time 1), a frame at a time.
  static engine::Routine WaitForClipEnd(engine::Ref<engine::Animator> animator);
  // The one-swipe openings' start: the animator enabled and its intro played to the end, root
  // motion on, swipe mode on with the input cleared, and the hint shown.
  static engine::Routine IntroThenSwipe(engine::Ref<engine::Animator> animator, int hint);
  // Whether the animator's base layer plays the state (any state for an empty name) below the end.
  static bool PlaysBelowEnd(const engine::Animator* animator, const char* state = "");
};

}  // namespace game
