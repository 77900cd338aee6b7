#include "game/levels/regular/Topping.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Renderer.h"
#include "game/core/LevelManager.h"
#include "game/levels/regular/ColliderTag.h"

namespace game {

namespace {
// What a topping sticks to.
constexpr const char* kDesserts[] = {"Popsicle", "Cup", "CutPiece", "Waffle"};

// The tagged object a collision counts as: the collider's, else its body's.
engine::Transform* TaggedPart(const engine::Collision& c, const char* tag) {
  if (c.collider && c.collider->CompareTag(tag)) return c.collider->transform();
  if (c.CompareTag(tag)) return c.transform();
  return nullptr;
}
}  // namespace

void Topping::OnCreated() {
  auto renderers = GetComponentsInChildren<engine::Renderer>(true);
  if (renderers.empty()) return;
  auto main = renderers.front()->sharedMaterial();
  if (main) templateColour_ = main->color();
  for (auto* r : renderers)
    if (r->sharedMaterial() == main) coloured_.emplace_back(r);
}

void Topping::SetColour(std::optional<engine::Color> colour) {
  for (auto& r : coloured_)
    if (r) r->material()->SetColor(colour.value_or(templateColour_));
}

void Topping::OnSpawned() {
  hasCollided = false;
  for (auto* col : GetComponentsInChildren<engine::Collider>(true)) col->SetEnabled(true);
  if (auto* rb = GetComponent<engine::Rigidbody>()) {
    rb->SetKinematic(false);
    rb->SetVelocity(engine::Vec3(0));
    rb->SetAngularVelocity(engine::Vec3(0));
  }
}

void Topping::OnContactBegin(const engine::Collision& c) {
  for (const char* tag : kDesserts)
    if (engine::Transform* dessert = TaggedPart(c, tag)) {
      StickTo(dessert, c);
      return;
    }
  if (HasTag(c, "Ground")) {
    // A pooled piece goes back to its pool; destroying it would leave the pool a dead member.
    engine::PoolManager::Despawn(gameObject());
    return;
  }
  if (hasCollided) return;
  hasCollided = true;
  StartRoutine(SettleLater());
}

void Topping::StickTo(engine::Transform* dessert, const engine::Collision& c) {
  Settle();
  transform()->SetParent(dessert, true);
  LevelManager* levels = LevelManager::Instance();
  if (levels && levels->currentLevelType == LevelType::IceCreamCone && normalAxischange != Axis::None)
    FaceAlongSurface(c);
}

void Topping::FaceAlongSurface(const engine::Collision& c) {
  // Looking at the point whose coordinates are its forward direction would turn it by where it
  // stands; what is meant is its own forward, standing up on the surface it hit.
  engine::Vec3 up = c.contacts.empty() ? engine::Vectors::Up : c.contacts.front().normal;
  transform()->SetRotation(engine::LookRotation(transform()->forward(), up));
  engine::Vec3 e = transform()->eulerAngles();
  switch (normalAxischange) {
    case Axis::X: e.x = rotationValue; break;
    case Axis::Y: e.y = rotationValue; break;
    case Axis::Z: e.z = rotationValue; break;
    default: return;
  }
  transform()->SetEulerAngles(e);
}

void Topping::Settle() {
  if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetKinematic(true);
  for (auto* col : GetComponentsInChildren<engine::Collider>(true)) col->SetEnabled(false);
}

engine::Routine Topping::SettleLater() {
  co_await engine::WaitSeconds{delay};
  Settle();
}

}  // namespace game
