/*
 * Carries one customer through a visit at the counter. Enter walks it in, turns it and records the
 * Stand state; Serve fastens a dessert to a hand mount and slides it into place; MoveCup shows
 * that dessert on the end screen, where OnFrame turns it until BringCupBack; Exit takes the
 * customer off and destroys the dessert. Serve fills item, itemType and itemParent, which the
 * end-screen methods read, so it has to run before them. The blends advance a frame at a time, and
 * a missing mount or child falls back to a usable transform with a warning.
 */
#include "game/core/Customer.h"

#include <algorithm>
#include <variant>

#include "engine/anim/SecondaryMotion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/core/CoreLinks.h"
#include "game/core/CustomerData.h"
#include "game/core/CustomerManager.h"
#include "game/core/LevelManager.h"
#include "game/core/MainManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SoundManager.h"
#include "game/core/TimeManager.h"

namespace game {
namespace {

using engine::Transform;

// t after one more frame of a blend lasting `duration` seconds; a blend of no length is done.
float Advance(float t, float duration) { return duration > 0 ? t + engine::Time::deltaTime() / duration : 1.0f; }

// The child, or the mount itself (logged) when the designer left that child out.
Transform* ChildOr(Transform* mount, int index, const engine::GameObject* owner) {
  if (!mount) return nullptr;
  if (Transform* child = mount->GetChild(index)) return child;
  engine::Log::Warning("customer '" + owner->name + "': mount '" + mount->gameObject()->name + "' has no child " +
                       std::to_string(index) + "; using the mount itself");
  return mount;
}

// A mount's cone child: child 2 for rolled cones, else the design's child of child 3. Without
// child 3 the mount itself holds every design.
Transform* ConeMount(Transform* base, bool rolled, IceCreamConeType design, const engine::GameObject* owner) {
  if (rolled) return ChildOr(base, 2, owner);
  Transform* designs = ChildOr(base, 3, owner);
  int child = ConeDesignChild(design);
  // Stops at child 3 for a design without a child of its own, and at the base when ChildOr fell
  // back to it. Searching the base by design would land on a mount for another dessert: Hand is
  // child 2, which on the base is the rolled cone's mount.
  return child < 0 || designs == base ? designs : ChildOr(designs, child, owner);
}

bool IsRevengeLevel() {
  LevelManager* levels = LevelManager::Instance();
  return levels && levels->IsRevengeLevel();
}

}  // namespace

// Used both for the hand mounts, through ConeMount, and for the end screen's display mount in
// MoveCup, so both hierarchies must keep the same child order. Designs that share a number share a
// mount.
int ConeDesignChild(IceCreamConeType type) {
  switch (type) {
    case IceCreamConeType::Fish: return 0;
    case IceCreamConeType::XmasTree:
    case IceCreamConeType::Dotted:
    case IceCreamConeType::Banana: return 1;
    case IceCreamConeType::Hand: return 2;
    case IceCreamConeType::EiffelTower: return 3;
    default: return -1;
  }
}

// MoveCup alone uses these numbers. In the hands every popsicle goes on child 1 of the mount,
// whatever its mold.
int PopsicleDisplayChild(PopsicleMoldType type) {
  switch (type) {
    case PopsicleMoldType::Bar:
    case PopsicleMoldType::Twirl:
    case PopsicleMoldType::Pineapple:
    case PopsicleMoldType::ChocoBar: return 0;
    case PopsicleMoldType::Foot:
    case PopsicleMoldType::PawHand: return 1;
    case PopsicleMoldType::Mickey: return 2;
    case PopsicleMoldType::Cactus: return 3;
    case PopsicleMoldType::Butterfly: return 4;
    case PopsicleMoldType::Flower:
    case PopsicleMoldType::Unicorn:
    case PopsicleMoldType::GummyBear: return 5;
    default: return -1;
  }
}

IceCreamConeType ConeTypeOf(const engine::GameObject* dessert) {
  return dessert ? Ask(coreLinks.pieces.coneTypeOf, IceCreamConeType::None, dessert) : IceCreamConeType::None;
}

ConeMoldType ConeMoldTypeOf(const engine::GameObject* dessert) {
  return dessert ? Ask(coreLinks.pieces.coneMoldTypeOf, ConeMoldType::None, dessert) : ConeMoldType::None;
}

PopsicleMoldType PopsicleMoldTypeOf(const engine::GameObject* dessert) {
  return dessert ? Ask(coreLinks.pieces.popsicleMoldTypeOf, PopsicleMoldType::None, dessert) : PopsicleMoldType::None;
}

void Customer::OnCreated() {
  animator_ = GetComponent<engine::Animator>();
  // The revenge dessert and its receiver are held by the manager, not by the customer whose clip
  // fires the event, so these two events are passed on to it.
  RegisterMessage("ReceiveRevenge", [] {
    if (CustomerManager* manager = CustomerManager::Instance()) manager->RevengeCustomerReceiveItem();
  });
  RegisterMessage("DropCup", [] {
    if (CustomerManager* manager = CustomerManager::Instance()) manager->DropCup();
  });
  RegisterMessage("PlaySound", [this](const engine::MessageArg& arg) {
    // get_if gives null when the event carries something other than an int, so a wrong type and a
    // number outside 0 to kSoundTypeCount - 1 are both turned away before the cast to SoundType.
    const int* id = std::get_if<int>(&arg);
    if (!id || *id < 0 || *id >= kSoundTypeCount) {
      engine::Log::Warning("customer '" + name() + "': PlaySound needs a sound number");
      return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(static_cast<SoundType>(*id), transform());
  });
}

void Customer::OnEnabled() {
  if (vipCrown && LevelManager::ISVIPLEVEL.Get() == 1) vipCrown->SetActive(true);
}

// Without an Animator on the object this does nothing, as does Play, and the routines still make
// their moves and waits.
void Customer::SetTrigger(const std::string& trigger) {
  if (animator_) animator_->SetTrigger(trigger);
}

void Customer::Play(const std::string& state) {
  if (animator_) animator_->Play(state, 0);
}

// The position is set before the frame is given up, so a moveTime of 0 puts the customer at `to`
// in the first step. With moveTime 2 and frames of 0.5 seconds t runs 0.25, 0.5, 0.75, 1.
engine::Routine Customer::Walk(engine::Vec3 from, engine::Vec3 to, float moveTime) {
  for (float t = 0; t < 1;) {
    t = Advance(t, moveTime);
    transform()->SetPosition(engine::Lerp(from, to, t));
    co_await engine::NextFrame{};
  }
}

// Each frame from where it stands now, so the turn eases out; at t = 1 it faces `to` exactly.
engine::Routine Customer::Turn(engine::Quat to, float rotateTime, bool spherical) {
  for (float t = 0; t < 1;) {
    t = Advance(t, rotateTime);
    // Reading the rotation afresh makes each step a share of what is left. With 90 degrees to go,
    // four equal steps and Slerp, 67.5 remain after t = 0.25, 33.75 after 0.5, about 8.4 after
    // 0.75 and none after 1.
    engine::Quat now = transform()->rotation();
    transform()->SetRotation(spherical ? engine::Slerp(now, to, t) : engine::Lerp(now, to, t));
    co_await engine::NextFrame{};
  }
}

engine::Routine Customer::Enter(engine::Vec3 from, engine::Vec3 to, engine::Quat endRotation, float moveTime,
                                float rotateTime, bool activateStartScreen) {
  DisableRevengeEffects();
  Play("Walk");
  co_await Walk(from, to, moveTime);
  SetTrigger(IsRevengeLevel() ? "Revenge Angry" : "Idle");
  co_await Turn(endRotation, rotateTime, true);
  // Set after the walk and the turn are both done. If the scene is loaded again before this point,
  // CustomerManager::Arrival still finds Start and plays the whole entrance again.
  CustomerData::CURRENTCUSTOMERSTATE.Set(CustomerData::CustomerState::Stand);
  if (activateStartScreen) ActivateStartScreen();
}

void Customer::ActivateStartScreen() {
  if (PlayerData::ShouldShowRateUs())
    Tell(coreLinks.screens.activateRateUs);
  else
    Tell(coreLinks.screens.openMainMenu);
  if (LevelManager::LEVELCOUNT.Get() == 0) {
    // The very first level starts by itself, as a popsicle level.
    Tell(coreLinks.screens.showGameplayScreen);
    // Started on the LevelManager and not awaited, so Enter can finish and the level's routine
    // does not hang on this customer's life.
    if (LevelManager* levels = LevelManager::Instance())
      levels->StartRoutine(levels->StartLevel(LevelType::Popsicle, 0));
    // Leaves before the daily rewards, so they do not open over the first level.
    return;
  }
  TimeManager* timer = TimeManager::Instance();
  // Rewards are due when TIMESET is 0 or the timer has run out. With TIMESET set and no
  // TimeManager they are not due.
  bool due = TimeManager::TIMESET.Get() == 0 || (timer && timer->timeOver);
  if (Ask(coreLinks.tracks.dailyRewardsLeft, false) && due) Tell(coreLinks.screens.showDailyRewards);
}

engine::Routine Customer::Exit(bool isRevenge, engine::Vec3 to, engine::Quat endRotation, float moveTime,
                               float rotateTime) {
  DisableRevengeEffects();
  if (isRevenge) {
    if (MainManager* main = MainManager::Instance()) co_await main->StartRoutine(main->FadeIn());
  } else {
    co_await Turn(endRotation, rotateTime, false);
    SetTrigger("WalkWithCup");
    co_await Walk(transform()->position(), to, moveTime);
  }
  // Destroyed after the walk or the fade, so the dessert stays in the hands while it can still be
  // seen. A customer sent away unserved has no item here.
  if (item) engine::Destroy(item.get());
}

engine::Routine Customer::Serve(engine::GameObject* dessert, float serveTime, LevelType type,
                                engine::Vec3 rotationOffset, ConeMoldType coneType) {
  if (!dessert) {
    engine::Log::Error("customer '" + name() + "': nothing to serve");
    co_return;
  }
  // Stored before GetParent is called, because GetParent reads the cone design from item.
  item = dessert;
  itemType = type;
  // Kinematic bodies and a disabled collider keep physics from pulling the dessert off its path
  // while the loop below moves it. CustomerManager::DropCup undoes this when the dessert has to
  // fall.
  for (engine::Rigidbody* body : dessert->GetComponentsInChildren<engine::Rigidbody>(true)) body->SetKinematic(true);
  if (auto* collider = dessert->GetComponent<engine::Collider>()) collider->SetEnabled(false);
  itemParent = GetParent(type, coneType);
  dessert->transform()->SetParent(itemParent.get(), true);
  // Read after the reparenting, which keeps the world pose, so these are the offsets from the
  // mount. Blending the position to zero then lands the dessert on the mount even if the hands
  // move meanwhile.
  engine::Vec3 fromPosition = dessert->transform()->localPosition();
  engine::Quat fromRotation = dessert->transform()->localRotation();
  engine::Quat endRotation = engine::Euler(rotationOffset);
  // Other kinds keep the local rotation they arrived with, and rotationOffset has no effect on
  // them.
  bool turns = type == LevelType::Popsicle || type == LevelType::IceCreamCone;
  for (float t = 0; t < 1;) {
    if (!item) co_return;  // the dessert went away on the way
    t = Advance(t, serveTime);
    item->transform()->SetLocalPosition(engine::Lerp(fromPosition, engine::Vec3(0), t));
    if (turns) item->transform()->SetLocalRotation(engine::Lerp(fromRotation, endRotation, t));
    co_await engine::NextFrame{};
  }
  // On a revenge level the reaction is left to CustomerManager::RevengeEnding, which picks
  // triggers for both giver and receiver.
  if (!IsRevengeLevel()) Celebrate();
}

Transform* Customer::GetParent(LevelType type, ConeMoldType coneType) const {
  Transform* base = itemReceivePosition.get();
  if (!base) {
    engine::Log::Warning("customer '" + name() + "' has no mount for the dessert; it holds it at its feet");
    return transform();
  }
  switch (type) {
    case LevelType::Regular:
    case LevelType::SnowCone:
    case LevelType::Waffle: return ChildOr(base, 0, gameObject());
    case LevelType::Popsicle: return ChildOr(base, 1, gameObject());
    case LevelType::IceCreamCone:
      return ConeMount(base, coneType == ConeMoldType::Regular, ConeTypeOf(item.get()), gameObject());
    default: return base;
  }
}

Transform* Customer::GetRevengeParent(engine::GameObject* dessert, bool useBossMount) const {
  LevelManager* levels = LevelManager::Instance();
  // The dessert is passed in and not taken from item, because the receiver asks for its mount
  // without having been served. Without a LevelManager the kind counts as Regular, which gives
  // child 0.
  LevelType kind = levels ? levels->GetRevengeLevelType() : LevelType::Regular;
  Transform* base = (useBossMount && kind != LevelType::Regular ? bossReceivePosition : revengeReceivePosition).get();
  if (!base) {
    engine::Log::Warning("customer '" + name() + "' has no revenge mount; it holds the dessert at its feet");
    return transform();
  }
  switch (kind) {
    case LevelType::Regular: return ChildOr(base, 0, gameObject());
    case LevelType::Popsicle: return ChildOr(base, 1, gameObject());
    case LevelType::IceCreamCone:
      return ConeMount(base, ConeMoldTypeOf(dessert) == ConeMoldType::Regular, ConeTypeOf(dessert), gameObject());
    default: return base;
  }
}

void Customer::Celebrate() {
  LevelManager* levels = LevelManager::Instance();
  // Kept beyond the animation: BringCupBack shows the dessert again only if this is true. Without
  // a LevelManager the customer counts as satisfied.
  isHappy = !levels || levels->IsSatisfied();
  SetTrigger(isHappy ? "Happy" : "Sad");
}

void Customer::OnFrame() {
  // The item test also guards TurnOnEndScreen, which uses item unchecked. At 60 degrees a second a
  // 0.02 second frame turns it 1.2 degrees, and a full turn takes 6 seconds.
  if (canRotate && item) TurnOnEndScreen(kEndScreenTurnSpeed * engine::Time::deltaTime());
}

void Customer::TurnOnEndScreen(float degrees) {
  Transform* t = item->transform();
  auto turnAbout = [&](const engine::Vec3& localAxis) { t->Rotate(localAxis, degrees, engine::Space::Self); };
  switch (itemType) {
    case LevelType::Regular:
    case LevelType::SnowCone: {
      // About the upright through the dessert's heart (its first child's first child).
      Transform* first = t->GetChild(0);
      // Turning about this point keeps a dessert whose origin lies off its middle from circling
      // around the pedestal. If either child is missing, the dessert's own origin serves.
      Transform* heart = first ? first->GetChild(0) : nullptr;
      t->RotateAround(heart ? heart->position() : t->position(), engine::Vectors::Up, degrees);
      break;
    }
    case LevelType::Popsicle: t->RotateAround(t->position(), engine::Vectors::Up, degrees); break;
    case LevelType::Waffle: turnAbout(engine::Vectors::Up); break;
    case LevelType::IceCreamCone:
      // Every design is turned about its own y, tip down: a turn about any other axis tips it over.
      if (ConeTypeOf(item.get()) != IceCreamConeType::None) turnAbout(engine::Vectors::Up);
      break;
    default: break;
  }
}

void Customer::MoveCup(Transform* cupTransform) {
  if (!item || !cupTransform) {
    engine::Log::Warning("customer '" + name() + "': no dessert or no display mount for the end screen");
    return;
  }
  for (auto* tail : item->GetComponentsInChildren<engine::SecondaryMotion>(true)) tail->SetEnabled(false);
  // Cups and waffles get -1 and stand on cupTransform itself; cones and popsicles look for a child
  // by design or mold.
  int child = itemType == LevelType::IceCreamCone ? ConeDesignChild(ConeTypeOf(item.get()))
              : itemType == LevelType::Popsicle   ? PopsicleDisplayChild(PopsicleMoldTypeOf(item.get()))
                                                  : -1;
  Transform* mount = child < 0 ? cupTransform : ChildOr(cupTransform, child, gameObject());
  if (auto* body = item->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  Transform* t = item->transform();
  // Position and rotation are saved in world space but scale in local space, and BringCupBack
  // restores them in the same terms.
  cupPos = t->position();
  cupRot = t->rotation();
  cupScale = t->localScale();
  // Made a sibling of the mount, not its child, so the mount's local scale can be copied as it is
  // further down.
  t->SetParent(mount->parent(), true);
  // A popsicle lies flat in its mold, the stick toward the player: on display it stands on its
  // stick, its face to the player.
  const engine::Quat stand = itemType == LevelType::Popsicle ? engine::Euler(-90, 0, 0) : engine::QuatIdentity;
  t->SetPositionAndRotation(mount->position(), mount->rotation() * stand);
  t->SetLocalScale(mount->localScale());
  if (itemType == LevelType::Popsicle) {
    // Standing, it is as tall as the longest of the other desserts at most, and the stick's end
    // rests on the mount, not in the pedestal.
    auto heights = [&] {
      // Starts as an inside-out range. If no active renderer is found, the minimum stays above the
      // maximum, and both the height test and the final shift are skipped.
      engine::Vec2 y{1e9f, -1e9f};
      for (auto* shown : item->GetComponentsInChildren<engine::Renderer>())
        if (shown->gameObject()->activeInHierarchy())
          y = {std::min(y.x, shown->bounds().min().y), std::max(y.y, shown->bounds().max().y)};
      return y;
    };
    engine::Vec2 y = heights();
    if (y.y - y.x > kDisplayHeight) {
      // A popsicle 2.5 high is scaled by 2 / 2.5 = 0.8. Scaling also moves its lowest point, so
      // the extent is measured again before the shift.
      t->SetLocalScale(t->localScale() * (kDisplayHeight / (y.y - y.x)));
      y = heights();
    }
    // Moves the lowest point to the mount's height: with the mount at 1.0 and the lowest point at
    // 0.7 the popsicle rises by 0.3.
    if (y.x < y.y) t->SetPosition(t->position() + engine::Vec3(0, mount->position().y - y.x, 0));
  }
  canRotate = true;
}

void Customer::BringCupBack() {
  // Cleared even when there is no dessert, so no turning is left switched on for a later one.
  canRotate = false;
  if (!item) return;
  Transform* t = item->transform();
  // The parent comes first, since the saved scale is relative to the hand mount and would give
  // another size under the display's parent.
  t->SetParent(itemParent.get(), true);
  t->SetPositionAndRotation(cupPos, cupRot);
  t->SetLocalScale(cupScale);
  item->SetActive(isHappy);
}

void Customer::DisableExtras() {
  if (extra) extra->SetActive(false);
}

// Enter, Exit and VomitFinish all begin with this, so effects from one stage do not carry over
// into the next. Empty slots in the list are skipped.
void Customer::DisableRevengeEffects() {
  for (auto& effect : revengeEffects)
    if (effect) effect->SetActive(false);
}

void Customer::DisableVIPCrown() {
  if (vipCrown) vipCrown->SetActive(false);
}

void Customer::VomitFinish(bool playEndState) {
  DisableRevengeEffects();
  if (playEndState) Play("Vomit Finish");
}

}  // namespace game
