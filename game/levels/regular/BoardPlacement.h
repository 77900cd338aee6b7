// Where the regular level lays its pieces: on the work area's floor (the board's top) and within
// the smashing rig's reach, so that a blade can come down on each. Unbounded without a work area.
#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"

namespace game {

class BoardPlacement {
 public:
  explicit BoardPlacement(const engine::Collider* area);

  // The nearest point along the board that a blade's middle can be brought over (y as given).
  engine::Vec3 WithinReach(engine::Vec3 at) const;
  // Off the counter, or so far past the reach along the board that no blade's width touches it.
  bool OutOfReach(engine::Vec3 at) const;
  // Puts a piece at `at` along the board with its lowest point on the board's top.
  void LayOnBoard(engine::GameObject* piece, engine::Vec3 at) const;

  // The smash copies of the opened pieces, in the order the level makes them ready.
  // Copies under the board are laid back on it.
  void BackOnBoard(const std::vector<engine::GameObject*>& copies) const;
  // Copies held still are set down with their lowest point on the board.
  void SetDown(const std::vector<engine::GameObject*>& copies) const;
  // Copies are parted along the board until no two footprints overlap, all within reach.
  void SpreadApart(const std::vector<engine::GameObject*>& copies) const;

 private:
  const engine::Collider* area_ = nullptr;
  float board_ = 0;                        // the board's top: the area's floor
  engine::Vec2 min_{-1e9f}, max_{1e9f};  // the blades' reach, x and z
};

}  // namespace game
