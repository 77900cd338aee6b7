#include "game/levels/regular/JellyCubeRb.h"

#include <optional>
#include <vector>

#include "engine/physics/Physics.h"
#include "game/core/HapticFeedbackController.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/tools/SpatulaManager.h"

namespace game {

namespace {

constexpr int kJellyPieceLayer = 11;

SpatulaState RigState() {
  SpatulaManager* rig = SpatulaManager::Instance();
  return rig ? rig->state : SpatulaState::NONE;
}

SpatulaSpread* LeadSpatula() {
  SpatulaManager* rig = SpatulaManager::Instance();
  return rig && !rig->spatulas.empty() ? rig->spatulas[0].get() : nullptr;
}

}  // namespace

void JellyCubeRb::OnCreated() {
  rb = GetComponent<engine::Rigidbody>();
  if (RigState() == SpatulaState::SPATULA_POUR)
    engine::Physics::IgnoreLayerCollision(kJellyPieceLayer, kJellyPieceLayer);
}

void JellyCubeRb::OnTriggerBegin(engine::Collider* other) {
  if (!other || !other->CompareTag(TriggerTag())) return;
  if (RigState() == SpatulaState::SPATULA_POUR) {
    for (engine::Collider* own : GetComponentsInChildren<engine::Collider>(true))
      engine::Physics::IgnoreCollision(own, other);
    return;
  }
  if (!started || finished) return;
  SpatulaManager* rig = SpatulaManager::Instance();
  if (!touched) {
    touched = true;
    cup = rig ? rig->GetCurrentCup() : nullptr;
  }
  if (!rb) return;
  rb->SetUseGravity(true);
  rb->SetKinematic(false);
  SpatulaSpread* lead = LeadSpatula();
  if (lead && lead->ScrapeSpeed >= 1.5f) {
    rb->AddForce(engine::Vectors::Up * 1000.0f);
    rb->AddTorque(engine::Vectors::Right * 5000.0f, engine::ForceMode::Impulse);
  } else {
    rb->AddForce(engine::Vectors::Up * 500.0f);
  }
}

void JellyCubeRb::OnPhysicsStep() {
  if (!rb) return;
  if (landed_) {
    if (!settled_) Settle(engine::Time::deltaTime());
    if (settled_ || rb->isKinematic()) return;
  }
  if (started && touched && !finished) {
    SpatulaSpread* lead = LeadSpatula();
    if (!lead || !lead->isHeld) {
      Stop(false);
      return;
    }
    const float s = engine::Mathf::Clamp(lead->ScrapeSpeed, 0.0f, 100.0f);
    const float dt = engine::Time::deltaTime();
    // The faster the spatula runs, the sooner the piece is thrown into the cup.
    const float rate = s < 1.5f ? 1.0f : s < 3 ? 2.0f : 3.0f;
    timer += rate * dt;
    rb->SetVelocity({0, rb->velocity().y, rate * s});
    if (timer >= kFlyAfter) StartFlight(0);
    return;
  }
  if (RigState() == SpatulaState::SPATULA_SCRAP) {
    engine::Vec3 v = rb->velocity();
    rb->SetVelocity({0, v.y, 0});
  }
}

void JellyCubeRb::Stop(bool finish) {
  if (sent_) return;
  if (rb) rb->AddForce(engine::Vectors::Down * 500.0f);
  if (!finish) return;
  // The player pushed it all the way: it is part of the dessert, not left beside the cup.
  if (touched) StartFlight(0);
  touched = false;
  finished = true;
}

void JellyCubeRb::SendToCup(float delay) {
  if (sent_) return;
  touched = false;
  StartFlight(delay);
}

void JellyCubeRb::StartFlight(float delay) {
  finished = true;
  sent_ = true;
  if (!cup)
    if (SpatulaManager* rig = SpatulaManager::Instance()) cup = rig->GetCurrentCup();
  // Held where it lies until it goes, so nothing knocks it away meanwhile.
  if (rb) rb->SetKinematic(true);
  // Sent, it answers no spatula and no collector again: its feelers would only be checked against
  // the cup, the heap and every topping for nothing.
  for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true))
    if (c->isTrigger()) c->SetEnabled(false);
  StartRoutine(FlyToCup(delay));
}

void JellyCubeRb::Collect() {
  if (rb) rb->SetKinematic(true);
}

void JellyCubeRb::OnContactBegin(const engine::Collision& c) {
  if (started || groundHit || !c.CompareTag("Ground")) return;
  groundHit = true;
  HapticFeedbackController::TriggerHaptics(HapticKind::LightImpact);
}

