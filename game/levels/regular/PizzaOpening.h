// The pizza box, and the donut box with the same component: the box comes in, one swipe up opens
// its lid, the box tips the pieces out onto the counter, and the pieces' parent is handed to the
// level flow as one piece.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "game/levels/regular/IngredientOpening.h"

namespace game {

class PizzaOpening : public IngredientOpening {
 public:
  static constexpr float kLidTime = 0.5f;  // the lid opens before the box tips

  engine::Ref<engine::Animator> anim;     // first on the object or under it (intro, "Fall"); taken on its first frame
  engine::Ref<engine::Animator> boxAnim;  // the lid's hinge, opening once enabled
  std::vector<engine::Ref<engine::GameObject>> pizzaPieces;  // the wedges or donuts
  engine::Ref<engine::Transform> piecesParent;
  engine::Ref<engine::GameObject> openingSound;
  bool inputEnabled = false;

  engine::Routine StartStage();
  engine::Routine Open();
  void CompleteStage();
  // "post_donut_open" on a donut level, else "post_pizza_open".
  static std::string Placement();

  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  void TakeAnimator();
};

}  // namespace game
