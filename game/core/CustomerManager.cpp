/*
 * Runs the flow of customers: one is spawned, walks in, is served, ends the level, leaves and is
 * replaced by the next. Init starts this for the scene; Serving then leads either straight to the
 * end of the level or through RevengeEnding, and Leave hands over to StartLoop. The current
 * customer sits in `customer`, while revengeCustomer and revengeItem are filled by RevengeEnding
 * and cleared by StartLoop. During the revenge scene the animation clips drive
 * RevengeCustomerReceiveItem and DropCup through the customer's events. StartLoop spawns from the
 * stored index and draws none itself, so a new draw has to happen before it.
 */
#include "game/core/CustomerManager.h"

#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/PoolManager.h"
#include "engine/store/Random.h"
#include "game/core/CameraManager.h"
#include "game/core/CoreLinks.h"
#include "game/core/CustomerData.h"
#include "game/core/LevelManager.h"

namespace game {
namespace {

using engine::Transform;
using State = CustomerData::CustomerState;

// Customers walk along -x: in from +x, out toward -x.
const engine::Quat kWalkRotation = engine::Euler(0, 270, 0);

// The point of a start, stand or end marker (its child 1), or the marker itself when it has none.
Transform* PointOf(const engine::Ref<Transform>& marker, const char* what) {
  // Callers must take null. Spawn then uses the manager's own position, Leave the customer's
  // present one, Arrival leaves the customer where it is, and WalkIn gives up the walk.
  if (!marker) {
    engine::Log::Error(std::string("customers: no ") + what + " marker");
    return nullptr;
  }
  if (Transform* point = marker->GetChild(1)) return point;
  engine::Log::Warning(std::string("customers: the ") + what + " marker has no child 1; using the marker");
  return marker.get();
}

Transform* Entry(const std::vector<engine::Ref<Transform>>& list, size_t index, const char* what) {
  if (index < list.size() && list[index]) return list[index].get();
  engine::Log::Error(std::string("customers: no ") + what + " position " + std::to_string(index));
  return nullptr;
}

// The customer's current animation has played once through.
bool PlayedThrough(const engine::Ref<Customer>& who) {
  // A missing customer or animator counts as finished, so the frame loops in RevengeEnding and
  // Denial end instead of waiting forever on someone destroyed midway.
  engine::Animator* animator = who ? who->animator() : nullptr;
  return !animator || animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1;
}

bool IsRevengeLevel() {
  LevelManager* levels = LevelManager::Instance();
  return levels && levels->IsRevengeLevel();
}

void CompleteLevel() { Tell(coreLinks.screens.completeLevel); }

void Hide(const engine::Ref<engine::GameObject>& piece) {
  if (piece && piece->activeSelf()) piece->SetActive(false);
}

bool HeldUpsideDown(PopsicleMoldType mold) {
  return mold == PopsicleMoldType::Butterfly || mold == PopsicleMoldType::Flower || mold == PopsicleMoldType::Unicorn ||
         mold == PopsicleMoldType::GummyBear;
}

}  // namespace

void CustomerManager::Init() { StartRoutine(StartOfScene()); }

engine::Routine CustomerManager::StartOfScene() {
  if (!CustomerData::Instance())
    engine::Log::Warning("customers: no CustomerData; the customer's state is not kept across scenes");
  // CUSTOMERSET persists, so this draw is made once. Later scenes spawn from the stored index,
  // which brings the same customer back after a visit to another scene.
  if (CustomerData::CUSTOMERSET.Get() == 0) {
    CustomerData::CUSTOMERSET.Set(1);
    RandomizeCustomers();
    co_await engine::NextFrame{};
  }
  Spawn();
  co_await Arrival();
}

void CustomerManager::RandomizeCustomers() {
  if (LevelManager::ISVIPLEVEL.Get() == 1) {
    int count = static_cast<int>(vipCustomers.size());
    if (count == 0) {
      engine::Log::Warning("customers: no VIP templates to draw from; the VIP index stays");
      return;
    }
    // VIPs come in turn by level count, not at random. Adding count before the second remainder
    // keeps the result in range for negative numbers: with 5 templates, 7 gives 2 and -1 gives 4.
    CustomerData::VIPCUSTOMER.Set((LevelManager::VIPLEVELCOUNT.Get() % count + count) % count);
    return;
  }
  std::vector<int> candidates;
  bool firstLevel = LevelManager::LEVELCOUNT.Get() == 0;
  int current = CustomerData::CUSTOMER.Get();
  // The first level accepts every customer not marked male, the current one included. Later levels
  // accept everyone but the current one, so no customer comes twice running.
  for (int i = 0; i < static_cast<int>(customerProperties.size()); ++i)
    if (firstLevel ? !customerProperties[i].isMale : i != current) candidates.push_back(i);
  if (candidates.empty()) {
    engine::Log::Warning(firstLevel ? "customers: no woman among the customers for the first level; the index stays"
                                    : "customers: no other customer to draw; the index stays");
    return;
  }
  CustomerData::CUSTOMER.Set(candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))]);
}

