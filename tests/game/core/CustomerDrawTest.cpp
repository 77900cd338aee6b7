// Which customer comes next, and what happens when the designer's lists cannot give one.
#include <set>

#include "CustomerFixture.h"

namespace game::testing {
namespace {

// Boots past the first level once, then lets each test swap the lists and stored counters under
// the running manager and ask for draws directly.
class CustomerDrawTest : public CustomerFixture {
 protected:
  // The base set-up has to come first, since booting needs it. A failed ASSERT here keeps the test
  // body from running without a manager.
  void SetUp() override {
    CustomerFixture::SetUp();
    ASSERT_TRUE(BootPastFirstLevel());
  }
  static void Customers(std::vector<CustomerProperties> list) { CM().customerProperties = std::move(list); }
  // The women sit at indices 1 and 3, which the first-level test relies on.
  static std::vector<CustomerProperties> Mixed() {
    return {{"Customers/Man1", true},
            {"Customers/Woman1", false},
            {"Customers/Man2", true},
            {"Customers/Woman2", false},
            {"Customers/Man3", true}};
  }
};

// Forty draws make it very unlikely that one of the two women never turns up by chance.
TEST_F(CustomerDrawTest, TheFirstLevelDrawsOnlyWomen) {
  Customers(Mixed());
  LevelManager::LEVELCOUNT.Set(0);
  std::set<int> drawn;
  for (int i = 0; i < 40; ++i) {
    CM().RandomizeCustomers();
    drawn.insert(CustomerData::CUSTOMER.Get());
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 3})) << "both women, no man";
}

TEST_F(CustomerDrawTest, LaterDrawsNeverRepeatTheCustomerBefore) {
  Customers(Mixed());
  LevelManager::LEVELCOUNT.Set(4);
  std::set<int> drawn;
  // Starts from the index already stored, so the first draw is checked against its predecessor
  // too.
  int previous = CustomerData::CUSTOMER.Get();
  for (int i = 0; i < 60; ++i) {
    CM().RandomizeCustomers();
    int next = CustomerData::CUSTOMER.Get();
    EXPECT_NE(next, previous);
    drawn.insert(next);
    previous = next;
  }
  EXPECT_EQ(drawn.size(), 5u) << "men and women alike";
}

// With three templates the counts 0, 1, 2, 3, 4, 7 give 0, 1, 2, 0, 1, 1, so the order wraps
// around. The ordinary index is set to 4 beforehand and must still be 4.
TEST_F(CustomerDrawTest, TheVipLevelAfterKOthersBringsTemplateKModuloTheirNumberAndKeepsTheOrdinaryIndex) {
  CM().vipCustomers = {"Customers/VIPWoman", "Customers/VIPMan", "Customers/VIPWoman"};
  LevelManager::ISVIPLEVEL.Set(1);
  CustomerData::CUSTOMER.Set(4);
  for (int k : {0, 1, 2, 3, 4, 7}) {
    LevelManager::VIPLEVELCOUNT.Set(k);
    CM().RandomizeCustomers();
    EXPECT_EQ(CustomerData::VIPCUSTOMER.Get(), k % 3) << k;
    EXPECT_EQ(CustomerData::CUSTOMER.Get(), 4) << k;
  }
}

// Lists that cannot give a customer keep the index as it is, with a warning, and never divide
// by zero or pick from nothing.
TEST_F(CustomerDrawTest, ListsWithNoCandidateKeepTheIndex) {
  struct Case {
    const char* what;
    int levelCount;
    int vip;
    std::vector<CustomerProperties> customers;
    std::vector<std::string> vips;
  };
  const Case cases[] = {
      {"no VIP template", 3, 1, Mixed(), {}},
      {"no woman for the first level", 0, 0, {{"Customers/Man1", true}, {"Customers/Man2", true}}, {"v"}},
      {"one customer after the first level", 3, 0, {{"Customers/Woman1", false}}, {"v"}},
      {"no customers at all", 3, 0, {}, {"v"}},
  };
  for (const Case& c : cases) {
    LevelManager::LEVELCOUNT.Set(c.levelCount);
    LevelManager::ISVIPLEVEL.Set(c.vip);
    // A draw from the single VIP template would store 5 % 1 = 0, which differs from the 1 set
    // below, so an unwanted VIP draw shows.
    LevelManager::VIPLEVELCOUNT.Set(5);
    CustomerData::CUSTOMER.Set(0);
    CustomerData::VIPCUSTOMER.Set(1);
    Customers(c.customers);
    CM().vipCustomers = c.vips;
    engine::LogCapture log;
    CM().RandomizeCustomers();
    EXPECT_EQ(CustomerData::CUSTOMER.Get(), 0) << c.what;
    EXPECT_EQ(CustomerData::VIPCUSTOMER.Get(), 1) << c.what;
    // Count takes the level by pointer, so it needs a variable to point to.
    engine::LogLevel warning = engine::LogLevel::Warning;
    EXPECT_EQ(log.Count("customers:", &warning), 1) << c.what;
  }
}

// The next customer after a hand-over, when its template cannot be spawned: the hand-over ends
// (logged) and nothing waits on a customer that never came.
TEST_F(CustomerDrawTest, ATemplateThatCannotBeSpawnedIsLoggedAndNothingWaitsForIt) {
  // The first customer must have arrived, because StartLoop does nothing while another hand-over
  // is running.
  ASSERT_TRUE(WaitStanding());
  struct Case {
    const char* what;
    std::vector<CustomerProperties> customers;
    int index;
    bool comes;
  };
  // The row that does bring a customer comes last, so exactly one is left for the count at the
  // end. Its index 5 in a list of two becomes 5 % 2 = 1, the woman.
  const Case cases[] = {
      {"no such template", {{"Customers/Nobody", false}}, 0, false},
      {"a template without a customer on it", {{"LevelScene/Restaurant", false}}, 0, false},
      {"an index past the list wraps", {{"Customers/Man1", true}, {"Customers/Woman1", false}}, 5, true},
  };
  for (const Case& c : cases) {
    Customers(c.customers);
    CustomerData::CUSTOMER.Set(c.index);
    engine::LogCapture log;
    Run(CM().StartLoop());
    eng->Step();
    EXPECT_EQ(static_cast<bool>(CM().customer), c.comes) << c.what;
    // Either message will do, as the failure may be reported by the manager or by the prefab
    // lookup; the wrapped index has to be logged as well.
    EXPECT_GE(log.Count("customers:") + log.Count("no prefab"), 1) << c.what;
    if (c.comes) {
      EXPECT_EQ(CM().customer->gameObject()->sourcePrefab()->path(), "Customers/Woman1") << "5 wraps to 1";
      ASSERT_TRUE(WaitStanding());
    }
    // A flag left set after a failed spawn would block each later hand-over, and the counter would
    // stay empty.
    EXPECT_FALSE(CM().loopStarted) << c.what << ": the next hand-over is free to run";
  }
  EXPECT_EQ(engine::FindObjectsOfType<Customer>().size(), 1u) << "one customer at the counter";
}

}  // namespace
}  // namespace game::testing
