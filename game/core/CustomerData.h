// Which customer comes next and what the one at the counter is doing. The indices persist; the
// state lives in memory, so this manager stays in the boot scene and a return from the shop
// finds the customer still standing at the counter.
#pragma once
#include "engine/core/Core.h"
#include "game/core/PersistedProperty.h"
#include "game/core/Singleton.h"

namespace game {

class CustomerData : public engine::Component, public Singleton<CustomerData> {
 public:
  enum class CustomerState { Start = 0, Stand = 1, Exit = 2 };

  // The state of the current instance; Start while there is none.
  struct StateProperty {
    CustomerState Get() const {
      CustomerData* data = Instance();
      return data ? data->currentCustomerState : CustomerState::Start;
    }
    void Set(CustomerState state) const {
      if (CustomerData* data = Instance()) data->currentCustomerState = state;
    }
  };

  static inline PersistedInt CUSTOMER{"Customer"};        // index of the next ordinary customer
  static inline PersistedInt VIPCUSTOMER{"VIPCustomer"};  // index of the next VIP customer
  static inline PersistedInt CUSTOMERSET{"CustomerSet"};  // the first customer was drawn
  static inline const StateProperty CURRENTCUSTOMERSTATE{};
  CustomerState currentCustomerState = CustomerState::Start;

  void OnCreated() override {
    engine::DontDestroyOnLoad(gameObject());
    AssignInstance(this);
  }
};

}  // namespace game