// Tries a VIP first, then the revenge level's giver, then an ordinary customer. A kind that has
// nothing to offer logs an error and falls through to the ordinary list; null comes back from here
// only when that is empty or a prefab fails to load.
const engine::Prefab* CustomerManager::NextTemplate() {
  if (LevelManager::ISVIPLEVEL.Get() == 1) {
    int count = static_cast<int>(vipCustomers.size());
    if (count > 0) {
      int index = CustomerData::VIPCUSTOMER.Get();
      // The index is persisted and can disagree with the present length of the list. The wrapped
      // value is used for this spawn and not written back.
      if (index < 0 || index >= count) {
        engine::Log::Warning("customers: VIP index " + std::to_string(index) + " is out of range; wrapping it");
        index = (index % count + count) % count;
      }
      return engine::Prefabs::Load(vipCustomers[index]);
    }
    engine::Log::Error("customers: no VIP templates; an ordinary customer comes instead");
  }
  if (LevelManager* levels = LevelManager::Instance(); levels && levels->IsRevengeLevel()) {
    if (const engine::Prefab* giver = levels->GetRevengeLevelCustomer()) return giver;
    engine::Log::Error("customers: the revenge level names no giver; an ordinary customer comes instead");
  }
  int count = static_cast<int>(customerProperties.size());
  if (count == 0) {
    engine::Log::Error("customers: there are no customers to spawn");
    return nullptr;
  }
  int index = CustomerData::CUSTOMER.Get();
  if (index < 0 || index >= count) {
    engine::Log::Warning("customers: customer index " + std::to_string(index) + " is out of range; wrapping it");
    index = (index % count + count) % count;
  }
  return engine::Prefabs::Load(customerProperties[index].prefab);
}

Customer* CustomerManager::SpawnCustomer(const engine::Prefab* prefab, const engine::Vec3& position,
                                         const engine::Quat& rotation) {
  // Silent on purpose of the callers: NextTemplate and RevengeEnding log the missing template
  // themselves.
  if (!prefab) return nullptr;
  engine::GameObject* go = engine::PoolManager::Spawn(prefab, position, rotation, transform()->parent());
  Customer* spawned = go ? go->GetComponent<Customer>() : nullptr;
  if (!spawned) {
    engine::Log::Error("customers: template '" + prefab->path() + "' has no Customer; it is left out");
    // Without a Customer nothing here would keep hold of the object, so it is destroyed at once
    // and not left standing in the scene.
    if (go) engine::Destroy(go);
  }
  return spawned;
}

// Overwrites `customer` without destroying the old one. StartLoop destroys it beforehand, and
// Leave moves a customer still walking off to leavingCustomer.
void CustomerManager::Spawn() {
  Transform* point = PointOf(start, "start");
  customer = SpawnCustomer(NextTemplate(), point ? point->position() : transform()->position(), kWalkRotation);
  if (customer) customer->DisableExtras();
}

engine::Routine CustomerManager::Arrival() {
  Customer* who = customer.get();
  if (!who) co_return;
  switch (CustomerData::CURRENTCUSTOMERSTATE.Get()) {
    case State::Stand: {
      // The customer was already at the counter when the scene was left, so the walk is skipped.
      // Enter does not run in this case, so the menu it would have opened is opened here.
      Tell(coreLinks.screens.openMainMenu);
      if (Transform* spot = PointOf(stand, "stand"))
        who->transform()->SetPositionAndRotation(spot->position(), spot->rotation());
      if (IsRevengeLevel()) who->Play("Revenge Angry");
      break;
    }
    case State::Start:
      co_await engine::WaitSeconds{0.5f};
      // Reads `customer` again and not `who`, since it may have gone during the half second;
      // WalkIn accepts null.
      co_await WalkIn(customer.get());
      break;
    case State::Exit: break;
  }
}

