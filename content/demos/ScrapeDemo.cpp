// "ScrapeDemo": the grid-cut jelly pieces lie on the counter and the two spatulas come in behind
// them. Each press lowers the spatulas, which then run forward on their own, pushing the pieces
// toward the cup, until the lead spatula reaches the end of its pass; three passes clear the
// counter. Play it with data/scripts/scrape_demo.txt.
#include <cstdio>
#include <string>

#include "content/cameras/LevelLayout.h"
#include "content/demos/ToolDemoStage.h"
#include "content/levels/regular/RegularParts.h"
#include "content/tools/ToolParts.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Shapes.h"
#include "game/core/CameraManager.h"
#include "game/levels/regular/JellyCubeRb.h"
#include "game/levels/regular/PaperCup.h"
#include "game/tools/PileCollection.h"
#include "game/tools/ShapeCutter.h"
#include "game/tools/SpatulaManager.h"
#include "game/ui/UIController.h"

using namespace engine;
using namespace content::demos;
namespace L = content::layout;

namespace {

// Plays the regular level flow's part from the start of scraping to serving.
class ScrapeDemoDriver : public Component {
 public:
  game::IngredientLevelManager* level = nullptr;
  game::SpatulaManager* rig = nullptr;
  Ref<GameObject> pieces;

  void OnStart() override { StartRoutine(Run()); }
  // The flow measures the passes every physics step of its scraping state.
  void OnPhysicsStep() override {
    if (level->currentLevelState == game::LevelStates::SCRAPPING) rig->OnUpdate();
  }

 private:
  Routine Run() {
    DemoLog log("ScrapeDemo");
    co_await NextFrame{};
    // The flow's scraping set-up with the cut pieces.
    level->SetScrappingStage(pieces.get());
    log("scraping: press to run the spatulas along each pass");
    int pass = 0;
    while (rig->state == game::SpatulaState::SPATULA_SCRAP) {
      co_await NextFrame{};
      if (rig->ScrappingStageIndex > pass) {
        pass = rig->ScrappingStageIndex;
        char line[64];
        std::snprintf(line, sizeof line, "pass %d done, bar %.2f", pass, rig->currentProgress);
        log(line);
      }
    }
    log("three passes");
    // The flow serves from the counter shot.
    auto serving = [] {
      auto* cameras = game::CameraManager::Instance();
      return cameras && cameras->activeCamera() == 0;
    };
    while (!serving()) co_await NextFrame{};
    level->currentLevelState = game::LevelStates::SERVING;
    log("scraping complete, the dessert goes to the customer");
    // Once the cup has been checked: every piece of the cut belongs in it.
    co_await WaitSeconds{2};
    auto* cup = level->PaperCups->GetComponentInChildren<game::PaperCup>(true);
    const engine::Bounds inside = cup->boundry->bounds();
    int in = 0;
    for (const auto& cube : level->jellyCubes)
      in += cube && cube->gameObject()->activeInHierarchy() && cube->transform()->parent() == cup->transform() &&
            inside.Contains(cube->transform()->position());
    char line[64];
    std::snprintf(line, sizeof line, "%d of %zu pieces in the cup", in, level->jellyCubes.size());
    log(line);
  }
};

void Build(Scene&) {
  ToolStage stage = BuildToolStage(6, true);
  game::IngredientLevelManager* level = stage.level;
  Transform* root = stage.root->transform();
  game::SpatulaManager* rig = AddSpatulaRig(stage);

  // The regular level's own cup: its drop box, its inside and its solid floor and wall.
  GameObject* cups = Group("PaperCups", root);
  content::regular::BuildPaperCup(cups->transform());
  level->PaperCups = cups;

  // The end of the run: pushed pieces stop here.
  GameObject* collector = Group("PileCollection", root);
  collector->transform()->SetPosition({0, 0.3f, 1.15f});
  auto* trigger = collector->AddComponent<BoxCollider>();
  trigger->SetSize({3.6f, 0.6f, 0.3f});
  trigger->SetTrigger(true);
  collector->AddComponent<game::PileCollection>();

  // The pieces a grid cut leaves: loose on the counter, as the cutter hands them over.
  GameObject* cutter = PoolManager::Spawn(Prefabs::Load("Tools/GridCut"), root);
  cutter->GetComponent<game::ShapeCutter>()->SetEnabled(false);
  GameObject* pieces = cutter->transform()->Find("JellyPiecesParent")->gameObject();
  pieces->SetActive(true);
  for (auto* body : pieces->GetComponentsInChildren<Rigidbody>(true)) {
    body->SetKinematic(false);
    body->SetUseGravity(true);
    body->SetConstraints(RigidbodyConstraints::None);
  }

  auto* driver = stage.root->AddComponent<ScrapeDemoDriver>();
  driver->level = level;
  driver->rig = rig;
  driver->pieces = pieces;
}

const bool registered = [] {
  SceneManager::Register("ScrapeDemo", Build);
  return true;
}();

}  // namespace
