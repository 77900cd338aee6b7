// Picks: by catalogue, level and record, the keys written, the customer's satisfaction, the goal
// panel's routine (hosted on the catalogue, so the panel's scroll hint cannot stop it), what the
// level flow receives, and which object hosts the routine a pick starts.
#include "engine/anim/Animator.h"
#include "game/levels/kinds/IceCreamLevelManager.h"
#include "game/levels/kinds/PopsicleLevelManager.h"
#include "game/levels/kinds/SnowConeLevelManager.h"
#include "game/levels/kinds/WaffleLevelManager.h"
#include "game/levels/regular/BottleController.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/levels/regular/RegularToppingController.h"
#include "game/tools/ShapeCutter.h"
#include "game/ui/UIController.h"
#include "tests/game/catalogues/CatalogueFixture.h"

namespace game::testing {
namespace {

using Calls = std::vector<std::pair<std::string, std::string>>;

// Raw pointers to the objects a pick may reach, filled by MakeFlows for one case. The struct owns
// and frees nothing, so a Flows must not be used past the Reset() that begins the next case.
struct Flows {
  IngredientLevelManager* regular;
  BottleController* bottle;          // the regular flow's, under its pouring stage
  RegularToppingController* shaker;  // the regular flow's
  PopsicleLevelManager* popsicle;
  PopsicleToppingController* popsicleToppings;
  IceCreamLevelManager* cone;
  SnowConeSyrupController* syrups;
  WaffleLevelManager* waffle;
  UIController* ui;