// Hosted on the customer, so the walk ends if it goes; the caller waits on it either way.
engine::Routine CustomerManager::WalkIn(Customer* who) {
  Transform* from = PointOf(start, "start");
  Transform* to = PointOf(stand, "stand");
  if (!who || !from || !to) co_return;
  co_await who->StartRoutine(
      who->Enter(from->position(), to->position(), to->rotation(), customerMoveTime, customerRotateTime, true));
}

// The caller only waits: the work is hosted here, so a caller that stops all its routines (the
// screen controller does) does not cut the serving and the end of the level short.
engine::Routine CustomerManager::ServeCustomers(engine::GameObject* cups) {
  // The paper cup inside the served object is what goes into the hands, if there is one. With no
  // object at all Serve logs an error and returns, and the level still ends.
  engine::GameObject* cup = cups ? Ask(coreLinks.pieces.paperCupIn, nullptr, cups) : nullptr;
  if (!cup) engine::Log::Warning("customers: no paper cup under the served object; serving the object itself");
  co_await StartRoutine(
      Serving(cup ? cup : cups, customerServeTime, LevelType::Regular, engine::Vec3(0), ConeMoldType::None));
}

engine::Routine CustomerManager::ServePopsicle(engine::GameObject* dessert, LevelType type, engine::Vec3 rotationOffset,
                                               ConeMoldType coneType) {
  co_await StartRoutine(Serving(dessert, customerServeTime, type, rotationOffset, coneType));
}

// Differs from ServePopsicle in the time alone: kIceCreamServeTime in place of customerServeTime.
engine::Routine CustomerManager::ServeIceCream(engine::GameObject* dessert, LevelType type, engine::Vec3 rotationOffset,
                                               ConeMoldType coneType) {
  co_await StartRoutine(Serving(dessert, kIceCreamServeTime, type, rotationOffset, coneType));
}

engine::Routine CustomerManager::Serving(engine::GameObject* dessert, float serveTime, LevelType type,
                                         engine::Vec3 rotationOffset, ConeMoldType coneType) {
  // Without a customer the level still ends, or the game could not go on.
  if (Customer* who = customer.get())
    co_await who->StartRoutine(who->Serve(dessert, serveTime, type, rotationOffset, coneType));
  else
    engine::Log::Error("customers: no customer to serve; the level ends anyway");
  // Both branches end in CompleteLevel. RevengeEnding calls it itself, after its scene or at once
  // if it cannot stage one.
  if (IsRevengeLevel()) {
    co_await engine::WaitSeconds{kRevengeServedWait};
    co_await RevengeEnding();
  } else {
    co_await engine::WaitSeconds{kServedWait};
    CompleteLevel();
  }
}

// Builds the animator's trigger names from scenario, outcome and dessert. An unsatisfied boss
// level with a popsicle gives "Boss_Give_Happy_Popsicle" and "Boss_Receive_Happy_Popsicle". The
// Nerd scenario shares the "Revenge_" prefix, so a satisfied one with a regular dessert and Poop
// gives "Revenge_Give_Vomit" and "Revenge_Receive_Vomit".
CustomerManager::RevengeTriggers CustomerManager::RevengeTriggersFor(RevengeLevelScenario scenario, bool satisfied,
                                                                     bool regularDessert, RevengeType revengeType) {
  const bool boss = scenario == RevengeLevelScenario::Boss;
  const std::string prefix = boss ? "Boss_" : "Revenge_";
  const std::string kind = regularDessert ? "" : "_Popsicle";
  if (!satisfied) return {prefix + "Give_Happy" + kind, prefix + "Receive_Happy" + kind};
  // The receiver's name starts empty. A harm that matches no branch below leaves it so, and
  // RevengeEnding then sends the receiver no trigger.
  RevengeTriggers triggers{prefix + "Give_Vomit" + kind, ""};
  // A popsicle or cone for the ex makes the receiver sick whatever it held; elsewhere the
  // harm decides.
  if (scenario == RevengeLevelScenario::Regular && !regularDessert)
    triggers.receiver = "Revenge_Receive_Vomit_Popsicle";
  else if (revengeType == RevengeType::Poop)
    triggers.receiver = prefix + "Receive_Vomit" + kind;
  else if (revengeType == RevengeType::HotPepper)
    triggers.receiver = prefix + "Receive_Fire";
  return triggers;
}

