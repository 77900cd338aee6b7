// The stage of the hand-tool demos: the services of the "Level" scene that the tools call
// (input, physics, sound, haptics, effects, hands, cameras, the screen controller with its
// progress bar), the restaurant's counter with a floor under it, and, for the regular tools, a
// stand-in regular level flow with its work-area box and object parents. Each demo's driver plays
// the level flow's part and logs each stage as "<Demo>: ...", also as the runner's status line.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/tools/SpatulaManager.h"

namespace content::demos {

struct ToolStage {
  engine::GameObject* root = nullptr;             // "Level": parent of the level's objects
  game::IngredientLevelManager* level = nullptr;  // null for a stage without the regular flow
};

// cameraIndex: the Level scene's shot to show; -1 leaves the camera to the demo.
ToolStage BuildToolStage(int cameraIndex, bool regularLevel);

// The spatula rig under the stage's root, handed to the level flow.
game::SpatulaManager* AddSpatulaRig(const ToolStage& stage);
// Its probes, the left spatula's first; the right one's is the piling probe and the spread's tool.
std::vector<game::SpatulaBoxCast*> RigProbes(game::SpatulaManager* rig);

// A parent object under the stage's root.
engine::GameObject* Group(const char* name, engine::Transform* parent);

// Logs "<demo>: <line>" and shows it as the status line.
class DemoLog {
 public:
  explicit DemoLog(std::string demo) : demo_(std::move(demo)) {}
  void operator()(const std::string& line);

 private:
  std::string demo_;
};

}  // namespace content::demos
