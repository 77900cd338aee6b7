// Brings one customer at a time to the counter, hands the finished dessert to that customer,
// plays the reaction and then opens the end of the level; on revenge levels it stages the
// hand-over of the dessert to its victim first. When the level is over the customer walks away
// with the dessert and the next one walks in.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/core/ConeMoldType.h"
#include "game/core/Customer.h"
#include "game/core/CustomerRecords.h"
#include "game/core/LevelTypes.h"
#include "game/core/Singleton.h"

namespace game {

class CustomerManager : public engine::Component, public Singleton<CustomerManager> {
 public:
  // Designer's data. Of start, stand and end the child at index 1 is the spawn point, the
  // counter spot and the exit point. revengePositions: giver and receiver for regular desserts,
  // then for the other kinds; the boss and nerd lists: giver, receiver.
  std::vector<CustomerProperties> customerProperties;
  std::vector<std::string> vipCustomers;  // templates of the VIP customers
  engine::Ref<engine::Transform> start, stand, end;
  float customerMoveTime = 2;
  float customerRotateTime = 0.5f;
  float customerServeTime = 0.6f;
  std::vector<engine::Ref<engine::Transform>> revengePositions;
  std::vector<engine::Ref<engine::Transform>> bossRevengePositions;
  std::vector<engine::Ref<engine::Transform>> nerdRevengePositions;
  engine::Ref<engine::GameObject> bossOffice;
  engine::Ref<engine::GameObject> nerdBackground;

  // Run-time.
  engine::Ref<Customer> customer;         // the customer now present
  engine::Ref<Customer> revengeCustomer;  // the receiver of a revenge dessert, while present
  engine::Ref<Customer> leavingCustomer;  // one sent away empty-handed, on its way out
  engine::Ref<engine::GameObject> revengeItem;
  engine::Quat revengeCupRot{1, 0, 0, 0};
  bool rotateRevengeItem = false;  // hold revengeItem at revengeCupRot
  bool loopStarted = false;        // a hand-over to the next customer runs

  static constexpr float kServedWait = 3;  // seconds from the reaction to the end screen
  static constexpr float kRevengeServedWait = 0.25f;
  static constexpr float kIceCreamServeTime = 0.5f;

  // Once per scene (the level progression calls it): the first customer comes to the counter.
  void Init();
  // Draws the next customer.
  void RandomizeCustomers();

  // Serving routines the level flows run: the customer takes the dessert, reacts, and the end
  // of the level opens. ServeCustomers serves the paper cup under the given object.
  engine::Routine ServeCustomers(engine::GameObject* cups);
  engine::Routine ServePopsicle(engine::GameObject* dessert, LevelType type, engine::Vec3 rotationOffset,
                                ConeMoldType coneType);
  engine::Routine ServeIceCream(engine::GameObject* dessert, LevelType type, engine::Vec3 rotationOffset,
                                ConeMoldType coneType);
  // Just before serving: the customer holds out its hands; the VIP crown goes.
  void Receive();
  void DisableVIPCrown();
  void Celebrate();

  // The end screen: the dessert to its display mount and back, the customer leaving.
  void MoveCustomerCup(engine::Transform* cupTransform);
  void BringCustomerCupBack();
  void CustomerExit();
  // The customer shakes its head; ends when that animation has played.
  engine::Routine CustomerDenial();
  void VomitFinish(bool revengeLevel, bool satisfied);

  // From the givers' animation events.
  void DropCup();
  void RevengeCustomerReceiveItem();

  // The customer and any receiver go and the next customer walks in; does nothing while a
  // hand-over already runs.
  engine::Routine StartLoop();

  // The animation triggers of the revenge ending; an empty receiver trigger sets none.
  struct RevengeTriggers {
    std::string giver;
    std::string receiver;
  };
  static RevengeTriggers RevengeTriggersFor(RevengeLevelScenario scenario, bool satisfied, bool regularDessert,
                                            RevengeType revengeType);
  static int RevengeCamera(RevengeLevelScenario scenario);

  void OnCreated() override { AssignInstance(this); }
  void OnLateFrame() override;

 private:
  engine::Routine StartOfScene();
  engine::Routine Arrival();
  engine::Routine WalkIn(Customer* who);
  engine::Routine Serving(engine::GameObject* dessert, float serveTime, LevelType type, engine::Vec3 rotationOffset,
                          ConeMoldType coneType);
  engine::Routine RevengeEnding();
  engine::Routine Leave();
  engine::Routine WalkOff(engine::Ref<Customer> who, engine::Vec3 to);
  engine::Routine Denial();
  void Spawn();
  const engine::Prefab* NextTemplate();
  Customer* SpawnCustomer(const engine::Prefab* prefab, const engine::Vec3& position, const engine::Quat& rotation);
};

}  // namespace game
