// "SmashDemo": three soft jelly pieces on the counter under the spatula rig. The hands take the
// spatulas, the player drags the hammering rig over the pieces until each has turned into a heap,
// then the rig piles everything up (the pile and the puddle grow into one heap) and readies the
// right spatula for spreading. Play it with data/scripts/smash_demo.txt.
#include <string>
#include <vector>

#include "content/demos/ToolDemoStage.h"
#include "content/tools/Surfaces.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "game/core/InputManager.h"
#include "game/core/PhysicsManager.h"
#include "game/levels/regular/PaperCup.h"
#include "game/tools/MeshMorphing.h"
#include "game/tools/ShapesMorphers.h"
#include "game/tools/SpatulaManager.h"
#include "game/tools/SpatulaSmashing.h"
#include "game/ui/UIController.h"

using namespace engine;
using namespace content::demos;

namespace {

const Vec3 kPieces[] = {{-0.15f, 0, -0.5f}, {0.25f, 0, 0.5f}, {-0.35f, 0, 0.05f}};

// Starts the regular level flow's smashing and follows the flow to the end of piling.
class SmashDemoDriver : public Component {
 public:
  game::IngredientLevelManager* level = nullptr;
  game::SpatulaManager* rig = nullptr;
  std::vector<Ref<game::MeshMorphing>> pieces;

  void OnStart() override { StartRoutine(Run()); }

 private:
  Routine Run() {
    DemoLog log("SmashDemo");
    if (auto* input = game::InputManager::Instance()) input->isRotated = true;
    log("the hands take the spatulas");
    co_await rig->StartRoutine(rig->MoveHandsToSpatulasSmashing());
    level->InitSmashing();
    level->currentLevelState = game::LevelStates::SMASHING;
    log("smashing: drag the spatulas over the pieces");
    // The flow measures the smashing, ends it and piles the pieces up.
    size_t smashed = 0;
    while (smashed < pieces.size()) {
      co_await NextFrame{};
      size_t now = 0;
      for (auto& p : pieces) now += p && p->finished ? 1 : 0;
      if (now > smashed) log("piece smashed (" + std::to_string(now) + " of " + std::to_string(pieces.size()) + ")");
      smashed = now;
    }
    while (level->currentLevelState == game::LevelStates::SMASHING) co_await NextFrame{};
    log("pieces smashed");
    log("piling: the rig gathers the pieces");
    while (level->currentLevelState != game::LevelStates::SPREADING) co_await NextFrame{};
    log("piling ended");
    while (rig->state != game::SpatulaState::SPATULA_SPREAD) co_await NextFrame{};
    log("spatula ready to spread");
  }
};

void Build(Scene&) {
  ToolStage stage = BuildToolStage(8, true);
  game::IngredientLevelManager* level = stage.level;
  Transform* root = stage.root->transform();

  game::SpatulaManager* rig = AddSpatulaRig(stage);
  std::vector<game::SpatulaBoxCast*> probes = RigProbes(rig);
  game::SpatulaBoxCast* right = probes.size() > 1 ? probes[1] : nullptr;

  GameObject* cups = Group("PaperCups", root);
  Group("PaperCup", cups->transform())->AddComponent<game::PaperCup>();
  level->PaperCups = cups;

  GameObject* puddle = content::tools::BuildPuddle(root, {1, 0.62f, 0.72f, 1}, probes);
  level->liquidOnGround = puddle;
  GameObject* pile = content::tools::BuildPile(root, {0.93f, 0.3f, 0.42f, 1}, probes);
  level->JellyPile = pile;
  level->IngredientSpread = content::tools::BuildSpread(root, {0.93f, 0.3f, 0.42f, 1}, right);
  level->IngredientSpreadComplete = content::tools::BuildSpreadComplete(root, {0.93f, 0.3f, 0.42f, 1});

  auto* driver = stage.root->AddComponent<SmashDemoDriver>();
  driver->level = level;
  driver->rig = rig;
  for (const Vec3& at : kPieces) {
    GameObject* piece = Instantiate(Prefabs::Load("Tools/SoftPiece"), at, QuatIdentity, root);
    level->IngredientPieces.emplace_back(piece);
    driver->pieces.emplace_back(piece->GetComponent<game::MeshMorphing>());
  }
}

const bool registered = [] {
  SceneManager::Register("SmashDemo", Build);
  return true;
}();

}  // namespace
