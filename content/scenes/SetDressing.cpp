// Paints the "Level" scene's counter set: a papered back wall with a wainscot, a wooden work top,
// a tiled counter front and a plank floor. Only materials change and trim without colliders is
// added, so nothing the game touches moves.
#include "content/scenes/SetDressing.h"

#include <cmath>

#include "content/cameras/LevelLayout.h"
#include "engine/core/AssetCaches.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/TexturePatterns.h"

using namespace engine;
namespace L = content::layout;
namespace TP = engine::TexturePatterns;

namespace content::scenes {
namespace {

// World units of wall one repeat of the paper covers (four stripes).
constexpr float kPaperRepeat = 4;

// Two tones of pink stripe with a small cream flower on every other stripe.
std::shared_ptr<Texture2D> Wallpaper() {
  static MadeAsset texture([] {
    const Color base{0.98f, 0.8f, 0.82f, 1}, stripe{0.95f, 0.72f, 0.76f, 1}, flower{1, 0.95f, 0.88f, 1},
        heart{0.93f, 0.5f, 0.6f, 1};
    auto t = TP::Painted(256, [&](float u, float v) {
      float x = u * 4, fx = x - std::floor(x);
      Color c = fx < 0.5f ? base : stripe;
      // A thin line at each stripe's edge.
      if (std::fabs(fx - 0.5f) < 0.012f || fx < 0.012f || fx > 0.988f) c = c * 0.94f;
      // Flowers on the light stripes, two per repeat, staggered.
      int column = static_cast<int>(x);
      float cy = (column % 2 == 0 ? 0.25f : 0.75f);
      float dx = (fx - 0.25f) * 4, dy = (v - cy) * 4 * 4;
      dy = dy - std::round(dy / 8) * 8;
      float r = std::hypot(dx, dy / 4), a = std::atan2(dy / 4, dx);
      float petal = 0.35f + 0.15f * std::cos(a * 5);
      if (fx < 0.5f && r < 0.12f) return heart;
      if (fx < 0.5f && r < petal) return flower;
      c.a = 1;
      return c;
    });
    t->name = "Wallpaper";
    return t;
  });
  return texture.Get();
}

std::shared_ptr<Texture2D> Worktop() {
  static MadeAsset texture([] { return TP::WoodPlanks(256, 4, {0.86f, 0.66f, 0.46f, 1}, {0.62f, 0.42f, 0.27f, 1}); });
  return texture.Get();
}

std::shared_ptr<Texture2D> FloorBoards() {
  static MadeAsset texture([] { return TP::WoodPlanks(256, 6, {0.72f, 0.5f, 0.36f, 1}, {0.5f, 0.32f, 0.22f, 1}); });
  return texture.Get();
}

std::shared_ptr<Texture2D> FrontTiles() {
  static MadeAsset texture(
      [] { return TP::Tiles(128, 4, {0.58f, 0.82f, 0.84f, 1}, {0.93f, 0.95f, 0.94f, 1}, 0.07f); });
  return texture.Get();
}

Vec3 SizeOf(GameObject* go) {
  auto* filter = go->GetComponent<MeshFilter>();
  return filter && filter->sharedMesh() ? filter->sharedMesh()->bounds.size() : Vec3(1);
}

// Gives the object's renderer its own material showing `texture`, repeated `repeat` times.
void Paint(Transform* t, const std::shared_ptr<Texture2D>& texture, const Vec2& repeat, const Vec2& offset = Vec2(0)) {
  if (!t) return;
  auto* renderer = t->gameObject()->GetComponent<MeshRenderer>();
  if (!renderer || !renderer->sharedMaterial()) return;
  auto m = renderer->sharedMaterial()->Clone();
  m->SetColor(Colors::White);
  m->SetMainTexture(texture);
  m->SetTextureScale("_MainTex", repeat);
  m->SetTextureOffset("_MainTex", offset);
  renderer->SetSharedMaterial(std::move(m));
}

// The counter's body and top slabs under `parent`: tops get boards (grain across the counter, one
// board size on every piece, aligned), bodies tiles a quarter unit square.
void PaintCounter(Transform* parent) {
  if (!parent) return;
  for (int i = 0; i < parent->childCount(); ++i) {
    Transform* slab = parent->GetChild(i);
    const std::string& name = slab->gameObject()->name;
    Vec3 size = SizeOf(slab->gameObject());
    Vec3 at = slab->position() - size * 0.5f;
    if (name.find("Top") != std::string::npos) {
      constexpr float kRepeat = 2.4f;  // one texture of four boards
      Paint(slab, Worktop(), {size.x / kRepeat, size.z / kRepeat}, {at.x / kRepeat, at.z / kRepeat});
    } else {
      constexpr float kTile = 2.0f;  // four tiles of half a unit
      Paint(slab, FrontTiles(), {std::max(size.x, size.z) / kTile, size.y / kTile}, {at.x / kTile, at.y / kTile});
    }
  }
}

void Trim(const char* name, Transform* parent, const Vec3& size, const Vec3& at, const Color& colour) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition(at);
  go->AddComponent<MeshFilter>(Shapes::Box(size));
  auto m = std::make_shared<Material>("Lit");
  m->SetColor(colour);
  go->AddComponent<MeshRenderer>(std::move(m));
}

// A wainscot below a rail, and a skirting board, along a wall: `face` is the foot of the wall's
// face in the middle of its length, `along` its length's axis and `out` the way into the room.
void Panelling(Transform* t, const char* wall, const Vec3& face, const Vec3& along, float length, const Vec3& out) {
  auto box = [&](float depth, float height) { return glm::abs(along * length + out * depth) + Vec3(0, height, 0); };
  auto at = [&](float depth, float y) { return face + out * (depth / 2) + Vec3(0, y, 0); };
  const std::string w(wall);
  Trim((w + " Wainscot").c_str(), t, box(0.08f, 2.6f), at(0.08f, 1.3f), {0.99f, 0.93f, 0.88f, 1});
  Trim((w + " Chair Rail").c_str(), t, box(0.16f, 0.16f), at(0.16f, 2.65f), {0.9f, 0.55f, 0.6f, 1});
  Trim((w + " Skirting").c_str(), t, box(0.14f, 0.3f), at(0.14f, 0.15f), {0.82f, 0.5f, 0.55f, 1});
}

}  // namespace

