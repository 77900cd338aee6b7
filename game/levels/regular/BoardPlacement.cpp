#include "game/levels/regular/BoardPlacement.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/tools/SpatulaSmashing.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {

// The lowest point of what a piece collides with, else of what it shows; `fallback` without either.
float LowestPoint(const GameObject* piece, float fallback) {
  if (auto* collider = piece->GetComponentInChildren<engine::Collider>()) return collider->bounds().min().y;
  if (auto* r = piece->GetComponentInChildren<engine::Renderer>(true)) return r->bounds().min().y;
  return fallback;
}

}  // namespace

// The rig's middle stands within its own reach, and its blades to either side of it along z: a
// blade's middle reaches that far past the rig's. The pieces are laid out before the rig has taken
// the area as its own, so the reach is asked of the area.
BoardPlacement::BoardPlacement(const engine::Collider* area) : area_(area) {
  if (!area) return;
  const engine::Bounds b = area->bounds();
  board_ = b.min().y;
  const Vec3 lo = SpatulaSmashing::WithinReach(b, 0, Vec3(-1e9f));
  const Vec3 hi = SpatulaSmashing::WithinReach(b, 0, Vec3(1e9f));
  min_ = {lo.x, lo.z - SpatulaSmashing::kBladeSpread};
  max_ = {hi.x, hi.z + SpatulaSmashing::kBladeSpread};
}

Vec3 BoardPlacement::WithinReach(Vec3 at) const {
  at.x = engine::Mathf::Clamp(at.x, min_.x, max_.x);
  at.z = engine::Mathf::Clamp(at.z, min_.y, max_.y);
  return at;
}

bool BoardPlacement::OutOfReach(Vec3 at) const {
  if (!area_) return false;
  constexpr float kFallen = 1;     // this far under the board's top, a piece is off the counter
  constexpr float kBeyond = 0.3f;  // this far past the reach along the board, no blade touches it
  const Vec3 within = WithinReach(at);
  const bool fallen = at.y < board_ - kFallen;
  const bool away = glm::distance(engine::Vec2(at.x, at.z), engine::Vec2(within.x, within.z)) > kBeyond;
  return fallen || away;
}

void BoardPlacement::LayOnBoard(GameObject* piece, Vec3 at) const {
  at.y = board_;
  piece->transform()->SetPosition(at);
  const float lowest = LowestPoint(piece, board_);
  piece->transform()->SetPosition({at.x, board_ + std::max(board_ - lowest, 0.0f), at.z});
}

// A piece that left the board before pouring (a dropped pepper that rolled off its edge) lies under
// it, below the blades: a copy made there would fall for ever and the smashing could never end. It
// is laid back on the board instead, for the parting below to bring within reach. Pieces on the
// board have their middles above its top.
void BoardPlacement::BackOnBoard(const std::vector<GameObject*>& copies) const {
  if (!area_) return;
  constexpr float kUnder = 0.1f;
  for (GameObject* c : copies)
    if (c->transform()->position().y < board_ - kUnder) LayOnBoard(c, c->transform()->position());
}

// A soft copy is held still and does not fall: laid where its opened piece lay on another, it
// would hang in the air over the blades. It is set down with its lowest point on the board: a
// copy whose shape hangs below its origin (a scoop's, about the ball's middle) would otherwise
// sink into the board and show as a disc.
void BoardPlacement::SetDown(const std::vector<GameObject*>& copies) const {
  if (!area_) return;
  for (GameObject* c : copies) {
    auto* body = c->GetComponent<engine::Rigidbody>();
    if (!body || body->useGravity()) continue;
    const Vec3 at = c->transform()->position();
    c->transform()->SetPosition({at.x, at.y + board_ - LowestPoint(c, at.y), at.z});
  }
}

// The opened pieces lie where they fell, often against or on one another, and a smash piece is
// bigger than the piece it replaces: copies spawned inside one another are thrown apart by the
// physics, off the board. Each copy is moved along the board, away from the others, on the axis
// that parts them soonest, until no two footprints overlap; none leaves the blades' reach (what
// one cannot move, the other does).
void BoardPlacement::SpreadApart(const std::vector<GameObject*>& copies) const {
  std::vector<engine::Vec2> half;  // half the footprint, x and z
  for (GameObject* c : copies) {
    // What collides: the piece's own collider, else what it shows.
    Vec3 size(0);
    if (auto* collider = c->GetComponent<engine::Collider>())
      size = collider->bounds().size();
    else if (auto* r = c->GetComponentInChildren<engine::Renderer>(true))
      size = r->bounds().size();
    half.emplace_back(0.5f * size.x, 0.5f * size.z);
    c->transform()->SetPosition(WithinReach(c->transform()->position()));
  }
  constexpr float kGap = 0.02f;
  for (int round = 0; round < 32; ++round) {
    bool moved = false;
    for (size_t i = 0; i < copies.size(); ++i)
      for (size_t j = i + 1; j < copies.size(); ++j) {
        Vec3 a = copies[i]->transform()->position(), b = copies[j]->transform()->position();
        const engine::Vec2 d(b.x - a.x, b.z - a.z);
        const engine::Vec2 overlap = half[i] + half[j] + engine::Vec2(kGap) - glm::abs(d);
        if (overlap.x <= 0 || overlap.y <= 0) continue;
        // Coincident pieces part toward +x / +z, so the result is repeatable.
        Vec3 push(0);
        if (overlap.x < overlap.y)
          push.x = (d.x < 0 ? -0.5f : 0.5f) * overlap.x;
        else
          push.z = (d.y < 0 ? -0.5f : 0.5f) * overlap.y;
        const Vec3 na = WithinReach(a - push);
        const Vec3 shortfall = (a - push) - na;
        copies[i]->transform()->SetPosition(na);
        copies[j]->transform()->SetPosition(WithinReach(b + push - shortfall));
        moved = true;
      }
    if (!moved) return;
  }
}

}  // namespace game
