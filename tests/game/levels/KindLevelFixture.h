// The real game booted to its counter for the popsicle and snow-cone levels: the level of the
// kind started as the progression starts it, the catalogue picks made as the panels would make
// them, the finger fed a frame at a time, and what a stage end leaves behind read back: the
// interstitials shown, the analytics steps, the camera, the lit dots and the time scale.
#pragma once
#include <string>
#include <vector>

#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "game/catalogues/PopsicleIngredientManager.h"
#include "game/catalogues/PopsicleLiquidManager.h"
#include "game/catalogues/PopsicleMoldManager.h"
#include "game/catalogues/PopsicleToppingManager.h"
#include "game/catalogues/SnowConeSyrupManager.h"
#include "game/core/CameraManager.h"
#include "game/core/CustomerData.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerData.h"
#include "game/levels/kinds/PopsicleLevelManager.h"
#include "game/levels/kinds/SnowConeLevelManager.h"
#include "game/ui/UIController.h"
#include "tests/game/StoredProgress.h"
#include "tests/game/tools/ToolFixture.h"

namespace game::testing {

class KindLevelFixture : public ToolFixture {
 protected:
  // A new player's game: its first level starts by itself as a popsicle level once the customer
  // stands at the counter. before runs on the store before the first frame.
  void StartPopsicle(const std::function<void()>& before = {}) {
    ASSERT_TRUE(BootToLevel(before));
    ASSERT_TRUE(StepUntil([] { return PopsicleLevelManager::Instance() != nullptr; }, 1200)) << "no popsicle level";
    popsicle = PopsicleLevelManager::Instance();
    Frames(2);
  }
  // A snow-cone level started from the counter, as the start screen starts it.
  void StartSnowCone(const std::function<void()>& before = {}) {
    ASSERT_TRUE(BootToLevel([&] {
      ThreeLevelsDone();
      if (before) before();
    }));
    ASSERT_TRUE(StepUntil([] { return CustomerReady(); }, 1200)) << "no customer at the counter";
    LevelManager* levels = LevelManager::Instance();
    levels->StartRoutine(levels->StartLevel(LevelType::SnowCone, 0));
    ASSERT_TRUE(StepUntil([] { return SnowConeLevelManager::Instance() != nullptr; })) << "no snow-cone level";
    snowCone = SnowConeLevelManager::Instance();
    Frames(2);
  }
  static bool CustomerReady();
  // A player in the middle of day 2 with three levels done and no daily reward due.
  static void ThreeLevelsDone() { MidDayTwo(); }

  // The picks, as the panels make them, by record name.
  template <class Catalogue, class Records>
  static int IndexOf(Catalogue* c, const Records& records, const std::string& name) {
    for (size_t i = 0; i < records.size(); ++i)
      if (records[i].name == name) return static_cast<int>(i);
    ADD_FAILURE() << "no record " << name;
    (void)c;
    return -1;
  }
  void PickMold(const std::string& name) {
    auto* c = PopsicleMoldManager::Instance();
    c->SelectMold(IndexOf(c, c->moldProperties, name));
  }
  void PickIngredient(const std::string& name) {
    auto* c = PopsicleIngredientManager::Instance();
    c->SelectIngredient(IndexOf(c, c->ingredientProperties, name));
  }
  void PickSyrup(const std::string& name) {
    auto* c = PopsicleLiquidManager::Instance();
    c->SetLiquid(IndexOf(c, c->liquidProperties, name));
  }
  void PickTopping(const std::string& name) {
    auto* c = PopsicleToppingManager::Instance();
    c->SelectTopping(IndexOf(c, c->toppingProperties, name));
  }
  void PickSnowConeSyrup(const std::string& name) {
    auto* c = SnowConeSyrupManager::Instance();
    c->SetSyrup(IndexOf(c, c->properties, name));
  }

  void Until(const std::function<bool()>& pred, const std::string& what, int maxFrames = 1800) {
    ASSERT_TRUE(StepUntil(pred, maxFrames)) << "never: " << what;
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

  // What stage ends leave behind.
  static std::vector<std::string> Placements() {
    std::vector<std::string> out;
    for (const auto& shown : engine::services::Ads::History()) out.push_back(shown.placement);
    return out;
  }
  // "start popsicle_mold 1", "end popsicle_mold 1", in order.
  static std::vector<std::string> Steps() {
    std::vector<std::string> out;
    for (const auto& e : engine::services::Analytics::Events()) {
      if (e.name != "miniLevelStarted" && e.name != "miniLevelCompleted") continue;
      out.push_back(std::string(e.name == "miniLevelStarted" ? "start " : "end ") +
                    e.params["miniMissionName"].get<std::string>() + " " +
                    std::to_string(e.params["miniMissionID"].get<int>()));
    }
    return out;
  }
  static int Camera() { return CameraManager::Instance() ? CameraManager::Instance()->activeCamera() : -1; }
  static UIController& UI() { return *UIController::Instance(); }

  PopsicleLevelManager* popsicle = nullptr;
  SnowConeLevelManager* snowCone = nullptr;
};

inline bool KindLevelFixture::CustomerReady() {
  return CustomerData::CURRENTCUSTOMERSTATE.Get() == CustomerData::CustomerState::Stand;
}

}  // namespace game::testing
