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

GameObject* BuildSet() {
  GameObject* root = GameObject::Create("Restaurant");
  Transform* t = root->transform();
  auto tiles = TexturePatterns::Checker(256, 8, {0.97f, 0.93f, 0.88f, 1}, {0.86f, 0.76f, 0.7f, 1});
  auto floor = Lit(Colors::White, tiles);
  floor->SetTextureScale("_MainTex", {3, 3});
  Put("Floor", t, Shapes::PlaneGrid(30, 30, 2, 2), floor, {0, L::kFloor, 2});
  Put("Back Wall", t, Shapes::Box({30, 14, 0.4f}), Lit({0.98f, 0.8f, 0.82f, 1}), {0, L::kFloor + 7, 11});
  Put("Counter", t, Shapes::Box({12, 2.8f, 5}), Lit({0.55f, 0.78f, 0.86f, 1}), {0, L::kFloor + 1.4f, 0});
  auto top = TexturePatterns::Checker(128, 4, {1, 1, 1, 1}, {0.95f, 0.95f, 0.97f, 1});
  Put("Counter Top", t, Shapes::Box({12.4f, 0.2f, 5.4f}), Lit(Colors::White, top), {0, L::kCounterTop - 0.1f, 0});
  return root;
}

const bool registered = [] {
  Prefabs::Register("LevelScene/Restaurant", BuildSet);
  return true;
}();

}  // namespace