int CustomerManager::RevengeCamera(RevengeLevelScenario scenario) {
  switch (scenario) {
    case RevengeLevelScenario::Boss: return 21;
    case RevengeLevelScenario::Nerd: return 22;
    default: return 19;
  }
}

engine::Routine CustomerManager::RevengeEnding() {
  LevelManager* levels = LevelManager::Instance();
  // A copy of its own, so the wait at the end follows this giver even if `customer` changes
  // meanwhile.
  engine::Ref<Customer> giver = customer;
  if (!giver || !levels) {
    engine::Log::Error("customers: no giver for the revenge ending; the level ends");
    // The level still has to be completed here, because Serving leaves that to this routine on a
    // revenge level.
    CompleteLevel();
    co_return;
  }
  RevengeLevelScenario scenario = levels->GetRevengeLevelScenario();
  bool regular = levels->GetRevengeLevelType() == LevelType::Regular;
  Transform* giverSpot = nullptr;
  Transform* receiverSpot = nullptr;
  switch (scenario) {
    case RevengeLevelScenario::Nerd:
      giverSpot = Entry(nerdRevengePositions, 0, "nerd");
      receiverSpot = Entry(nerdRevengePositions, 1, "nerd");
      if (nerdBackground) nerdBackground->SetActive(true);
      break;
    case RevengeLevelScenario::Boss:
      giverSpot = Entry(bossRevengePositions, 0, "boss");
      receiverSpot = Entry(bossRevengePositions, 1, "boss");
      if (bossOffice) bossOffice->SetActive(true);
      break;
    default:
      // The list holds two pairs of giver and receiver: entries 0 and 1 for regular desserts, 2
      // and 3 for popsicles and cones.
      giverSpot = Entry(revengePositions, regular ? 0 : 2, "revenge");
      receiverSpot = Entry(revengePositions, regular ? 1 : 3, "revenge");
      break;
  }
  if (giverSpot) giver->transform()->SetPositionAndRotation(giverSpot->position(), giverSpot->rotation());
  // Without a spot no receiver is spawned. The giver still plays its part, and
  // RevengeCustomerReceiveItem later finds nobody and leaves the dessert where it is.
  if (receiverSpot) {
    const engine::Prefab* receiver = levels->GetRevengeLevelReceiver();
    revengeCustomer = SpawnCustomer(receiver, receiverSpot->position(), receiverSpot->rotation());
    if (!receiver) engine::Log::Error("customers: the revenge level names no receiver");
  }

  revengeItem = giver->item;
  if (revengeItem) {
    Transform* t = revengeItem->transform();
    // The world rotation is taken before the move to the new mount. From rotateRevengeItem on,
    // OnLateFrame puts it back each frame, over the local rotation set below.
    revengeCupRot = t->rotation();
    // The giver asks for the boss mount in every scenario; the receiver does so only in the Boss
    // one. For regular desserts the flag makes no difference.
    t->SetParent(giver->GetRevengeParent(revengeItem.get(), true), false);
    t->SetLocalPosition(engine::Vec3(0));
    t->SetLocalRotation(engine::Quat(1, 0, 0, 0));
    rotateRevengeItem = true;
  }

  if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateCamera(RevengeCamera(scenario));
  RevengeTriggers triggers = RevengeTriggersFor(scenario, levels->IsSatisfied(), regular, levels->GetRevengeType());
  giver->SetTrigger(triggers.giver);
  if (revengeCustomer && !triggers.receiver.empty()) revengeCustomer->SetTrigger(triggers.receiver);

  // The triggers are already sent, so both animations run on during the fade. The loop after it
  // lets at least one frame pass before looking at the giver's animation.
  if (auto fade = Ask(coreLinks.screens.fadeIn, std::nullopt)) co_await *fade;
  // A frame loop, not WaitUntil: GCC 12 destroys an awaited condition's captures twice.
  do co_await engine::NextFrame{};
  while (!PlayedThrough(giver));
  rotateRevengeItem = false;
  CompleteLevel();
}

