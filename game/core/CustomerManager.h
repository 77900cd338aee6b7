// Brings the customers to the counter, one at a time.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace game {

struct CustomerProperties {
  std::string prefab;  // the customer's template
  bool isMale = false;
};

class CustomerManager : public engine::Component, public Singleton<CustomerManager> {
 public:
  std::vector<CustomerProperties> customerProperties;
  std::vector<std::string> vipCustomers;  // templates of the VIP customers

  // The start of the scene's customers; the level progression calls it once per scene.
  void Init();
  // Draws the next customer.
  void RandomizeCustomers();
  // Stand-ins until the customers' issue, counting the calls: the customer shakes its head
  // (a routine), and leaves the counter.
  engine::Routine CustomerDenial();
  void CustomerExit() { ++exits; }
  int denials = 0, exits = 0;

  void OnCreated() override { AssignInstance(this); }

 private:
  engine::Routine StartOfScene();
};

}  // namespace game
