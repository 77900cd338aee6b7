// An ingredient dropped into the waffle dough, as its pieces: they come loose in batches while the
// dough is mixed (the first batch on the first mixing frame, then one every mixing time / maxHits),
// float on the surface, and sink when the dough is poured.
#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class WaffleIngredient : public engine::Component {
 public:
  int maxHits = 5;
  std::vector<engine::Ref<engine::Rigidbody>> pieces;  // still held together, highest first
  float timer = 0;
  int hits = 0;
  int piecesPerHit = 0;

  // One mixing frame; time is the whole mixing time.
  void BreakIntoPieces(float time);
  // The next batch to come loose, taken out of pieces.
  std::vector<engine::Ref<engine::Rigidbody>> GetRandomPieces();
  // Every piece still shown sinks toward the point and is hidden there.
  void SubmergePieces(engine::Transform* point);

  void OnStart() override;

 private:
  int Hits() const { return maxHits > 0 ? maxHits : 1; }
  bool collected_ = false;
};

// One breakable piece of a waffle ingredient: once loose it is pulled back up to the dough's
// surface whenever it sinks under it, and then drifts on the surface.
class WaffleIngredientPiece : public engine::Component {
 public:
  static constexpr float kCheckInterval = 0.25f;
  static constexpr float kRiseTime = 0.75f;

  float height = 0;  // the surface height to float at
  float timer = 0;
  bool canCheck = false;

  // No code calls it: floats at the height from now on.
  void Init(float surfaceHeight);
  void CheckHeight();
  void Submerge();

  void OnFrame() override;

 private:
  engine::Routine Rise();
  engine::Routine Sink();
};

}  // namespace game
