// A cut jelly piece that the scraping spatulas push toward the cup: once scraping has started, a
// spatula's touch sets it going, it runs along with the lead spatula while that one is held, and
// after enough contact it flies into the cup.
#pragma once
#include "engine/core/Core.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/regular/PaperCup.h"

namespace game {

class JellyCubeRb : public engine::Component {
 public:
  static constexpr float kFlyAfter = 0.25f;  // weighted seconds of contact before the flight
  // In the cup: still this long (or landed this long ago), it is judged where it lies.
  static constexpr float kRestFor = 0.25f, kJudgeBy = 2.0f;
  static constexpr float kMaxSpeed = 3.0f;  // in the cup, before it has settled

  engine::Ref<engine::Rigidbody> rb;
  bool started = false;   // scraping has started (1 s after the pieces are handed over)
  bool touched = false;   // a spatula has touched it since
  bool finished = false;  // flying to the cup, in it, or stopped for good
  bool groundHit = false;
  engine::Ref<PaperCup> cup;
  float timer = 0;

  // A push down; with finish it is done for good, and a pushed piece at the end of the run goes
  // into the cup.
  void Stop(bool finish);
  // A piece still on the board when scraping ends goes into the cup after `delay` seconds.
  void SendToCup(float delay = 0);
  // Flying to the cup or in it.
  bool sentToCup() const { return sent_; }
  // Held by the rig: no longer moved by physics.
  void Collect();
  // Come to rest wholly in the cup and held there, so the heap cannot shift it over the rim.
  bool settled() const { return settled_; }

  void OnCreated() override;
  void OnPhysicsStep() override;
  void OnTriggerBegin(engine::Collider* other) override;
  const char* TriggerTag() const override { return "Spatula"; }
  void OnContactBegin(const engine::Collision& c) override;

 private:
  engine::Routine FlyToCup(float delay);
  void StartFlight(float delay);
  void Land();
  // Once it lies still in the cup: held where it is when the cup holds all of it, otherwise
  // dropped in again.
  void Settle(float dt);
  bool sent_ = false;
  bool landed_ = false, settled_ = false;
  float still_ = 0, sinceLanding_ = 0;
  int drops_ = 0;
};

}  // namespace game
