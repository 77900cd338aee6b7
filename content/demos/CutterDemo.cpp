// "CutterDemo": the finished spread on the counter and the seven shape cutters in turn (grid,
// star, poop, flower, heart, diamond, fidget pop). A swipe down presses the cutter in; the spread gives way to the cut
// pieces, which jump out and fall back; after the interstitial the next cutter comes. Play it
// with data/scripts/cutter_demo.txt, which swipes down again and again.
#include <string>

#include "content/demos/ToolDemoStage.h"
#include "content/tools/Surfaces.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/pool/PoolManager.h"
#include "game/core/CameraManager.h"
#include "game/core/HandController.h"
#include "game/tools/ShapeCutter.h"

using namespace engine;
using namespace content::demos;

namespace {

const char* const kCutters[] = {"Tools/GridCut",  "Tools/StarCut",    "Tools/PoopCut",     "Tools/FlowerCut",
                                "Tools/HeartCut", "Tools/DiamondCut", "Tools/FidgetPopCut"};

// Plays the regular level flow's part of the cutting stage, once per cutter.
class CutterDemoDriver : public Component {
 public:
  game::IngredientLevelManager* level = nullptr;

  void OnStart() override { StartRoutine(Run()); }

 private:
  Routine Run() {
    DemoLog log("CutterDemo");
    Transform* root = level->transform();
    int cuts = 0;
    for (const char* path : kCutters) {
      level->currentLevelState = game::LevelStates::CUTTING;
      // The flow turns to the scraping shot after each cut.
      if (auto* cameras = game::CameraManager::Instance()) cameras->ActivateCamera(10);
      level->IngredientSpreadComplete->SetActive(true);
      GameObject* cutter = PoolManager::Spawn(Prefabs::Load(path), root);
      log(std::string(path + 6) + ": swipe down to cut");
      while (level->currentLevelState != game::LevelStates::SCRAPPING) co_await NextFrame{};
      GameObject* pieces = level->JellySpreadToScrap.get();
      int jumped = pieces ? static_cast<int>(pieces->GetComponentsInChildren<Rigidbody>().size()) : 0;
      ++cuts;
      log("cut " + std::to_string(cuts) + ": " + std::to_string(jumped) + " pieces handed on for scraping");
      // The scraping set-up hides the cutter and takes the hands back before it goes.
      if (auto* c = cutter->GetComponent<game::ShapeCutter>(); c && c->JellyCutter) c->JellyCutter->SetActive(false);
      if (auto* hands = game::HandController::Instance()) hands->ResetHandPositions(false);
      PoolManager::Despawn(cutter);
    }
    log("seven cuts");
  }
};

void Build(Scene&) {
  ToolStage stage = BuildToolStage(10, true);
  stage.level->IngredientSpreadComplete =
      content::tools::BuildSpreadComplete(stage.root->transform(), {0.93f, 0.3f, 0.42f, 1});
  stage.root->AddComponent<CutterDemoDriver>()->level = stage.level;
}

const bool registered = [] {
  SceneManager::Register("CutterDemo", Build);
  return true;
}();

}  // namespace