void DressSet(GameObject* restaurant) {
  if (!restaurant) return;
  Transform* t = restaurant->transform();
  if (Transform* wall = t->Find("Back Wall")) {
    Vec3 size = SizeOf(wall->gameObject());
    Paint(wall, Wallpaper(), {size.x / kPaperRepeat, size.y / kPaperRepeat});
    // The wall goes on up past the top of the tallest shots, under a cornice at the old top.
    const Vec3 top = wall->position() + Vec3(0, size.y / 2, 0);
    GameObject* upper = GameObject::Create("Upper Wall", t);
    upper->transform()->SetPosition(top + Vec3(0, 5, 0));
    upper->AddComponent<MeshFilter>(Shapes::Box({size.x, 10, size.z}));
    upper->AddComponent<MeshRenderer>(std::make_shared<Material>("Lit"));
    Paint(upper->transform(), Wallpaper(), {size.x / kPaperRepeat, 10 / kPaperRepeat}, {0, size.y / kPaperRepeat});
    Trim("Cornice", t, {size.x, 0.3f, 0.3f}, top - Vec3(0, 0, size.z / 2 + 0.1f), {0.99f, 0.93f, 0.88f, 1});
    Panelling(t, "Back", {0, L::kFloor, wall->position().z - size.z / 2}, {1, 0, 0}, size.x, {0, 0, -1});
  }
  // A papered side wall left of the counter: the shots that look along -x (the regular board, the
  // snow cone's syrup) would otherwise see past the counter's end into nothing.
  {
    const Vec3 size{0.4f, 24, 24};
    const float x = -9.5f;
    GameObject* side = GameObject::Create("Side Wall", t);
    side->transform()->SetPosition({x, L::kFloor + 12, -1});
    side->AddComponent<MeshFilter>(Shapes::Box(size));
    side->AddComponent<MeshRenderer>(std::make_shared<Material>("Lit"));
    Paint(side->transform(), Wallpaper(), {size.z / kPaperRepeat, size.y / kPaperRepeat});
    Panelling(t, "Side", {x + size.x / 2, L::kFloor, -1}, {0, 0, 1}, size.z, {1, 0, 0});
  }
  if (Transform* floor = t->Find("Floor")) Paint(floor, FloorBoards(), {10, 10});
  PaintCounter(t->Find("Counter"));
  if (Transform* cover = t->Find(L::kWellCoverName)) PaintCounter(cover);
}

}  // namespace content::scenes
