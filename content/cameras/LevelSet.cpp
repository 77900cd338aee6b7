// The dessert counter the shots of the "Level" scene frame: floor, back wall and the counter
// whose top is the work surface.
#include "content/cameras/LevelLayout.h"
#include "engine/core/Core.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/TexturePatterns.h"

using namespace engine;
namespace L = content::layout;

namespace {

std::shared_ptr<Material> Lit(const Color& c, std::shared_ptr<Texture2D> texture = nullptr) {
  auto m = std::make_shared<Material>("Lit");
  m->SetColor(c);
  if (texture) m->SetMainTexture(std::move(texture));
  return m;
}

void Put(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
         const Vec3& position) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition(position);
  go->AddComponent<MeshFilter>(std::move(mesh));
  go->AddComponent<MeshRenderer>(std::move(material));
}

// A box by its corners, its checker tiled so that every piece of the counter top shows squares of
// one size, aligned across the pieces.
void Slab(const char* name, Transform* parent, const Vec3& mn, const Vec3& mx, std::shared_ptr<Material> material,
          const Vec2& tile = Vec2(0)) {
  Vec3 size = mx - mn;
  if (tile.x > 0) {
    material = material->Clone();
    material->SetTextureScale("_MainTex", {size.x / tile.x, size.z / tile.y});
    material->SetTextureOffset("_MainTex", {mn.x / tile.x, mn.z / tile.y});
  }
  Put(name, parent, Shapes::Box(size), std::move(material), (mn + mx) * 0.5f);
}

GameObject* BuildSet() {
  GameObject* root = GameObject::Create("Restaurant");
  Transform* t = root->transform();
  auto tiles = TexturePatterns::Checker(256, 8, {0.97f, 0.93f, 0.88f, 1}, {0.86f, 0.76f, 0.7f, 1});
  auto floor = Lit(Colors::White, tiles);
  floor->SetTextureScale("_MainTex", {3, 3});
  Put("Floor", t, Shapes::PlaneGrid(30, 30, 2, 2), floor, {0, L::kFloor, 2});
  Put("Back Wall", t, Shapes::Box({30, 14, 0.4f}), Lit({0.98f, 0.8f, 0.82f, 1}), {0, L::kFloor + 7, 11});

  // The counter, with a well in its middle, open on the customers' side, where the regular level
  // works on its own board; a cover fills the well for every other kind of level.
  auto body = Lit({0.55f, 0.78f, 0.86f, 1});
  auto top = Lit(Colors::White, TexturePatterns::Checker(128, 4, {1, 1, 1, 1}, {0.95f, 0.95f, 0.97f, 1}));
  const Vec2 tile{12.4f / 4, 5.4f / 4};  // four squares each way over the whole top
  const float x0 = -6, x1 = 6, z0 = -2.5f, z1 = 2.5f, y0 = L::kFloor, yTop = L::kCounterTop - 0.2f;
  const float wx0 = L::kWellMinX, wx1 = L::kWellMaxX, wz0 = L::kWellBackZ;
  GameObject* counter = GameObject::Create("Counter", t);
  Transform* c = counter->transform();
  Slab("Counter Back", c, {x0, y0, z0}, {x1, yTop, wz0}, body);
  Slab("Counter Left", c, {x0, y0, wz0}, {wx0, yTop, z1}, body);
  Slab("Counter Right", c, {wx1, y0, wz0}, {x1, yTop, z1}, body);
  Slab("Well Base", c, {wx0, y0, wz0}, {wx1, L::kRegularBoard - 0.1f, z1}, body);
  Slab("Counter Top Back", c, {-6.2f, yTop, -2.7f}, {6.2f, L::kCounterTop, wz0}, top, tile);
  Slab("Counter Top Left", c, {-6.2f, yTop, wz0}, {wx0, L::kCounterTop, 2.7f}, top, tile);
  Slab("Counter Top Right", c, {wx1, yTop, wz0}, {6.2f, L::kCounterTop, 2.7f}, top, tile);
  GameObject* cover = GameObject::Create(L::kWellCoverName, t);
  Slab("Cover Body", cover->transform(), {wx0, L::kRegularBoard - 0.1f, wz0}, {wx1, yTop, z1}, body);
  Slab("Cover Top", cover->transform(), {wx0, yTop, wz0}, {wx1, L::kCounterTop, 2.7f}, top, tile);
  return root;
}

const bool registered = [] {
  Prefabs::Register("LevelScene/Restaurant", BuildSet);
  return true;
}();

}  // namespace