engine::Routine JellyCubeRb::FlyToCup(float delay) {
  if (delay > 0) co_await engine::WaitSeconds{delay};
  HapticFeedbackController::TriggerHaptics(HapticKind::MediumImpact);
  SpatulaManager* rig = SpatulaManager::Instance();
  const engine::Collider* drop =
      cup && cup->cubeDropPoint ? cup->cubeDropPoint->GetComponent<engine::Collider>() : nullptr;
  if (!cup || !drop) {
    engine::Log::Error("JellyCubeRb: no cup with a drop box to fly to");
    co_return;
  }
  const float flight = rig ? rig->pieceToCupTime : 0.2f;
  engine::AnimationCurve curve = rig ? rig->curve : engine::AnimationCurve();
  const engine::Vec3 from = transform()->position();
  const engine::Quat turnFrom = transform()->rotation();
  // Dropped again, it is laid flat on top of the heap and stays there: let fall again onto a heap
  // over the rim, it would slide off as before.
  const bool again = drops_ > 0;
  const engine::Quat turnTo =
      again ? engine::FromToRotation(turnFrom * engine::Vectors::Up, engine::Vectors::Up) * turnFrom : turnFrom;
  transform()->SetRotation(turnTo);
  const engine::Bounds box = rb ? PaperCup::BodyBounds(rb.get()) : engine::Bounds{from, engine::Vec3(0)};
  transform()->SetRotation(turnFrom);
  const engine::Vec3 to = again ? cup->TopOfTheHeap(box, from, GetComponent<engine::BoxCollider>(), turnTo, rb.get())
                                : cup->DropPointFor(box, from, PaperCup::RandomPointIn(drop), rb.get());
  // Carried by hand, it passes through what lies in its way: moved as a kinematic body it would
  // knock the piece dropped before it out of the cup. It is solid again once dropped, or when the
  // flight is cut short.
  struct PassThrough {
    std::vector<engine::Ref<engine::Collider>> solid;
    explicit PassThrough(engine::GameObject* go) {
      for (engine::Collider* c : go->GetComponents<engine::Collider>())
        if (c->enabled() && !c->isTrigger()) {
          c->SetEnabled(false);
          solid.emplace_back(c);
        }
    }
    ~PassThrough() {
      for (auto& c : solid)
        if (c) c->SetEnabled(true);
    }
  };
  std::optional<PassThrough> passing(std::in_place, gameObject());
  for (float t = 0; t < 1;) {
    co_await engine::NextFrame{};
    t += flight > 0 ? engine::Time::deltaTime() / flight : 1;
    engine::Vec3 p = engine::Lerp(from, to, t);
    p.y += curve.Evaluate(engine::Mathf::Clamp01(t));
    transform()->SetPosition(p);
    if (again) transform()->SetRotation(engine::Slerp(turnFrom, turnTo, t));
  }
  passing.reset();
  if (!cup) co_return;
  transform()->SetParent(cup->transform());
  if (again) {
    landed_ = settled_ = true;
  } else {
    Land();
  }
  if (IngredientLevelManager* level = IngredientLevelManager::Instance()) {
    if (level->ShouldActivateStinkEffects()) cup->ActivateStinkEffects();
    if (level->ShouldActivateFireEffects()) cup->ActivateFireEffects();
  }
}

void JellyCubeRb::Land() {
  landed_ = true;
  still_ = sinceLanding_ = 0;
  if (!rb) return;
  rb->SetDrag(10);
  rb->SetAngularDrag(5);
  rb->SetUseGravity(true);
  rb->SetKinematic(false);
  // It drops from the box at rest: the run it had on the board would throw it over the cup.
  rb->SetVelocity(engine::Vec3(0));
  rb->SetAngularVelocity(engine::Vec3(0));
  rb->AddForce(engine::Vectors::Down * 10.0f, engine::ForceMode::Impulse);
}

void JellyCubeRb::Settle(float dt) {
  if (!cup || !rb || rb->isKinematic()) return;
  sinceLanding_ += dt;
  // A piece let go where another lies is pushed apart from it: gently, not thrown out of the cup.
  const engine::Vec3 v = rb->velocity();
  if (glm::length(v) > kMaxSpeed) rb->SetVelocity(v * (kMaxSpeed / glm::length(v)));
  const engine::Bounds box = PaperCup::BodyBounds(rb.get());
  const bool fallenOut = cup->boundry && box.max().y < cup->boundry->bounds().min().y;
  const bool still = glm::length(rb->velocity()) < 0.2f && glm::length(rb->angularVelocity()) < 0.5f;
  still_ = still ? still_ + dt : 0;
  if (!fallenOut && still_ < kRestFor && sinceLanding_ < kJudgeBy) return;
  if (cup->Holds(box)) {
    // The heap keeps shifting under the toppings and as the cup is carried: this one stays put.
    settled_ = true;
    rb->SetVelocity(engine::Vec3(0));
    rb->SetAngularVelocity(engine::Vec3(0));
    rb->SetKinematic(true);
    return;
  }
  // Across the rim or fallen beside the cup: it hops back in.
  landed_ = false;
  ++drops_;
  rb->SetKinematic(true);
  StartRoutine(FlyToCup(0));
}

}  // namespace game
