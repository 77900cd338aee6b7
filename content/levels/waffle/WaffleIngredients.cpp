// Every waffle ingredient's templates: "WaffleIngredients/<type>", the whole piece dropped into the
// dough, and "WaffleIngredients/<type>Pieces", the same piece as 10 to 14 kinematic chunks under a
// WaffleIngredient, which the whisk knocks loose.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/tools/ToolParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/Physics.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Shapes.h"
#include "game/levels/kinds/WaffleIngredient.h"

using namespace engine;
using content::tools::Lit;
using content::tools::Part;

namespace content::waffle {
namespace {

struct IngredientLook {
  const char* type;
  std::vector<Color> colours;  // the chunks take them in turn
  Vec3 size;                   // the whole piece's box
  bool round;                  // a ball or a slice, not a bar
  int chunks;
};

const IngredientLook kLooks[] = {
    {"Chocolate", {{0.36f, 0.2f, 0.1f, 1}}, {0.34f, 0.07f, 0.2f}, false, 12},
    {"Strawberry", {{0.9f, 0.15f, 0.22f, 1}, {1, 0.85f, 0.8f, 1}}, {0.2f, 0.22f, 0.2f}, true, 10},
    {"Banana", {{1, 0.93f, 0.62f, 1}}, {0.22f, 0.06f, 0.22f}, true, 10},
    {"Kiwi", {{0.45f, 0.75f, 0.2f, 1}, {0.95f, 0.95f, 0.8f, 1}}, {0.22f, 0.06f, 0.22f}, true, 11},
    {"Blueberry", {{0.25f, 0.3f, 0.7f, 1}}, {0.14f, 0.14f, 0.14f}, true, 10},
    {"Cookie", {{0.8f, 0.6f, 0.35f, 1}, {0.3f, 0.17f, 0.08f, 1}}, {0.26f, 0.05f, 0.26f}, true, 13},
    {"RainbowCandy",
     {{1, 0.35f, 0.4f, 1}, {1, 0.8f, 0.3f, 1}, {0.4f, 0.8f, 0.45f, 1}, {0.4f, 0.6f, 1, 1}},
     {0.22f, 0.22f, 0.22f},
     true,
     14},
};

std::shared_ptr<Mesh> Whole(const IngredientLook& look) {
  if (!look.round) return Shapes::Box(look.size);
  if (look.size.y < look.size.x * 0.5f) return Shapes::Cylinder(look.size.x / 2, look.size.y, 24);
  return Shapes::Sphere(look.size.x / 2, 16, 12);
}

GameObject* BuildWhole(const IngredientLook& look) {
  GameObject* go = GameObject::Create(look.type);
  Part("Piece", go->transform(), Whole(look), Lit(look.colours.front()));
  return go;
}

GameObject* BuildPieces(const IngredientLook& look) {
  GameObject* go = GameObject::Create(std::string(look.type) + "Pieces");
  go->AddComponent<game::WaffleIngredient>();
  // The chunks fill the whole piece's box: a grid of cells, one chunk per cell, in layers.
  const int n = look.chunks;
  const int across = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n) / 2)));
  const int layers = look.size.y < look.size.x * 0.5f ? 1 : 2;
  const int perLayer = (n + layers - 1) / layers;
  const int rows = (perLayer + across - 1) / across;
  const Vec3 cell(look.size.x / across, look.size.y / layers, look.size.z / rows);
  static MadeAsset ball([] { return Shapes::Sphere(0.5f, 10, 8); });
  static MadeAsset cube([] { return Shapes::Box(Vec3(1)); });
  auto chunkMesh = look.round ? ball.Get() : cube.Get();
  for (int i = 0; i < n; ++i) {
    int layer = i / perLayer, k = i % perLayer;
    Vec3 at((static_cast<float>(k % across) + 0.5f) * cell.x - look.size.x / 2,
            (static_cast<float>(layer) + 0.5f) * cell.y - look.size.y / 2,
            (static_cast<float>(k / across) + 0.5f) * cell.z - look.size.z / 2);
    Vec3 size = cell * 0.92f;
    GameObject* chunk = Part("Chunk" + std::to_string(i), go->transform(), chunkMesh,
                             Lit(look.colours[static_cast<size_t>(i) % look.colours.size()]), at, Vec3(0), size);
    auto* body = chunk->AddComponent<Rigidbody>();
    body->SetMass(0.02f);
    body->SetKinematic(true);
    auto* collider = chunk->AddComponent<SphereCollider>();
    collider->SetRadius(0.5f);
    chunk->AddComponent<game::WaffleIngredientPiece>();
  }
  return go;
}

const bool registered = [] {
  for (const IngredientLook& look : kLooks) {
    const std::string path = std::string("WaffleIngredients/") + look.type;
    Prefabs::Register(path, [&look] { return BuildWhole(look); });
    // Fresh each time: chunks knocked loose in one level stay loose.
    engine::PoolManager::SetFreshEachSpawn(Prefabs::Register(path + "Pieces", [&look] { return BuildPieces(look); }));
  }
  return true;
}();

}  // namespace
}  // namespace content::waffle
