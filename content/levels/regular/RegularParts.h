// What the regular level's templates, bottle, shaker and topping pieces share: where the level
// stands, its physics layers, the looks of the six ingredients, the projected aim mark, a few
// procedural shapes the engine's set lacks, and the builders the templates put together.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/cameras/LevelLayout.h"
#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/core/ItemTypes.h"

namespace engine {
class Renderer;
}
namespace game {
class MeshMorphing;
}

namespace content::regular {

// Named at start-up: the smash pieces the bottle's pour ray soaks ("Ingredient"), the topping
// pieces ("Topping").
inline constexpr int kIngredientLayer = 8;
inline constexpr int kToppingLayer = 14;

// The level's board: the jelly's smash copies stand at this world height, and so does the rest.
inline constexpr float kGroundY = layout::kRegularBoard;
// The serving cup, right of the work spot on the regular shots (level space).
inline constexpr engine::Vec3 kCupAt{layout::kRegularCupSpot.x - layout::kRegularWorkSpot.x,
                                     layout::kRegularCupSpot.y - layout::kRegularWorkSpot.y,
                                     layout::kRegularCupSpot.z - layout::kRegularWorkSpot.z};

// The aim mark under a bottle or a shaker: a ring projected straight down, switched off.
engine::GameObject* Cursor(engine::Transform* parent, const engine::Vec3& localPosition, float radius,
                           const engine::Color& colour);

// A column standing on the y axis from -height / 2 to height / 2, its radius going from `bottom`
// to `top`, capped at both ends.
std::shared_ptr<engine::Mesh> Tapered(float bottom, float top, float height, int segments = 24);

// A tube through the points with a radius per point; its ends are closed. `sides` around.
std::shared_ptr<engine::Mesh> Tube(const std::vector<engine::Vec3>& path, const std::vector<float>& radii,
                                   int sides = 10);
// A closed loop of tube through the points (the last joins the first).
std::shared_ptr<engine::Mesh> Loop(const std::vector<engine::Vec3>& path, float radius, int sides = 10);

// A copy of the mesh with every vertex moved by `bend`, normals and bounds recalculated.
std::shared_ptr<engine::Mesh> Bent(const engine::Mesh& mesh, const std::function<engine::Vec3(engine::Vec3)>& bend);

// How one ingredient looks: its own colour, a second one (rind, chips, flecks), and its crumbs'.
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
// The builders of the smash pieces: the soak-in tint over a piece's renderers; a soft piece (a
// held body that the spatulas flatten through two shapes into the type's heap, throwing out its
// bits); a hard piece (a whole one with its shards hidden inside it, broken over five hits).
void AddMix(engine::GameObject* go, const std::vector<engine::Renderer*>& renderers);
game::MeshMorphing* SoftPiece(const char* name, engine::Transform* parent, const std::shared_ptr<engine::Mesh>& base,
                              std::vector<std::shared_ptr<engine::Material>> materials, game::IngredientType type);
struct Shard {
  std::shared_ptr<engine::Mesh> mesh;
  engine::Vec3 at{0};
  engine::Vec3 box{0.1f};  // collider size
};
// Whether any copy still shows a shard of the set, for a made set of shards: a set may hold one
// mesh several times (a bar's squares), so only holders beyond the set itself count.
bool Held(const std::vector<Shard>& shards);
engine::GameObject* HardPiece(const char* name, const std::shared_ptr<engine::Mesh>& whole,
                              const engine::Vec3& wholeBox, const std::vector<Shard>& shards,
                              const std::shared_ptr<engine::Material>& material, float mass,
                              std::shared_ptr<engine::Material> wholeMaterial = nullptr, float boxBase = 0);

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