void CustomerManager::RevengeCustomerReceiveItem() {
  LevelManager* levels = LevelManager::Instance();
  if (!revengeItem || !revengeCustomer || !levels) {
    engine::Log::Warning("customers: no revenge dessert or receiver to hand it to");
    return;
  }
  Transform* t = revengeItem->transform();
  t->SetParent(revengeCustomer->GetRevengeParent(revengeItem.get(),
                                                 levels->GetRevengeLevelScenario() == RevengeLevelScenario::Boss));
  t->SetLocalPosition(engine::Vec3(0));
  // A cup stays upright in the receiver's hands; the other desserts take the hand's rotation.
  if (levels->GetRevengeLevelType() != LevelType::Regular) {
    // Butterfly, Flower, Unicorn and GummyBear popsicles are turned 180 degrees about z; every
    // other dessert that gets here takes the mount's rotation as it is.
    t->SetLocalEulerAngles({0, 0, HeldUpsideDown(PopsicleMoldTypeOf(revengeItem.get())) ? 180.0f : 0.0f});
    // Without this OnLateFrame would overwrite the rotation just set with the one saved in
    // RevengeEnding.
    rotateRevengeItem = false;
  }
}

void CustomerManager::DropCup() {
  // Cleared first, or OnLateFrame would hold the dessert at its saved rotation while it falls.
  rotateRevengeItem = false;
  if (!revengeItem) return;
  engine::GameObject* dessert = revengeItem.get();
  // Let go with its world pose kept, so it falls from where the hand held it and no longer follows
  // the hand.
  dessert->transform()->SetParent(nullptr, true);
  if (auto skin = Ask(coreLinks.pieces.upgradeModelIn, std::nullopt, dessert)) {
    engine::GameObject* model = *skin;
    if (auto* shape = model ? model->GetComponent<engine::MeshCollider>() : nullptr) shape->SetConvex(true);
  } else if (auto* own = dessert->GetComponent<engine::Collider>()) {
    // Serve switched this collider off, so without an upgrade model it has to come back on before
    // the dessert can hit anything.
    own->SetEnabled(true);
  }
  // A falling body cannot have a concave shape.
  for (auto* shape : dessert->GetComponentsInChildren<engine::MeshCollider>(true)) shape->SetConvex(true);
  auto* body = dessert->GetComponent<engine::Rigidbody>();
  if (!body) body = dessert->AddComponent<engine::Rigidbody>();
  // Serve made the bodies kinematic, and a kinematic body ignores forces, so this must come before
  // AddForce. The shapes above are made convex before it for the same reason of order.
  body->SetKinematic(false);
  body->AddForce({0, -20, 0}, engine::ForceMode::Impulse);
}

void CustomerManager::OnLateFrame() {
  // After the animators, so the dessert stays as it was however the hands move.
  if (rotateRevengeItem && revengeItem) revengeItem->transform()->SetRotation(revengeCupRot);
}

void CustomerManager::Receive() {
  if (!customer) return;
  LevelManager* levels = LevelManager::Instance();
  LevelType kind = levels ? levels->currentLevelType : LevelType::None;
  // These are the three kinds that Customer::GetParent puts on child 0. Anything else, a missing
  // LevelManager included, gets "ReceivePopsicle".
  bool cup = kind == LevelType::Regular || kind == LevelType::SnowCone || kind == LevelType::Waffle;
  customer->SetTrigger(cup ? "ReceiveCup" : "ReceivePopsicle");
}

void CustomerManager::DisableVIPCrown() {
  if (customer) customer->DisableVIPCrown();
}

void CustomerManager::Celebrate() {
  if (customer) customer->Celebrate();
}

void CustomerManager::MoveCustomerCup(Transform* cupTransform) {
  if (customer) customer->MoveCup(cupTransform);
}

void CustomerManager::BringCustomerCupBack() {
  if (customer) customer->BringCupBack();
}

