// What the customer is handed, checked at the hand-over: every piece of the dessert lies in its
// cup or holder, the pieces that stand keep their shape (a roll is round across, a scoop is a
// ball, a waffle quarter lies flat on the one below), and no tool of a stage already done is
// still in sight. Each fault is one line naming the object.
#pragma once
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/GameState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/CustomerManager.h"
#include "game/levels/kinds/IceCreamLevelManager.h"
#include "game/levels/kinds/PopsicleMold.h"
#include "game/levels/kinds/PopsicleLevelManager.h"
#include "game/levels/kinds/SnowConeLevelManager.h"
#include "game/levels/kinds/SnowConeScoopController.h"
#include "game/levels/kinds/Waffle.h"
#include "game/levels/kinds/WaffleLevelManager.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/levels/regular/JellyCubeRb.h"
#include "game/levels/regular/JellyRolling.h"
#include "game/levels/regular/PaperCup.h"
#include "game/levels/regular/Pourer.h"
#include "game/levels/regular/ScoopController.h"
#include "game/levels/regular/ToppingShaker.h"
#include "game/tools/ShapeCutter.h"
#include "game/tools/SpatulaManager.h"
#include "game/tools/WaffleKnife.h"

namespace autoplay::testing {

namespace dessert_check {

inline std::string PathOf(const engine::Transform* t) {
  std::string out;
  for (; t; t = t->parent()) out = "/" + t->gameObject()->name + out;
  return out;
}

inline std::string Text(const engine::Vec3& v) {
  char s[64];
  std::snprintf(s, sizeof s, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return s;
}

inline bool Shown(const engine::Renderer* r) { return r && r->enabled() && r->gameObject()->activeInHierarchy(); }

// The box of what the renderer draws, in its own space: a skinned mesh as its bones bend it.
inline engine::Bounds DrawnLocal(const engine::Renderer* r) {
  if (const auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(r)) {
    engine::Mesh baked;
    skinned->BakeMesh(baked);
    baked.RecalculateBounds();
    return baked.bounds;
  }
  return r->localBounds();
}

inline engine::Bounds Drawn(const engine::Renderer* r) {
  return engine::TransformBounds(r->transform()->localToWorldMatrix(), DrawnLocal(r));
}

inline engine::Bounds Union(const engine::Bounds& a, const engine::Bounds& b) {
  const engine::Vec3 lo = glm::min(a.min(), b.min()), hi = glm::max(a.max(), b.max());
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// The box around every shown renderer under the object that keep takes, in the space toSpace
// maps the world into; false when there is none.
template <class Keep>
bool ShownBoundsIn(const engine::GameObject* go, const engine::Mat4& toSpace, engine::Bounds& out, Keep keep) {
  bool any = false;
  for (engine::Renderer* r : go->GetComponentsInChildren<engine::Renderer>()) {
    if (!Shown(r) || !keep(r)) continue;
    const engine::Bounds b = engine::TransformBounds(toSpace * r->transform()->localToWorldMatrix(), DrawnLocal(r));
    out = any ? Union(out, b) : b;
    any = true;
  }
  return any;
}

inline bool ShownBoundsIn(const engine::GameObject* go, const engine::Mat4& toSpace, engine::Bounds& out) {
  return ShownBoundsIn(go, toSpace, out, [](const engine::Renderer*) { return true; });
}

inline bool ShownBounds(const engine::GameObject* go, engine::Bounds& out) {
  return ShownBoundsIn(go, engine::Mat4(1), out);
}

inline bool Inside(const engine::Bounds& piece, const engine::Vec3& lo, const engine::Vec3& hi) {
  const engine::Vec3 a = piece.min(), b = piece.max();
  return a.x >= lo.x && a.y >= lo.y && a.z >= lo.z && b.x <= hi.x && b.y <= hi.y && b.z <= hi.z;
}

inline bool Under(const engine::Transform* t, const engine::Transform* root) {
  for (; t; t = t->parent())
    if (t == root) return true;
  return false;
}

// The level template the current level's flow sits in.
inline engine::GameObject* LevelRoot() {
  engine::Component* flow = nullptr;
  if (auto* c = game::IngredientLevelManager::Instance()) flow = c;
  if (auto* c = game::PopsicleLevelManager::Instance()) flow = c;
  if (auto* c = game::IceCreamLevelManager::Instance()) flow = c;
  if (auto* c = game::SnowConeLevelManager::Instance()) flow = c;
  if (auto* c = game::WaffleLevelManager::Instance()) flow = c;
  return flow ? flow->transform()->root()->gameObject() : nullptr;
}

// A regular level's cup: its inner box, a little wider for the wall, and a heap over the rim.
struct Holder {
  engine::Vec3 lo{0}, hi{0};
  std::string name;
};

inline Holder CupHolder(const game::PaperCup& cup) {
  const engine::Bounds b = cup.boundry ? cup.boundry->bounds() : engine::Bounds{cup.transform()->position(), {}};
  return {b.min() - engine::Vec3(0.12f, 0.1f, 0.12f), b.max() + engine::Vec3(0.12f, 0.8f, 0.12f), "the cup"};
}

inline void ExpectIn(const engine::GameObject* piece, const Holder& holder, std::vector<std::string>& faults) {
  engine::Bounds b;
  if (!ShownBounds(piece, b)) return;
  if (!Inside(b, holder.lo, holder.hi))
    faults.push_back(PathOf(piece->transform()) + " spans " + Text(b.min()) + " to " + Text(b.max()) + ", outside " +
                     holder.name + " " + Text(holder.lo) + " to " + Text(holder.hi));
}

// The sides of what the object draws, in its own axes, smallest first.
inline std::vector<float> OwnSides(const engine::GameObject* go) {
  engine::Bounds own;
  if (!ShownBoundsIn(go, go->transform()->worldToLocalMatrix(), own)) return {};
  const engine::Vec3 scale = go->transform()->lossyScale(), size = own.size();
  std::vector<float> sides = {size.x * std::abs(scale.x), size.y * std::abs(scale.y), size.z * std::abs(scale.z)};
  std::sort(sides.begin(), sides.end());
  return sides;
}

// A roll is round across: its two smaller sides alike, its length a few times that.
inline void ExpectRoll(const engine::GameObject* roll, std::vector<std::string>& faults) {
  const std::vector<float> s = OwnSides(roll);
  if (s.size() == 3 && (s[0] < 0.6f * s[1] || s[2] > 4 * s[1]))
    faults.push_back(PathOf(roll->transform()) + " is no roll: sides " + Text({s[0], s[1], s[2]}));
}

// A scoop is a ball: no side less than half another.
inline void ExpectScoop(const engine::GameObject* scoop, std::vector<std::string>& faults) {
  const std::vector<float> s = OwnSides(scoop);
  if (s.size() == 3 && s[0] < 0.5f * s[2])
    faults.push_back(PathOf(scoop->transform()) + " is no scoop: sides " + Text({s[0], s[1], s[2]}));
}

inline void CheckRegular(const game::PaperCup& cup, std::vector<std::string>& faults) {
  const Holder holder = CupHolder(cup);
  // A cut piece in the cup is also one of its bodies: each is named once.
  std::set<const engine::GameObject*> seen;
  auto expectIn = [&](const engine::GameObject* piece) {
    if (seen.insert(piece).second) ExpectIn(piece, holder, faults);
  };
  // Every cut piece the scraping pushed, wherever it went: the shown ones must be in the cup.
  if (game::IngredientLevelManager* level = game::IngredientLevelManager::Instance())
    for (const auto& cube : level->jellyCubes)
      if (cube) expectIn(cube->gameObject());
  if (engine::GameObject* level = LevelRoot()) {
    for (game::JellyRolling* rolling : level->GetComponentsInChildren<game::JellyRolling>(true))
      for (const auto& roll : rolling->rolls)
        if (roll) {
          expectIn(roll->gameObject());
          ExpectRoll(roll->gameObject(), faults);
        }
    for (game::ScoopController* scooping : level->GetComponentsInChildren<game::ScoopController>(true))
      for (const auto& scoop : scooping->scoops)
        if (scoop) {
          expectIn(scoop.get());
          ExpectScoop(scoop.get(), faults);
        }
  }
  // The toppings and whatever else fell into the cup.
  for (engine::Rigidbody* body : cup.GetComponentsInChildren<engine::Rigidbody>())
    if (body->gameObject() != cup.gameObject()) expectIn(body->gameObject());
}

// The stack of quarters: each lies flat, over the waffle's middle, one on another.
inline void CheckWaffle(const game::Waffle& waffle, std::vector<std::string>& faults) {
  const engine::Vec3 at = waffle.transform()->position();
  const Holder holder{at + engine::Vec3(-1.1f, -0.1f, -1.1f), at + engine::Vec3(1.1f, 1.4f, 1.1f), "the waffle's stack"};
  std::vector<std::pair<engine::Bounds, const engine::GameObject*>> quarters;
  for (const auto& piece : waffle.wafflePieces) {
    if (!piece) continue;
    ExpectIn(piece.get(), holder, faults);
    engine::Bounds b;
    if (!ShownBounds(piece.get(), b)) {
      faults.push_back(PathOf(piece->transform()) + " is not shown");
      continue;
    }
    if (b.size().y > 0.4f * std::min(b.size().x, b.size().z))
      faults.push_back(PathOf(piece->transform()) + " does not lie flat: " + Text(b.size()));
    quarters.emplace_back(b, piece.get());
  }
  std::sort(quarters.begin(), quarters.end(),
            [](const auto& a, const auto& b) { return a.first.center.y < b.first.center.y; });
  for (size_t i = 1; i < quarters.size(); ++i)
    if (quarters[i].first.center.y - quarters[i - 1].first.center.y < 0.5f * quarters[i - 1].first.size().y)
      faults.push_back(PathOf(quarters[i].second->transform()) + " is not stacked on " +
                       PathOf(quarters[i - 1].second->transform()));
  for (engine::Rigidbody* body : waffle.GetComponentsInChildren<engine::Rigidbody>()) {
    const engine::GameObject* go = body->gameObject();
    if (std::none_of(waffle.wafflePieces.begin(), waffle.wafflePieces.end(),
                     [go](const auto& p) { return p.get() == go; }))
      ExpectIn(go, holder, faults);
  }
}

// The box of what another kind's dessert is held by, its fixed parts (cone, stick, cup, the
// popsicle itself) without its loose ones (the bodies under it), in the space toSpace maps the
// world into; false when none is shown.
inline bool FixedBounds(const engine::GameObject& item, const engine::Mat4& toSpace, engine::Bounds& out) {
  return ShownBoundsIn(&item, toSpace, out, [&item](const engine::Renderer* r) {
    const engine::Rigidbody* body = r->GetComponentInParent<engine::Rigidbody>();
    return !body || !Under(body->transform(), item.transform());
  });
}

// Another kind's dessert: its fixed parts hold its loose ones, which may heap a little over them.
inline void CheckHeld(const engine::GameObject& item, std::vector<std::string>& faults) {
  engine::Bounds fixed;
  if (!FixedBounds(item, engine::Mat4(1), fixed)) return;
  const Holder holder{fixed.min() - engine::Vec3(0.15f, 0.15f, 0.15f), fixed.max() + engine::Vec3(0.15f, 0.6f, 0.15f),
                      "the holder"};
  for (engine::Rigidbody* body : item.GetComponentsInChildren<engine::Rigidbody>())
    if (body->gameObject() != &item) ExpectIn(body->gameObject(), holder, faults);
}

// A popsicle is topped on both faces, the first one ending underneath after the flip: in its own
// axes (y through its thickness) a topping may stand out of either face by a topping's size, and
// it touches the popsicle it is stuck to.
inline void CheckPopsicle(const engine::GameObject& item, std::vector<std::string>& faults) {
  const engine::Mat4 toOwn = item.transform()->worldToLocalMatrix();
  engine::Bounds popsicle;
  if (!FixedBounds(item, toOwn, popsicle)) return;
  // The margins are the world's; the popsicle may be held scaled.
  const engine::Vec3 scale = glm::max(glm::abs(item.transform()->lossyScale()), engine::Vec3(1e-4f));
  // A flat petal's collider is thicker than the petal: it lies a few hundredths off the face.
  const engine::Vec3 reach = engine::Vec3(0.15f, 0.45f, 0.15f) / scale, touch = engine::Vec3(0.06f) / scale;
  const engine::Vec3 lo = popsicle.min() - reach, hi = popsicle.max() + reach;
  for (engine::Rigidbody* body : item.GetComponentsInChildren<engine::Rigidbody>()) {
    const engine::GameObject* piece = body->gameObject();
    engine::Bounds b;
    if (piece == &item || !ShownBoundsIn(piece, toOwn, b)) continue;
    if (!Inside(b, lo, hi))
      faults.push_back(PathOf(piece->transform()) + " spans " + Text(b.min()) + " to " + Text(b.max()) +
                       " in the popsicle's axes, beyond its faces " + Text(lo) + " to " + Text(hi));
    else if (glm::any(glm::greaterThan(b.min(), popsicle.max() + touch)) ||
             glm::any(glm::lessThan(b.max(), popsicle.min() - touch)))
      faults.push_back(PathOf(piece->transform()) + " spans " + Text(b.min()) + " to " + Text(b.max()) +
                       " in the popsicle's axes and does not touch it at " + Text(popsicle.min()) + " to " +
                       Text(popsicle.max()));
  }
}

// The tools of the level's stages: when the dessert is handed over, every stage is done.
inline std::vector<engine::GameObject*> Tools(engine::GameObject* level) {
  std::vector<engine::GameObject*> out;
  auto add = [&out](engine::GameObject* go) {
    if (go && std::find(out.begin(), out.end(), go) == out.end()) out.push_back(go);
  };
  // The opening's tools and wrapping: its pieces are in the cup by now.
  if (game::IngredientLevelManager* regular = game::IngredientLevelManager::Instance()) add(regular->OpeningStage.get());
  for (auto* c : level->GetComponentsInChildren<game::SpatulaManager>(true)) add(c->gameObject());
  for (auto* c : level->GetComponentsInChildren<game::ShapeCutter>(true)) add(c->JellyCutter.get());
  for (auto* c : level->GetComponentsInChildren<game::ToppingShaker>(true)) add(c->gameObject());
  for (auto* c : level->GetComponentsInChildren<game::Pourer>(true)) add(c->gameObject());
  for (auto* c : level->GetComponentsInChildren<game::ScoopController>(true))
    if (c->scooper) add(c->scooper->gameObject());
  for (auto* c : level->GetComponentsInChildren<game::SnowConeScoopController>(true))
    if (c->scooper) add(c->scooper->gameObject());
  for (auto* c : level->GetComponentsInChildren<game::WaffleKnife>(true)) add(c->gameObject());
  if (game::WaffleLevelManager* waffle = game::WaffleLevelManager::Instance()) {
    add(waffle->mixer.get());
    if (waffle->waffleMold) add(waffle->waffleMold->gameObject());
    if (waffle->waffle && waffle->waffle->whippedCreamAnim)
      if (engine::Transform* bag = waffle->waffle->whippedCreamAnim->transform()->Find("Bag")) add(bag->gameObject());
  }
  return out;
}

inline bool InSight(const engine::Camera& camera, const engine::Bounds& b) {
  for (int corner = 0; corner < 8; ++corner) {
    const engine::Vec3 p = camera.WorldToViewportPoint(
        {corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y, corner & 4 ? b.max().z : b.min().z});
    if (p.z > 0 && p.x > 0 && p.x < 1 && p.y > 0 && p.y < 1) return true;
  }
  return false;
}

inline void CheckTools(const engine::GameObject& item, std::vector<std::string>& faults) {
  engine::GameObject* level = LevelRoot();
  engine::Camera* camera = engine::Camera::main();
  if (!level || !camera) return;
  for (engine::GameObject* tool : Tools(level))
    for (engine::Renderer* r : tool->GetComponentsInChildren<engine::Renderer>()) {
      if (!Shown(r) || Under(r->transform(), item.transform()) || !InSight(*camera, Drawn(r))) continue;
      faults.push_back(PathOf(r->transform()) + " of a finished stage is still in sight at " + Text(Drawn(r).center));
      break;
    }
}

}  // namespace dessert_check

// The faults of the dessert the customer at the counter is being handed; empty when it holds
// together.
inline std::vector<std::string> HandOverFaults() {
  using namespace dessert_check;
  std::vector<std::string> faults;
  game::CustomerManager* customers = game::CustomerManager::Instance();
  const game::Customer* customer = customers ? customers->customer.get() : nullptr;
  engine::GameObject* item = customer ? customer->item.get() : nullptr;
  if (!item) return {"nothing is handed over"};
  if (const auto* cup = item->GetComponent<game::PaperCup>())
    CheckRegular(*cup, faults);
  else if (const auto* waffle = item->GetComponent<game::Waffle>())
    CheckWaffle(*waffle, faults);
  else if (item->GetComponent<game::PopsicleMold>())
    CheckPopsicle(*item, faults);
  else
    CheckHeld(*item, faults);
  CheckTools(*item, faults);
  return faults;
}

}  // namespace autoplay::testing