  // Gathers one list from all flows, so a call that lands on the wrong flow shows up next to, or
  // instead of, the wanted one. The order is fixed by flow, not by time: regular flow first, then
  // popsicle, its toppings, cone, syrups, waffle. Only calls kept by the same recorder stay in the
  // order they came, which the IceCreamLiquid row with its two calls relies on.
  Calls Received() const {
    Calls all;
    // What the regular flow made of its calls: the liquid it took, the cutter it spawned, the
    // topping it handed its shaker.
    if (!regular->liquidProperties.name.empty()) all.emplace_back("SetPouringStage", regular->liquidProperties.name);
    if (regular->currentCutter) all.emplace_back("StartCuttingStage", regular->currentCutter->gameObject()->name);
    // The shaker's record is read only once it holds a topping; otherwise an untouched shaker
    // would add an entry to every case.
    if (shaker->topping()) all.emplace_back("SelectTopping", shaker->currentTopping.name);
    for (const Calls* c :
         {&popsicle->received, &popsicleToppings->received, &cone->received, &syrups->received, &waffle->received})
      all.insert(all.end(), c->begin(), c->end());
    return all;
  }
  // Sums the signs that a pick's routine ran to its end. A hosted case expects exactly 1 here and
  // a Host::None case exactly 0, so one routine must not be counted by two flows.
  int RoutinesFinished() const {
    // The regular flow's pouring routine ends by starting the bottle.
    return (bottle->hasStarted ? 1 : 0) + popsicle->routinesFinished + waffle->routinesFinished;
  }
};

// None means that nothing RoutinesFinished() counts may finish, not that the pick starts no
// routine at all: the Ingredient rows use it although that pick runs a routine of its own, and so
// do rows that start a goal routine.
enum class Host { None, Catalogue, LevelFlow };

// Long enough for a pick's routine to end (the bottle takes the hand in a quarter second).
constexpr int kRoutineFrames = 20;

// One catalogue under test: the label is what a Case names, make builds the catalogue from a list
// of records, and prefix goes before a record's name to form its unlock key, as "Mold_" and "X"
// give "Mold_X".
struct Kind {
  const char* label;
  Maker make;
  std::string prefix;
};

// The second test walks this whole table, so a new row is at once tried without its level; the
// first test reaches a row only through a Case with the same label. The prefix covers the unlock
// key alone: a topping's "_New" key changes with the level, "Topping_X_New" in a regular one but
// "Ice Cream Topping_X_New" in a cone one.
const Kind kinds[] = {
    {"Ingredient", MakerOf(&IngredientManager::ingredientProperties), "Ingredient_"},
    {"Liquid", LiquidMaker(), "Liquid_"},
    {"CutType", MakerOf(&CuttingManager::cutTypeProperties), ""},
    {"Topping", MakerOf(&ToppingManager::toppingProperties), "Topping_"},
    {"IceCreamCone", MakerOf(&IceCreamConeManager::coneProperties), "Ice Cream Cone_"},
    {"IceCreamLiquid", MakerOf(&IceCreamLiquidManager::liquidProperties), "Ice Cream Liquid_"},
    {"IceCreamFilling", MakerOf(&IceCreamFillingManager::fillingProperties), "Ice Cream Filling_"},
    {"IceCreamDip", MakerOf(&IceCreamDipManager::dipProperties), "Ice Cream Dip_"},
    {"SnowConeSyrup", MakerOf(&SnowConeSyrupManager::properties), "Snow Cone Syrup_"},
    {"PopsicleMold", MakerOf(&PopsicleMoldManager::moldProperties), "Mold_"},
    {"PopsicleIngredient", MakerOf(&PopsicleIngredientManager::ingredientProperties), "Popsicle Ingredient_"},
    {"PopsicleSyrup", MakerOf(&PopsicleLiquidManager::liquidProperties), "Popsicle Syrup_"},
    {"PopsicleTopping", MakerOf(&PopsicleToppingManager::toppingProperties), "Popsicle Topping_"},
    {"WaffleIngredient", MakerOf(&WaffleIngredientManager::ingredientProperties), "Waffle Ingredient_"},
    {"WaffleMold", MakerOf(&WaffleMoldManager::moldProperties), "Waffle Mold_"},
    {"WaffleSpread", MakerOf(&WaffleSpreadManager::spreadProperties), "Waffle Spread_"},
    {"WaffleWhippedCream", MakerOf(&WaffleWhippedCreamManager::whippedCreamProperties), "AWaffle Cream_"},
};

const Kind& KindNamed(const std::string& label) {
  for (const Kind& k : kinds)
    if (label == k.label) return k;
  // A mistyped label in a Case ends the test with its name instead of quietly testing another
  // catalogue.
  throw std::logic_error("no kind " + label);
}

// Adds to the fixture the level flows and the goal panel that a pick acts on, and a way to read
// the panel back as text that a Case can spell out.
class SelectTest : public CatalogueFixture {
 protected:
  // The goal routine the pick started, as the goal panel shows it: the tick of a met goal, a
  // plain exit, or nothing.
  static std::vector<std::string> GoalCalls(const UIController* ui) {
    // The tick means something only after a goal routine has begun, so goalExited is asked first
    // and an untouched panel gives an empty list.
    if (!ui->goalExited) return {};
    // Child 1 is the tick because MakeFlows creates Frame, Tick and Cross in that order; changing
    // the order there breaks this lookup.
    bool tick = ui->goalAnim->transform()->GetChild(1)->gameObject()->activeSelf();
    return {tick ? "PlayGoalAnim(1)" : "GoalExit(0.75,0)"};
  }
  // Builds every flow whatever level is in play, so that a pick sent to the wrong one is seen by
  // Received() rather than lost. Call it after PlayLevel and before the pick.
  Flows MakeFlows() {
    Flows f;
    f.regular = engine::GameObject::Create("Regular")->AddComponent<IngredientLevelManager>();
    f.regular->PouringStage = engine::GameObject::Create("PouringStage", f.regular->transform());
    f.bottle =
        engine::GameObject::Create("Bottle", f.regular->PouringStage->transform())->AddComponent<BottleController>();
    f.shaker = engine::GameObject::Create("Shaker", f.regular->transform())->AddComponent<RegularToppingController>();
    f.regular->toppingController = f.shaker;
    // Static because MakeFlows runs once per case while the prefab needs registering only once;
    // later calls reuse the pointer. The object's name matters: Received() reports it, and the
    // CutType row expects "StarCut".
    static const engine::Prefab* star = engine::Prefabs::Register("Tests/StarCut", [] {
      engine::GameObject* go = engine::GameObject::Create("StarCut");
      go->AddComponent<ShapeCutter>();
      return go;
    });
    f.regular->StarCut = star;
    f.popsicle = engine::GameObject::Create("Popsicle")->AddComponent<PopsicleLevelManager>();
    f.popsicleToppings = f.popsicle->gameObject()->AddComponent<PopsicleToppingController>();
    // The controllers are wired by hand here, as with the shaker and the syrups, since the objects
    // are made bare and not loaded from a scene.
    f.popsicle->popsicleToppingController = f.popsicleToppings;
    f.cone = engine::GameObject::Create("Cone")->AddComponent<IceCreamLevelManager>();
    auto* snow = engine::GameObject::Create("SnowCone")->AddComponent<SnowConeLevelManager>();
    f.syrups = snow->gameObject()->AddComponent<SnowConeSyrupController>();
    snow->syrupController = f.syrups;
    f.waffle = engine::GameObject::Create("Waffle")->AddComponent<WaffleLevelManager>();
    f.ui = engine::GameObject::Create("UIController")->AddComponent<UIController>();
    // The goal panel, entered: the goal's picture, the tick and the cross.
    engine::GameObject* panel = engine::GameObject::Create("GoalPanel");
    for (const char* part : {"Frame", "Tick", "Cross"}) engine::GameObject::Create(part, panel->transform());
    // The tick starts hidden, so finding it active later proves that the goal routine turned it
    // on.
    panel->transform()->GetChild(1)->gameObject()->SetActive(false);
    f.ui->goalAnim = panel->AddComponent<engine::Animator>();
    return f;
  }
};

// Each case plays a level, builds the flows, makes a two-record catalogue and picks record 1. It
// checks what the pick did at once, then stops routines on one object or another and runs frames
// to learn where the pick's routine lives.
TEST_F(SelectTest, PicksByCatalogueLevelAndRecord) {
  struct Case {
    const char* kind;
    Play play;
    ItemDesc item;  // record 1; record 0 is a plain filler
    // When true, the test itself writes the unlock key, so that key appears in wantKeys without
    // being the pick's work. The Ingredient row for "X" lists "Ingredient_X" for this reason, and
    // its pick adds only "Ingredient_X_New".
    bool unlocked;  // the item's unlock key is 1 before the pick
    Keys wantKeys;  // the item keys after the pick
    Calls wantCalls;
    Host host = Host::None;
    const char* wantGoal = "";  // the goal routine started on the catalogue
    // The two results are separate: a plain item under a revenge goal leaves the customer
    // satisfied with the revenge unmet, while a revenge item in a normal level leaves both false.
    bool wantSatisfied = true, wantRevengeMet = false;
  };
  const Play normal{}, vipLevel{.vip = true, .rvIngredientsVip = true},
      poopGoal{.revenge = true, .goalType = RevengeGoalType::Ingredient, .goal = "Poop"},
      toppingGoal{.revenge = true, .goalType = RevengeGoalType::Topping, .goal = "Poop"},
      coneGoal{
          .revenge = true, .goalType = RevengeGoalType::ConeFilling, .goal = "Poop", .kind = LevelType::IceCreamCone},
      cone{.kind = LevelType::IceCreamCone}, waffle{.kind = LevelType::Waffle}, popsicle{.kind = LevelType::Popsicle};
  const ItemDesc plain{"X", false, false, RevengeType::None, false, false, 3};
  // Poop carries the name the goals ask for and otherRevenge does not. Picked as ingredients under
  // poopGoal, both satisfy the revenge, but only Poop gets the tick; Pepper gets the plain exit.
  const ItemDesc poop{"Poop", false, false, RevengeType::Poop, true, false, 4};
  const ItemDesc otherRevenge{"Pepper", false, false, RevengeType::HotPepper, true};
  const ItemDesc paid{"X", false, false, RevengeType::None, true};
  const ItemDesc vip{"X", true};
  // Key spelling is part of what is checked: "_New" follows the name after an underscore, while
  // "RVWatched" is joined straight to it, as in "Topping_XRVWatched". The same item can leave
  // different keys by catalogue: under poopGoal, Poop writes both as an ingredient but only
  // "Liquid_Poop_New" as a liquid.
  const Case cases[] = {
      // The ingredient pick's keys and goal; the rest of it is the routine LoadIngredientTest follows.
      {"Ingredient", normal, plain, true, {{"Ingredient_X", 1}, {"Ingredient_X_New", 1}}, {}},
      {"Ingredient",
       poopGoal,
       poop,
       false,
       {{"Ingredient_Poop_New", 1}, {"Ingredient_PoopRVWatched", 1}},
       {},
       Host::None,
       "PlayGoalAnim(1)",
       true,
       true},
      {"Ingredient",
       poopGoal,
       otherRevenge,
       false,
       {{"Ingredient_Pepper_New", 1}, {"Ingredient_PepperRVWatched", 1}},
       {},
       Host::None,
       "GoalExit(0.75,0)",
       true,
       true},
      {"Ingredient",
       toppingGoal,
       poop,
       false,
       {{"Ingredient_Poop_New", 1}, {"Ingredient_PoopRVWatched", 1}},
       {},
       Host::None,
       "",
       true,
       true},
      {"Ingredient", normal, poop, false, {}, {}, Host::None, "", false, false},
      {"Ingredient",
       poopGoal,
       plain,
       true,
       {{"Ingredient_X", 1}, {"Ingredient_X_New", 1}},
       {},
       Host::None,
       "GoalExit(0.75,0)"},
      {"Liquid",
       normal,
       plain,
       true,
       {{"Liquid_X", 1}, {"Liquid_X_New", 1}},
       {{"SetPouringStage", "X"}},
       Host::Catalogue},
      {"Liquid",
       poopGoal,
       poop,
       false,
       {{"Liquid_Poop_New", 1}},
       {{"SetPouringStage", "Poop"}},
       Host::Catalogue,
       "",
       true,
       true},
      {"Liquid", normal, poop, false, {}, {{"SetPouringStage", "Poop"}}, Host::Catalogue, "", false},
      {"CutType", normal, plain, true, {{"X", 1}, {"X_New", 1}}, {{"StartCuttingStage", "StarCut"}}},
      {"Topping",
       normal,
       paid,
       true,
       {{"Topping_X", 1}, {"Topping_X_New", 1}, {"Topping_XRVWatched", 1}},
       {{"SelectTopping", "X"}}},
      {"Topping", vipLevel, vip, false, {{"Topping_XRVWatched", 1}}, {{"SelectTopping", "X"}}},
      {"Topping", cone, plain, true, {{"Topping_X", 1}, {"Ice Cream Topping_X_New", 1}}, {{"SelectTopping", "X"}}},
      {"Topping", waffle, plain, true, {{"Topping_X", 1}, {"Waffle Topping_X_New", 1}}, {{"SelectTopping", "X"}}},
      {"Topping", popsicle, plain, true, {{"Topping_X", 1}, {"Waffle Topping_X_New", 1}}, {}},
      {"IceCreamCone",
       cone,
       plain,
       true,
       {{"Ice Cream Cone_X", 1}, {"Ice Cream Cone_X_New", 1}},
       {{"SelectCone", "X"}}},
      {"IceCreamLiquid",
       coneGoal,
       poop,
       false,
       {},
       {{"SetLiquidProperties", "Poop"}, {"StartPouringStage", ""}},
       Host::None,
       "",
       true,
       true},
      {"IceCreamFilling",
       coneGoal,
       poop,
       false,
       {{"Ice Cream Filling_PoopRVWatched", 1}},
       {{"SetFilling", "Poop"}},
       Host::None,
       "PlayGoalAnim(1)",
       true,
       true},
      {"IceCreamFilling",
       coneGoal,
       otherRevenge,
       false,
       {{"Ice Cream Filling_PepperRVWatched", 1}},
       {{"SetFilling", "Pepper"}},
       Host::None,
       "",
       true,
       true},
      {"IceCreamFilling",
       cone,
       poop,
       false,
       {{"Ice Cream Filling_PoopRVWatched", 1}},
       {{"SetFilling", "Poop"}},
       Host::None,
       "",
       false},
      {"IceCreamFilling", vipLevel, vip, false, {{"Ice Cream Filling_XRVWatched", 1}}, {{"SetFilling", "X"}}},
      {"IceCreamDip", cone, plain, false, {{"Ice Cream Dip_X_New", 1}}, {{"SetDip", "X"}}},
      {"SnowConeSyrup",
       normal,
       paid,
       true,
       {{"Snow Cone Syrup_X", 1}, {"Snow Cone Syrup_X_New", 1}, {"Snow Cone Syrup_XRVWatched", 1}},
       {{"SetSyrup", "X"}}},
      {"SnowConeSyrup", vipLevel, vip, false, {}, {{"SetSyrup", "X"}}},
      {"PopsicleMold",
       popsicle,
       plain,
       true,
       {{"Mold_X", 1}, {"Mold_X_New", 1}},
       {{"StartGame", "X"}},
       Host::LevelFlow},
      {"PopsicleIngredient",
       popsicle,
       poop,
       false,
       {{"Popsicle Ingredient_PoopRVWatched", 1}},
       {{"SelectIngredient", "Poop"}},
       Host::Catalogue,
       "",
       false},
      {"PopsicleSyrup",
       popsicle,
       paid,
       true,
       {{"Popsicle Syrup_X", 1}, {"Popsicle Syrup_X_New", 1}, {"Popsicle Syrup_XRVWatched", 1}},
       {{"SetLiquidProperties", "1"}}},
      {"PopsicleTopping",
       popsicle,
       plain,
       true,
       {{"Popsicle Topping_X", 1}, {"Popsicle Topping_X_New", 1}},
       {{"SetTopping", "X"}}},
      {"WaffleIngredient",
       waffle,
       plain,
       true,
       {{"Waffle Ingredient_X", 1}, {"Waffle Ingredient_X_New", 1}},
       {{"SelectIngredient", "X"}}},
      {"WaffleMold", waffle, plain, true, {{"Waffle Mold_X", 1}, {"Waffle Mold_X_New", 1}}, {{"SelectMold", "X"}}},
      {"WaffleSpread",
       waffle,
       plain,
       true,
       {{"Waffle Spread_X", 1}, {"Waffle Spread_X_New", 1}},
       {{"SelectSpread", "X"}},
       Host::Catalogue},
      {"WaffleWhippedCream", waffle, plain, false, {{"AWaffle Cream_X_New", 1}}, {{"SelectWhippedCream", "X"}}},
  };
  for (const Case& cs : cases) {
    const Kind& k = KindNamed(cs.kind);
    // The subtraction gives the row's index only because cs is a reference into the array; looping
    // by value would make it meaningless.
    SCOPED_TRACE(std::string(cs.kind) + " case " + std::to_string(&cs - cases));
    // The checks below compare whole key sets and running counts, so anything left over from the
    // previous case would fail this one.
    Reset();
    PlayLevel(cs.play);
    Flows flows = MakeFlows();
    // The filler at index 0 proves that the index is honoured: a pick that read the first record
    // would show "Filler" in the keys and calls.
    Catalogue* c = k.make({{"Filler"}, cs.item});
    // Must come before Select, since the case describes a pick of an item that is already
    // unlocked.
    if (cs.unlocked) engine::Prefs::SetInt(k.prefix + cs.item.name, 1);
    c->Select(1);

    // Compares the complete set, so a key written without being listed fails just as a missing one
    // does.
    EXPECT_EQ(ItemKeys(), cs.wantKeys);
    EXPECT_EQ(flows.Received(), cs.wantCalls);
    LevelManager* lm = LevelManager::Instance();
    // The pointer is used on the next lines, so a missing manager ends the whole test here,
    // remaining cases included.
    ASSERT_NE(lm, nullptr);
    EXPECT_EQ(lm->customerSatisfied, cs.wantSatisfied);
    EXPECT_EQ(lm->revengeSatisfied, cs.wantRevengeMet);
    std::vector<std::string> goal;
    if (*cs.wantGoal) goal.push_back(cs.wantGoal);
    EXPECT_EQ(GoalCalls(flows.ui), goal);
    // The panel's scroll hint stops every routine of the screen controller, not the goal's.
    flows.ui->StopMoveScrollBar();
    // The hint is stopped a second time with its flag forced on, so the goal routine has to
    // survive the stop whatever state the first call found.
    flows.ui->scrollBarMoving = true;
    flows.ui->StopMoveScrollBar();

    // Stopping the host's routines stops the pick's routine; stopping the other one's does not.
    auto* catalogue = dynamic_cast<engine::Component*>(c);
    // The level-side object used for the stops below. It is null for Host::None, which is harmless
    // because each later use requires another host. The casts give the branches one common pointer
    // type.
    engine::Component* flow = cs.host == Host::None                    ? nullptr
                              : std::string(cs.kind) == "PopsicleMold" ? static_cast<engine::Component*>(flows.popsicle)
                              : std::string(cs.kind) == "WaffleSpread" ? static_cast<engine::Component*>(flows.waffle)
                                                                       : flows.regular;
    // Stops the object that should not be the host. If the routine were running there after all,
    // it would die now and the count below would be 0 instead of 1.
    if (cs.host == Host::Catalogue) flow->StopAllRoutines();
    if (cs.host == Host::LevelFlow) catalogue->StopAllRoutines();
    eng->RunFrames(kRoutineFrames);
    EXPECT_EQ(flows.RoutinesFinished(), cs.host == Host::None ? 0 : 1) << "spared by the other object";
    // Asked again after the stops and the frames: the panel must still show the same outcome, with
    // no goal routine started late.
    EXPECT_EQ(GoalCalls(flows.ui), goal);
    if (!goal.empty()) {
      // The goal routine outlasts the frames run so far, so it gets 120 more steps to reach its
      // end, where the panel is switched off.
      for (int i = 0; i < 120; ++i) eng->Step();
      EXPECT_FALSE(flows.ui->goalAnim->gameObject()->activeSelf()) << "the goal routine ran on to the panel's exit";
    }
    if (cs.host != Host::None) {
      // A second pick on the same catalogue starts a fresh routine, this time to be stopped on its
      // expected host before any frame runs.
      c->Select(1);
      (cs.host == Host::Catalogue ? catalogue : flow)->StopAllRoutines();
      eng->RunFrames(kRoutineFrames);
      // The 1 is left from the first pick. In the popsicle and waffle flows, which keep counts, a
      // second routine that escaped the stop would make it 2.
      EXPECT_EQ(flows.RoutinesFinished(), 1) << "stopped with its host";
    }
  }
}

// A pick with no level of its kind in play changes the keys and reports, never crashes.
TEST_F(SelectTest, APickWithoutItsLevelIsReported) {
  // Runs every other kind without calling MakeFlows, so the pick finds no flow to hand its record
  // to.
  for (const Kind& k : kinds) {
    if (std::string(k.label) == "Ingredient") continue;  // it loads its own level
    SCOPED_TRACE(k.label);
    Reset();
    // A topping's receiver depends on the level's kind, and in a popsicle level the pick calls
    // none, so this one kind gets a regular level, where a receiver is expected and absent.
    PlayLevel({.kind = std::string(k.label) == "Topping" ? LevelType::Regular : LevelType::None});
    Catalogue* c = k.make({{"X"}});
    // Opened after the catalogue is made and just before the pick, so messages from the setup
    // cannot satisfy the check.
    engine::LogCapture log;
    c->Select(0);
    // Either wording will do, and more than one message is accepted; only silence fails.
    EXPECT_GE(log.Count("takes the pick") + log.Count("no ingredient catalogue"), 1);
  }
}

}  // namespace
}  // namespace game::testing
