// Which customer comes next, kept across scene loads and runs.
#pragma once
#include "engine/core/Core.h"
#include "game/core/PersistedProperty.h"
#include "game/core/Singleton.h"

namespace game {

class CustomerData : public engine::Component, public Singleton<CustomerData> {
 public:
  enum class CustomerState { Start = 0, Stand = 1, Exit = 2 };

  static inline PersistedInt CUSTOMER{"Customer"};
  static inline PersistedInt VIPCUSTOMER{"VIPCustomer"};
  static inline PersistedInt CUSTOMERSET{"CustomerSet"};
  CustomerState currentCustomerState = CustomerState::Start;

  void OnCreated() override {
    engine::DontDestroyOnLoad(gameObject());
    AssignInstance(this);
  }
};

}  // namespace game
