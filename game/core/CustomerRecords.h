// The designer's customers, read from the game data folder: the ordinary customers with their
// sex, the VIP templates and the seconds of the walk, the turn and the hand-over.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CustomerProperties {
  std::string prefab;  // the customer's template
  bool isMale = false;
};

struct CustomerRecords {
  std::vector<CustomerProperties> customerProperties;
  std::vector<std::string> vipCustomers;  // templates of the VIP customers
  float customerMoveTime = 2;
  float customerRotateTime = 0.5f;
  float customerServeTime = 0.6f;

  static constexpr std::string_view kResource = "customers/customers.json";
  // Entries that cannot be read are skipped and bad times keep their defaults, each logged; a
  // missing or malformed file gives no customers.
  static CustomerRecords Load(std::string_view resource = kResource);
  static CustomerRecords Parse(std::string_view json, std::string_view source = "customers");
};

}  // namespace game
