// What the regular level templates share: where the level stands, the "Ingredient" layer, the
// looks of the six ingredients, and the builders of the smash pieces, the roll cut and the serving
// cup that the templates put together.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/cameras/LevelLayout.h"
#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/catalogues/ItemTypes.h"

namespace content::regular {

// The level's board: the jelly's smash copies stand at this world height, and so does the rest.
inline constexpr float kGroundY = layout::kRegularBoard;
// The layer the bottle's pour ray looks for: the smash pieces.
inline constexpr int kIngredientLayer = 14;
// The serving cup, right of the work spot on the regular shots (level space).
inline constexpr engine::Vec3 kCupAt{layout::kRegularCupSpot.x - layout::kRegularWorkSpot.x,
                                     layout::kRegularCupSpot.y - layout::kRegularWorkSpot.y,
                                     layout::kRegularCupSpot.z - layout::kRegularWorkSpot.z};

// How one ingredient looks: its own colour, a second one (rind, chips, specks), and its crumbs'.
struct IngredientLook {
  engine::Color main;
  engine::Color second;
  engine::Color crumb;
};
const IngredientLook& LookOf(game::IngredientType type);
// The ingredients that have a template here.
const std::vector<game::IngredientType>& TemplateTypes();
// "Cookie" for IngredientType::Cookie: the name in the template paths.
std::string TypeName(game::IngredientType type);

// A "Mix" material: the ingredient's colour (and texture) as its base, the liquid blended over it.
std::shared_ptr<engine::Material> MixMaterial(const engine::Color& base,
                                              std::shared_ptr<engine::Texture2D> texture = nullptr);

// The smash piece template of a type ("Regular/Smash/Cookie"), built anew at every spawn.
const engine::Prefab* SmashPrefabOf(game::IngredientType type);
// Hidden crumbs of the ingredient scattered over the work area, under `parent`.
void AddCrumbs(engine::Transform* parent, game::IngredientType type);

// The roll cut's rig ("Regular/Roll"), built anew at every spawn.
const engine::Prefab* RollPrefab();

// The serving cup under `parent`, at kCupAt: holder of the cup models, drop boxes, roll points,
// effects.
engine::GameObject* BuildPaperCup(engine::Transform* parent);

// A mesh on the polar grid of content/tools split in two sub-meshes: the upper part draws with
// material 0 and the lower rim with material 1.
std::shared_ptr<engine::Mesh> TwoToneHeap(float radius, float height, int seed);

}  // namespace content::regular
