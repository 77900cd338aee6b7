// A hard smash piece (a cookie, a chip, a chocolate bar) that breaks apart over a fixed number of
// spatula hits: the first hit hides the whole piece, each hit releases some of its shards into the
// loose smashed pieces, and every hit counts toward the level's smashing target.
#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class ChocolateSmash : public engine::Component {
 public:
  int maxHits = 5;                                         // below 1 counts as 1
  std::vector<engine::Ref<engine::GameObject>> toDisable;  // hidden at the first hit
  std::vector<engine::Ref<engine::Rigidbody>> pieces;      // the shards; the bodies below when empty
  bool finished = false;
  int hits = 0;
  int piecesPerHit = 0;

  // The hits this piece takes: maxHits, at least 1.
  int HitsToBreak() const { return maxHits < 1 ? 1 : maxHits; }
  void Hit();

  void OnStart() override;
  void OnContactBegin(const engine::Collision& c) override;
  void OnTriggerBegin(engine::Collider* other) override;
  const char* TriggerTag() const override { return "Spatula"; }

 private:
  void Release(engine::Rigidbody* piece);
  // Until the first hit the shards lie inside the whole piece, which is solid itself: their
  // bodies and colliders (those that were on) wait switched off, costing the world nothing.
  void Enclose();
  void Open();
  std::vector<engine::Ref<engine::Component>> enclosed_;
};

}  // namespace game
