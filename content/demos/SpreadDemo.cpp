// "SpreadDemo": the piled heap on the counter and the rig just after piling, its right spatula
// over the heap. Strokes of the finger drag the spatula over the heap, which flattens under its
// probe into a sheet; at 95 % the sheet is done and the spatulas slide out. Play it with
// data/scripts/spread_demo.txt.
#include <cstdio>
#include <string>
#include <vector>

#include "content/demos/ToolDemoStage.h"
#include "content/tools/Surfaces.h"
#include "engine/core/Core.h"
#include "game/core/HandController.h"
#include "game/core/InputManager.h"
#include "game/tools/ShapesMorphers.h"
#include "game/tools/SpatulaManager.h"
#include "game/ui/UIController.h"

using namespace engine;
using namespace content::demos;

namespace {

// Plays the regular level flow's part from the end of piling to the end of spreading.
class SpreadDemoDriver : public Component {
 public:
  game::IngredientLevelManager* level = nullptr;
  game::SpatulaManager* rig = nullptr;
  Ref<GameObject> spread;

  void OnStart() override { StartRoutine(Run()); }

 private:
  Routine Run() {
    DemoLog log("SpreadDemo");
    if (auto* input = game::InputManager::Instance()) input->isRotated = true;
    co_await NextFrame{};
    // Where piling leaves the rig: the left spatula out of the picture and switched off, the
    // right one over the heap with its probe on, the rig's clip at its last frame.
    if (game::SpatulaSpread* left = rig->spatulas[0].get()) {
      Vec3 p = left->transform()->position();
      left->transform()->SetPosition({25, p.y, p.z});
      left->gameObject()->SetActive(false);
    }
    if (auto* hands = game::HandController::Instance())
      for (int i = 0; i < 2; ++i) rig->StartRoutine(hands->MoveHand(i, rig->spatulas[i]->HoldHandPoint, 0, true));
    rig->pileControllers[1]->gameObject()->SetActive(true);
    rig->anim->SetEnabled(true);
    rig->anim->Play("Spatula_Pile", 0, 0.97f);
    co_await NextFrame{};
    // The flow's spreading set-up, then the rig's own switch to spreading.
    level->SetSpreadingState();
    rig->ChangeToSpreadState();
    log("spreading: stroke the spatula over the heap");
    // The flow follows the spread's reports, and at its mark finishes the sheet and sends the
    // spatulas out.
    auto* morph = spread->GetComponent<game::SpreadShapesMorpher>();
    int shown = 0;
    while (level->currentLevelState == game::LevelStates::SPREADING) {
      co_await NextFrame{};
      float p = morph ? morph->Fraction() : 0;
      if (static_cast<int>(p * 10) > shown) {
        shown = static_cast<int>(p * 10);
        log("spread " + std::to_string(shown * 10) + " %");
      }
    }
    char done[64];
    std::snprintf(done, sizeof done, "spread complete at %.3f", morph ? morph->Fraction() : 0.0f);
    log(done);
    auto out = [this] {
      for (auto& s : rig->spatulas)
        if (s && s->transform()->position().x > -25) return false;
      return true;
    };
    while (!out()) co_await NextFrame{};
    log("spatulas out");
  }
};

void Build(Scene&) {
  ToolStage stage = BuildToolStage(9, true);
  game::IngredientLevelManager* level = stage.level;
  Transform* root = stage.root->transform();
  game::SpatulaManager* rig = AddSpatulaRig(stage);
  std::vector<game::SpatulaBoxCast*> probes = RigProbes(rig);
  const Color jelly{0.93f, 0.3f, 0.42f, 1};
  GameObject* spread = content::tools::BuildSpread(root, jelly, probes.size() > 1 ? probes[1] : nullptr);
  level->IngredientSpread = spread;
  level->IngredientSpreadComplete = content::tools::BuildSpreadComplete(root, jelly);
  auto* driver = stage.root->AddComponent<SpreadDemoDriver>();
  driver->level = level;
  driver->rig = rig;
  driver->spread = spread;
}

const bool registered = [] {
  SceneManager::Register("SpreadDemo", Build);
  return true;
}();

}  // namespace