// Acts in two of the four cases: a satisfied revenge level, where the receiver was the sick one,
// and an unsatisfied ordinary level, where the customer is. The other two change nothing.
void CustomerManager::VomitFinish(bool revengeLevel, bool satisfied) {
  if (revengeLevel && satisfied) {
    if (!revengeCustomer) return;
    // Switching the animator off leaves the receiver in the pose it has reached.
    if (engine::Animator* animator = revengeCustomer->animator()) animator->SetEnabled(false);
    revengeCustomer->DisableRevengeEffects();
  } else if (!revengeLevel && !satisfied) {
    if (customer) customer->VomitFinish(true);
  }
}

engine::Routine CustomerManager::CustomerDenial() { co_await StartRoutine(Denial()); }

// The wait measures the "Denial" state itself: the trigger is taken on the animator's next step.
engine::Routine CustomerManager::Denial() {
  engine::Ref<Customer> who = customer;
  if (!who) co_return;
  who->SetTrigger("Denial");
  // Gives the animator time to enter "Denial". Checked at once, PlayedThrough could read the state
  // before it, which may long have passed its end, and the wait would stop too early.
  co_await engine::WaitSeconds{0.5f};
  do co_await engine::NextFrame{};
  while (!PlayedThrough(who));
}

void CustomerManager::CustomerExit() { StartRoutine(Leave()); }

// The exit is hosted on the customer, the hand-over here: the hand-over destroys the customer.
engine::Routine CustomerManager::Leave() {
  engine::Ref<Customer> who = customer;
  if (!who) {
    engine::Log::Warning("customers: no customer to leave");
    co_return;
  }
  Transform* point = PointOf(end, "end");
  // Without an end marker the customer walks on the spot for the usual time, so the hand-over
  // still follows.
  engine::Vec3 to = point ? point->position() : who->transform()->position();
  if (!who->item && !revengeCustomer) {
    // Sent away without a dessert (a VIP declined): nothing to show on the way out, so the next
    // customer comes in while this one walks off.
    leavingCustomer = who;
    // Cleared before StartLoop runs, which destroys whatever `customer` holds. The one walking off
    // would otherwise vanish at the counter.
    customer.reset();
    StartRoutine(WalkOff(who, to));
    co_await StartLoop();
    co_return;
  }
  co_await who->StartRoutine(
      who->Exit(static_cast<bool>(revengeCustomer), to, kWalkRotation, customerMoveTime, customerRotateTime));
  // StartLoop must not spawn the next customer into a scene that is being taken down.
  if (!who || who->destroyRequested()) co_return;  // it went with its scene
  co_await StartLoop();
}

engine::Routine CustomerManager::WalkOff(engine::Ref<Customer> who, engine::Vec3 to) {
  co_await who->StartRoutine(who->Exit(false, to, kWalkRotation, customerMoveTime, customerRotateTime));
  // StartLoop no longer knows this customer, so its object is destroyed here once the walk is
  // over.
  if (who && !who->destroyRequested()) engine::Destroy(who->gameObject());
  // Cleared only if it still names this customer; a second one sent away in the meantime may have
  // taken the place.
  if (leavingCustomer == who) leavingCustomer.reset();
}

engine::Routine CustomerManager::StartLoop() {
  // A call that arrives while a hand-over is under way returns at once, so two customers are not
  // spawned for one exit. The flag stays up until the new customer's walk in is over.
  if (loopStarted) co_return;
  loopStarted = true;
  // Set before the spawn, so a scene loaded again during the walk makes the new customer walk in
  // and not appear at the counter.
  CustomerData::CURRENTCUSTOMERSTATE.Set(State::Start);
  if (customer) engine::Destroy(customer->gameObject());
  customer.reset();
  if (revengeCustomer) engine::Destroy(revengeCustomer->gameObject());
  revengeCustomer.reset();
  // RevengeEnding may have switched on one of these two sets; both are hidden before the next
  // customer comes in.
  Hide(bossOffice);
  Hide(nerdBackground);
  rotateRevengeItem = false;
  revengeItem.reset();
  Spawn();
  co_await WalkIn(customer.get());
  loopStarted = false;
}

}  // namespace game
