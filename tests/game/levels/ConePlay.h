// The cone level's fixture: the real template played stage by stage by the finger and the panels'
// picks, keeping the states the flow passes through.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"
#include "game/catalogues/IceCreamConeManager.h"
#include "game/catalogues/IceCreamDipManager.h"
#include "game/catalogues/IceCreamFillingManager.h"
#include "game/catalogues/IceCreamLiquidManager.h"
#include "game/catalogues/ToppingManager.h"
#include "game/core/PlayerData.h"
#include "game/levels/kinds/IceCreamLevelManager.h"
#include "tests/game/levels/StationLevelFixture.h"

namespace game::testing {

// Keeps every state the flow passes through, once each, in order.
class StateTrail : public engine::Component {
 public:
  using States = IceCreamLevelStates;
  std::vector<States> states;
  void OnFrame() override {
    IceCreamLevelManager* cone = IceCreamLevelManager::Instance();
    // A new entry is made when the state differs from the last one kept, so a state held for a
    // hundred frames is one entry. The level manager may not exist yet in early frames, and those
    // are skipped. A state entered and left between two frames leaves no entry.
    if (cone && (states.empty() || states.back() != cone->currentLevelState)) states.push_back(cone->currentLevelState);
  }
};

class IceCreamLevelTest : public StationLevelFixture {
 protected:
  using States = IceCreamLevelStates;
  // Dereferences the instance unchecked, so wait for the level manager to exist first, as Pour
  // does.
  static IceCreamLevelManager& Cone() { return *IceCreamLevelManager::Instance(); }
  static int ConeIndex(ConeMoldType type) {
    auto& records = IceCreamConeManager::Instance()->coneProperties;
    for (size_t i = 0; i < records.size(); ++i)
      if (records[i].moldType == type) return static_cast<int>(i);
    // The failure is recorded without stopping the test, which goes on with the first cone.
    ADD_FAILURE() << "no cone of that kind";
    return 0;
  }
  void Start(bool dip, bool toppings) {
    StartKind(LevelType::IceCreamCone);
    // Before the cone pick reads them (the day's unlocks at boot may set them).
    PlayerData::DIPUNLOCKED.Set(dip ? 1 : 0);
    // Both flags are written on each start, locked or unlocked, so a test does not depend on what
    // boot left in them.
    PlayerData::TOPPINGSUNLOCKED.Set(toppings ? 1 : 0);
    trail = engine::GameObject::Create("Trail")->AddComponent<StateTrail>();
  }
  static std::vector<std::string> StepsEnded() {
    std::vector<std::string> names;
    for (const engine::services::Analytics::Record& r : engine::services::Analytics::Events())
      if (r.name == "miniLevelCompleted") names.push_back(r.params["miniMissionName"]);
    return names;
  }
  // Null entries and inactive dots are left out, so the count follows the stages this level shows,
  // not the size of the list.
  static int DotsShown() {
    return static_cast<int>(std::count_if(UI().stages.begin(), UI().stages.end(),
                                          [](auto& dot) { return dot && dot->gameObject()->activeSelf(); }));
  }
  // Told by the sprite: a visible dot counts once it carries the completed sprite.
  static int DotsLit() {
    return static_cast<int>(std::count_if(UI().stages.begin(), UI().stages.end(), [](auto& dot) {
      return dot && dot->gameObject()->activeSelf() && dot->sprite == UI().completedStageSprite;
    }));
  }
  // Takes the level from the cone panel to the end of pouring. Each pick waits for its panel, and
  // the finger waits for the spout to accept input.
  void Pour(ConeMoldType type) {
    Until([] { return IceCreamLevelManager::Instance() && Shown(UI().IceCreamConeMenu); }, "the cone panel");
    IceCreamConeManager::Instance()->Select(ConeIndex(type));
    Until([] { return Shown(UI().IceCreamLiquidMenu); }, "the liquid panel");
    IceCreamLiquidManager::Instance()->Select(0);
    Until([] { return Cone().pouringController->inputEnabled; }, "the spout");
    // One-second holds, twenty at most, so a pour that never ends fails the assertion below
    // instead of hanging.
    for (int i = 0; i < 20 && Cone().currentLevelState == States::POURING; ++i) Hold(270, 480, 1);
    ASSERT_NE(Cone().currentLevelState, States::POURING) << "pouring ends";
  }
  void Roll() {
    Until([] { return Cone().currentLevelState == States::ROLLING && Cone().rollingController->canRoll; }, "rolling");
    // Strokes of 340 pixels to the right, repeated until the roller stops accepting them.
    for (int i = 0; i < 20 && Cone().rollingController->canRoll; ++i) Drag({100, 480}, {440, 480}, 0.5f);
  }
  void ToDipPose() {
    Until([] { return Shown(UI().IceCreamDipMenu); }, "the dip panel");
    IceCreamDipManager::Instance()->Select(0);
    // Returns with canDip set, so the caller's next press can dip.
    Until([] { return Cone().canDip; }, "the cone over the bowl");
  }
  void Fill() {
    Until([] { return Shown(UI().IceCreamFillingMenu); }, "the filling panel");
    IceCreamFillingManager::Instance()->Select(0);
    // Stops as soon as the state leaves FILLING. Running out of holds is not reported here; the
    // caller's next wait shows it.
    for (int i = 0; i < 20 && Cone().currentLevelState == States::FILLING; ++i) Hold(270, 480, 1);
  }
  void Toppings() {
    Until([] { return Shown(UI().ToppingMenu); }, "the topping panel");
    ToppingManager::Instance()->Select(0);
    Frames(60);
    for (int i = 0; i < 30 && Cone().currentLevelState == States::TOPPING; ++i) Hold(270, 480, 1);
  }
  // Null until Start has run.
  StateTrail* trail = nullptr;
};

}  // namespace game::testing
