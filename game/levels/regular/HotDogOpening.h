// The hot-dog boxes, one after another: each box rises, a swipe left throws its lid off, the box
// turns over and drops its sausage onto the counter, then leaves. One stage end after the last.
#pragma once
#include <vector>

#include "game/levels/regular/IngredientOpening.h"

namespace game {

class HotDogOpening : public IngredientOpening {
 public:
  static constexpr const char* kPlacement = "post_hotdog_open";
  static constexpr float kRiseTime = 0.75f;
  static constexpr float kMoveTime = 0.5f;  // the lid's throw, the turn and the box's exit each
  static constexpr float kGoneZ = -25;      // where thrown lids and emptied boxes go
  static constexpr float kDropImpulse = 5;

  std::vector<engine::Ref<engine::GameObject>> boxes;  // one sausage each; the lid is the first child
  float boxHeight = 5;                                 // world height a box rises to
  engine::Vec3 boxRotation{0};                         // Euler degrees of a turned-over box
  engine::Ref<engine::Transform> piecesParent;
  engine::Ref<engine::GameObject> openingSound;  // the current box's, returned when the box goes
  bool inputEnabled = false;
  int index = 0;  // the box being opened

  // Raises the current box; it takes its swipe once it is up.
  void StartStage();
  void Open();
  engine::Routine Fall();
  engine::Routine CompleteStage();

  void OnFrame() override;

 private:
  engine::GameObject* Current() const;
};

}  // namespace game
