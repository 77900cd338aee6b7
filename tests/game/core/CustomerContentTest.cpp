// The designer's customers: the data file, the templates it and the revenge levels name, and the
// animator controller their clips and events are in.
#include <set>

#include "GameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Customer.h"
#include "game/core/CustomerRecords.h"
#include "game/core/LevelData.h"
#include "game/core/SoundType.h"

namespace game::testing {
namespace {

// Adds to the game fixture one helper that gathers the template paths, so that the tests below
// check the same set.
class CustomerContentTest : public GameFixture {
 protected:
  // Merges the VIP paths, the ordinary customers' prefabs and the giver and receiver of each
  // revenge level. The set drops duplicates, so a template named by several levels counts once.
  // The records are loaded anew on each call.
  static std::set<std::string> AllTemplates() {
    CustomerRecords records = CustomerRecords::Load();
    std::set<std::string> paths(records.vipCustomers.begin(), records.vipCustomers.end());
    for (const auto& c : records.customerProperties) paths.insert(c.prefab);
    // Both revenge sets are read, since a template may be named in just one of them.
    for (const char* set : {"normal", "narrative"})
      for (const RevengeLevel& level : LevelData::LoadRevengeLevels(set)) {
        paths.insert(level.customerGiver);
        paths.insert(level.customerReceiver);
      }
    return paths;
  }
};

// Checks the data as shipped: it loads with no error, has enough customers for the draws, keeps
// its times near the intended ones and names only templates that exist.
TEST_F(CustomerContentTest, TheCustomerDataHasAWomanSeveralCustomersAndAVipEveryOneATemplate) {
  // The capture has to exist before the load, or errors logged while parsing would be missed.
  engine::LogCapture log;
  CustomerRecords records = CustomerRecords::Load();
  EXPECT_EQ(log.Errors(), 0);
  // A later draw leaves out the customer before, so a list of one would have no candidate.
  ASSERT_GE(records.customerProperties.size(), 2u) << "a draw after the first level needs two";
  EXPECT_TRUE(std::any_of(records.customerProperties.begin(), records.customerProperties.end(),
                          [](const CustomerProperties& c) { return !c.isMale; }))
      << "the first customer is a woman";
  EXPECT_FALSE(records.vipCustomers.empty());
  // The tolerances leave room for tuning: a move time of 1.5 to 2.5, a rotate time of 0.3 to 0.7
  // and a serve time of 0.4 to 0.8 pass.
  EXPECT_NEAR(records.customerMoveTime, 2, 0.5);
  EXPECT_NEAR(records.customerRotateTime, 0.5, 0.2);
  EXPECT_NEAR(records.customerServeTime, 0.6, 0.2);
  std::set<std::string> paths = AllTemplates();
  // 6 + 2 + 3 + 3 = 14 holds only while no template plays two parts; one shared between the groups
  // would lower the count.
  EXPECT_EQ(paths.size(), 14u) << "six ordinary, two VIP, three givers and three receivers";
  for (const std::string& path : paths) EXPECT_NE(engine::Prefabs::Find(path), nullptr) << path;
}

// Spawns each template in turn and checks the parts that serving and the revenge clips reach by
// index or by name.
TEST_F(CustomerContentTest, EveryTemplateIsACustomerWithMountsEffectsAndTheSharedController) {
  CustomerRecords records = CustomerRecords::Load();
  std::set<std::string> vips(records.vipCustomers.begin(), records.vipCustomers.end());
  int withExtra = 0;
  for (const std::string& path : AllTemplates()) {
    SCOPED_TRACE(path);
    engine::GameObject* go = engine::Instantiate(engine::Prefabs::Load(path));
    Customer* c = go->GetComponent<Customer>();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->animator(), nullptr);
    EXPECT_NE(c->animator()->controller, nullptr);
    // Serving picks a mount by child index, and for a filled cone goes one level further below the
    // fourth child. Four children with four more under the last keep a path such as child 3, then
    // child 2, valid.
    for (const auto* mount : {&c->itemReceivePosition, &c->revengeReceivePosition, &c->bossReceivePosition}) {
      ASSERT_TRUE(*mount);
      ASSERT_EQ((*mount)->childCount(), 4);
      EXPECT_EQ((*mount)->GetChild(3)->childCount(), 4);
    }
    ASSERT_EQ(c->revengeEffects.size(), 2u) << "vomit and mouth fire";
    // Effects must start switched off, because the reaction clips switch them on through a curve;
    // one left active would play from the moment the customer spawns.
    for (const auto& effect : c->revengeEffects) {
      EXPECT_FALSE(effect->activeSelf()) << effect->name;
      EXPECT_NE(effect->GetComponent<engine::ParticleSystem>(), nullptr) << effect->name;
    }
    // The comparison works both ways: a VIP without a crown fails, and so does an ordinary
    // customer or a revenge character with one.
    EXPECT_EQ(static_cast<bool>(c->vipCrown), vips.count(path) == 1);
    if (c->vipCrown) {
      EXPECT_FALSE(c->vipCrown->activeSelf()) << "shown on VIP levels only";
    }
    // Counted over all templates and judged after the loop, as a single template may do without
    // the extra.
    withExtra += c->extra ? 1 : 0;
    engine::Destroy(go);
  }
  EXPECT_GE(withExtra, 1) << "some carry a bag";
}

// Builds the expected state names, then compares them with the controller of one man and one
// woman: the state, its looping, its trigger, the transition into it and the events on its clip.
TEST_F(CustomerContentTest, TheControllerHasEveryStateTriggerAndEvent) {
  const std::set<std::string> loops = {"Idle", "Walk", "WalkWithCup", "Revenge Angry"};
  std::set<std::string> once = {"ReceiveCup", "ReceivePopsicle", "Happy", "Sad", "Denial", "Vomit Finish"};
  // Each prefix gives 2 kinds x 4 scenes + 1 fire state = 9 names, such as
  // "Revenge_Give_Vomit_Popsicle". Two prefixes make 18, and the six reactions bring the set to
  // 24. Fire has no popsicle variant.
  for (const char* prefix : {"Revenge_", "Boss_"}) {
    for (const char* kind : {"", "_Popsicle"})
      for (const char* what : {"Give_Happy", "Give_Vomit", "Receive_Happy", "Receive_Vomit"})
        once.insert(std::string(prefix) + what + kind);
    once.insert(std::string(prefix) + "Receive_Fire");
  }
  ASSERT_EQ(once.size(), 24u) << "six reactions and the eighteen revenge states";

  // The flag goes with the template and decides which fire sound is expected further down.
  for (auto [path, male] : {std::pair{"Customers/Man1", true}, std::pair{"Customers/Woman1", false}}) {
    SCOPED_TRACE(path);
    engine::GameObject* go = engine::Instantiate(engine::Prefabs::Load(path));
    Customer* customer = go->GetComponent<Customer>();
    const engine::AnimatorController& controller = *customer->animator()->controller;
    const engine::AnimatorLayer& layer = controller.layers()[0];
    std::set<std::string> all = once;
    all.insert(loops.begin(), loops.end());
    // The four loops and 24 others make 28. With the sizes equal and each name looked up below, a
    // surplus state in the controller fails as well.
    EXPECT_EQ(layer.states.size(), all.size());
    EXPECT_EQ(layer.states[layer.defaultState].name, "Idle");
    for (const std::string& name : all) {
      int index = layer.FindState(name);
      ASSERT_GE(index, 0) << name;
      const engine::AnimatorState& state = layer.states[index];
      EXPECT_EQ(state.loops(), loops.count(name) == 1) << name;
      // A state and the trigger that starts it share one name, so code can ask for a state by
      // setting the trigger of that name.
      int parameter = controller.FindParameter(name);
      ASSERT_GE(parameter, 0) << name;
      EXPECT_EQ(controller.parameters()[parameter].type, engine::AnimatorParameterType::Trigger) << name;
      // With no exit time and its own trigger as the sole condition, the transition does not wait
      // for the running clip to end. A second condition could hold the state back.
      EXPECT_TRUE(std::any_of(layer.anyStateTransitions.begin(), layer.anyStateTransitions.end(),
                              [&](const engine::AnimatorTransition& t) {
                                return t.destination == index && !t.hasExitTime && t.conditions.size() == 1 &&
                                       t.conditions[0].parameter == name;
                              }))
          << name << " is reached from any state at once";

      // Events: the giver hands over (and drops the dessert in the vomit scenes); the receiver's
      // reaction has its sound, and its effect switched on by a child that exists.
      const auto& events = state.clip->events();
      // Gives the time of the first event with that name, or -1 if there is none. An event at time
      // 0 is therefore still found by the ">= 0" checks.
      auto at = [&](const std::string& fn) {
        auto it = std::find_if(events.begin(), events.end(), [&](const auto& e) { return e.functionName == fn; });
        return it == events.end() ? -1.0f : it->time;
      };
      // "Vomit Finish" contains the word but is one of the plain reactions, so it is left out.
      // "Boss_Give_Vomit" has both flags set and needs both events; "Boss_Give_Happy" needs
      // ReceiveRevenge and must not have DropCup.
      bool give = name.find("_Give_") != std::string::npos;
      bool vomit = name.find("Vomit") != std::string::npos && name != "Vomit Finish";
      EXPECT_EQ(at("ReceiveRevenge") >= 0, give) << name;
      EXPECT_EQ(at("DropCup") >= 0, give && vomit) << name;
      if (give && vomit) {
        // The dessert has to be handed over before it can be dropped.
        EXPECT_GT(at("DropCup"), at("ReceiveRevenge")) << name;
      }
      bool receive = name.find("_Receive_") != std::string::npos;
      // Only the receiver's vomit and fire states are held to a sound and an effect; the happy
      // ones pass without.
      if (receive && (vomit || name.find("Fire") != std::string::npos)) {
        auto sound =
            std::find_if(events.begin(), events.end(), [](const auto& e) { return e.functionName == "PlaySound"; });
        ASSERT_NE(sound, events.end()) << name;
        SoundType type = static_cast<SoundType>(std::get<int>(sound->argument));
        if (vomit)
          EXPECT_TRUE(type == SoundType::VomitNormal || type == SoundType::VomitAndLaugh) << name;
        else
          EXPECT_EQ(type, male ? SoundType::FireMan : SoundType::FireGirl) << name;
        // The curve's path is looked up below the spawned customer, so a curve naming a child that
        // was renamed or moved does not count.
        bool switchesEffect = std::any_of(state.clip->curves().begin(), state.clip->curves().end(), [&](const auto& b) {
          return b.property == engine::CurveProperty::Active && go->transform()->Find(b.path) != nullptr;
        });
        EXPECT_TRUE(switchesEffect) << name;
      }
    }
    engine::Destroy(go);
  }
}

// Feeds small JSON texts to the parser and counts what survives: a bad entry costs one error and
// is dropped, while its good neighbours stay.
TEST_F(CustomerContentTest, BadCustomerDataIsSkippedWithErrorsAndSafeTimes) {
  struct Case {
    const char* json;
    size_t customers;
    size_t vips;
    float moveTime;
    int errors;
  };
  // In the second row a missing template, an empty one, an isMale that is no bool and a bare
  // number make four errors and no customer. In the first, B has no isMale and is still accepted
  // without an error. A negative move time falls back to 2, while 3.5 is kept.
  const Case cases[] = {
      {R"({"customers": [{"template": "A", "isMale": true}, {"template": "B"}], "vipCustomers": ["V"]})", 2, 1, 2, 0},
      {R"({"customers": [{"isMale": false}, {"template": "", "isMale": false}, {"template": "C", "isMale": "no"}, 5]})",
       0, 0, 2, 4},
      {R"({"customers": {"template": "A"}, "vipCustomers": [3, "V"]})", 0, 1, 2, 2},
      {R"({"customerMoveTime": -1, "customerRotateTime": "fast", "customerServeTime": 0})", 0, 0, 2, 3},
      {R"({"customerMoveTime": 3.5})", 0, 0, 3.5f, 0},
      {R"([1, 2])", 0, 0, 2, 1},
      {R"({"customers": [)", 0, 0, 2, 1},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    CustomerRecords records = CustomerRecords::Parse(c.json);
    EXPECT_EQ(records.customerProperties.size(), c.customers) << c.json;
    EXPECT_EQ(records.vipCustomers.size(), c.vips) << c.json;
    EXPECT_FLOAT_EQ(records.customerMoveTime, c.moveTime) << c.json;
    // These two are only required to be positive, so their fallback values can change without
    // touching this test.
    EXPECT_GT(records.customerRotateTime, 0) << c.json;
    EXPECT_GT(records.customerServeTime, 0) << c.json;
    EXPECT_EQ(log.Errors(), c.errors) << c.json;
  }
}

}  // namespace
}  // namespace game::testing
