// A customer at the counter: walks in and out, takes the finished dessert onto a mount at its
// hands, reacts to it, and turns it on the end screen. The animator on the same object plays the
// reactions; its clips call back through the events "ReceiveRevenge", "DropCup" and "PlaySound".
// Its routines are meant to be hosted on the customer itself, so they end with it.
#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "game/core/ConeMoldType.h"
#include "game/core/ItemTypes.h"
#include "game/core/LevelTypes.h"

namespace game {

class Customer : public engine::Component {
 public:
  // Designer's data. Each mount has children 0 to 3 (regular, popsicle, rolled cone, cone
  // designs) and child 3 has children 0 to 3 (one per family of cone designs).
  engine::Ref<engine::Transform> itemReceivePosition;
  engine::Ref<engine::Transform> revengeReceivePosition;
  engine::Ref<engine::Transform> bossReceivePosition;
  engine::Ref<engine::GameObject> vipCrown;  // optional
  engine::Ref<engine::GameObject> extra;     // optional
  std::vector<engine::Ref<engine::GameObject>> revengeEffects;

  // Run-time: the dessert held, its pose before it went to the end screen, and how it is held.
  engine::Ref<engine::GameObject> item;
  engine::Vec3 cupPos{0};
  engine::Vec3 cupScale{1};
  engine::Quat cupRot{1, 0, 0, 0};
  bool canRotate = false;
  bool isHappy = false;
  LevelType itemType = LevelType::None;
  engine::Ref<engine::Transform> itemParent;

  static constexpr float kEndScreenTurnSpeed = 60;  // degrees a second
  static constexpr float kDisplayHeight = 2.0f;     // a popsicle standing on display, at most

  // Walks from `from` to `to` in moveTime seconds, turns to endRotation in rotateTime and stands;
  // with activateStartScreen opens the menus for the new customer.
  engine::Routine Enter(engine::Vec3 from, engine::Vec3 to, engine::Quat endRotation, float moveTime, float rotateTime,
                        bool activateStartScreen);
  // Leaves toward `to` with the dessert (a revenge giver fades out instead) and destroys the dessert.
  engine::Routine Exit(bool isRevenge, engine::Vec3 to, engine::Quat endRotation, float moveTime, float rotateTime);
  // Takes the dessert onto its mount in serveTime seconds and, on an ordinary level, reacts.
  engine::Routine Serve(engine::GameObject* dessert, float serveTime, LevelType type, engine::Vec3 rotationOffset,
                        ConeMoldType coneType);

  // The mount for a dessert of the kind on itemReceivePosition (a missing child falls back to
  // its parent). Cone designs are read from the held item's cone.
  engine::Transform* GetParent(LevelType type, ConeMoldType coneType) const;
  // The mount for the revenge dessert, by the revenge level's kind; useBossMount takes
  // bossReceivePosition for every kind but regular desserts.
  engine::Transform* GetRevengeParent(engine::GameObject* dessert, bool useBossMount) const;

  // "Happy" when the level's customer is satisfied, else "Sad".
  void Celebrate();
  // Puts the dessert on the end screen's display mount, where it turns; BringCupBack returns it.
  void MoveCup(engine::Transform* cupTransform);
  void BringCupBack();
  void DisableExtras();
  void DisableRevengeEffects();
  void DisableVIPCrown();
  // Hides the effects and, when asked, plays "Vomit Finish".
  void VomitFinish(bool playEndState);

  void SetTrigger(const std::string& trigger);
  void Play(const std::string& state);
  engine::Animator* animator() const { return animator_.get(); }

  void OnCreated() override;
  void OnEnabled() override;
  void OnFrame() override;

 private:
  engine::Routine Walk(engine::Vec3 from, engine::Vec3 to, float moveTime);
  engine::Routine Turn(engine::Quat to, float rotateTime, bool spherical);
  void ActivateStartScreen();
  void TurnOnEndScreen(float degrees);

  engine::Ref<engine::Animator> animator_;
};

// Which child of a mount (or of its cone-design child) holds a cone design or a popsicle mold
// on display; -1 for the mount itself.
int ConeDesignChild(IceCreamConeType type);
int PopsicleDisplayChild(PopsicleMoldType type);
// The cone, mold and cone design of a served dessert (on it or a child of it); None without one.
IceCreamConeType ConeTypeOf(const engine::GameObject* dessert);
ConeMoldType ConeMoldTypeOf(const engine::GameObject* dessert);
PopsicleMoldType PopsicleMoldTypeOf(const engine::GameObject* dessert);

}  // namespace game
