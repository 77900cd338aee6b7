/*
 * Turns the index carried by a PieceFall message into one enabled animator. The index counts into
 * anims, which OnStart fills in the order the search returns.
 */
#include "game/levels/regular/WatermelonSliceAnim.h"

#include <string>
#include <variant>

namespace game {

void WatermelonSliceAnim::OnCreated() {
  RegisterMessage("PieceFall", [this](const engine::MessageArg& arg) {
    if (const int* index = std::get_if<int>(&arg))
      PieceFall(*index);
    else
      engine::Log::Warning("WatermelonSliceAnim: PieceFall needs the slice's index");
  });
}

void WatermelonSliceAnim::OnStart() {
  anims.clear();
  if (!watermelonPieces) return;
  for (engine::Animator* a : watermelonPieces->gameObject()->GetComponentsInChildren<engine::Animator>(true))
    anims.emplace_back(a);
}

void WatermelonSliceAnim::PieceFall(int index) {
  // Until OnStart has filled the list every index is out of range; such a call logs and changes
  // nothing.
  if (index < 0 || index >= static_cast<int>(anims.size()) || !anims[index]) {
    engine::Log::Warning("WatermelonSliceAnim: no slice " + std::to_string(index) + " to fall");
    return;
  }
  anims[index]->SetEnabled(true);
}

}  // namespace game
