/*
 * Provides the aim mark and the simple shapes that the level's pieces are built from, and names
 * the two physics layers at start-up. Tube and Loop both feed TubeMesh, which sets a ring of
 * vertices across the path at each point, with Frame choosing the ring's axes and RingPoint
 * placing its corners. Tapered and Bent instead move the vertices of a cloned mesh and then
 * recalculate what depends on them. Held reads shared_ptr counts to tell whether a set of shards
 * is still in use elsewhere.
 */
#include "content/levels/regular/RegularParts.h"

#include <cmath>
#include <map>

#include "engine/core/AssetCaches.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"
#include "engine/render/Shapes.h"
#include "engine/render/Texture.h"

namespace content::regular {

using namespace engine;

// Compares each mesh's use count with the number of times the set itself holds it. Four shards
// sharing one mesh give 4 against 4, so not held; one outside copy makes it 5. The loops take
// shards by reference because a copied shard would add a holder and look like use. Null meshes are
// skipped, and an empty set is not held.
bool Held(const std::vector<Shard>& shards) {
  std::map<const engine::Mesh*, long> own;
  for (const Shard& s : shards)
    if (s.mesh) ++own[s.mesh.get()];
  for (const Shard& s : shards)
    if (s.mesh && s.mesh.use_count() > own[s.mesh.get()]) return true;
  return false;
}

namespace {

// A soft ring on a clear ground, with a dot in the middle: where the pour or the toppings land.
std::shared_ptr<Texture2D> RingTexture() {
  static MadeAsset texture([] {
    auto t = Texture2D::Create(64, 64, [](int x, int y) {
      float u = (x + 0.5f) / 32 - 1, v = (y + 0.5f) / 32 - 1;
      float r = std::sqrt(u * u + v * v);
      // Alpha peaks at radius 0.78 and fades to 0 at 0.12 to either side: at 0.84 it is 0.5. The
      // ring ends at 0.90, so the border texels are clear and clamping repeats only clear ones
      // outside.
      float ring = std::fmax(0.0f, 1 - std::fabs(r - 0.78f) / 0.12f);
      float dot = r < 0.16f ? 1.0f : 0.0f;
      return Color(1, 1, 1, std::fmax(ring, dot));
    });
    t->wrapMode = TextureWrapMode::Clamp;
    t->name = "Cursor Ring";
    return t;
  });
  return texture.Get();
}

// Ring j of `sides` columns plus a seam column repeating the first (texture u runs 0..1).
Vec3 RingPoint(const Vec3& centre, const Vec3& n, const Vec3& b, float radius, int j, int sides) {
  // The seam column uses angle 0 itself, not a full turn, so it matches column 0 without rounding
  // error.
  float a = j == sides ? 0.0f : static_cast<float>(j) / sides * 2 * Mathf::PI;
  return centre + (n * std::cos(a) + b * std::sin(a)) * radius;
}

// The side of the tube that faces up stays up along a path that lies mostly level, so a bent
// tube does not twist.
void Frame(const Vec3& along, Vec3& n, Vec3& b) {
  // On a nearly vertical path, Up minus its part along the path would shrink toward zero and give
  // no stable direction, so Right takes over. `along` must have unit length.
  Vec3 up = std::fabs(along.y) > 0.95f ? Vectors::Right : Vectors::Up;
  n = Normalized(up - along * glm::dot(along, up));
  // The ring runs n toward b with n x b along the path, which winds the faces as the engine's
  // revolved shapes are wound.
  b = glm::cross(along, n);
}

std::shared_ptr<Mesh> TubeMesh(const std::vector<Vec3>& path, const std::vector<float>& radii, int sides, bool closed) {
  auto m = std::make_shared<Mesh>();
  const int count = static_cast<int>(path.size());
  // A single point has no direction, so the mesh comes back empty.
  if (count < 2) return m;
  sides = std::max(sides, 3);
  const int cols = sides + 1;
  auto along = [&](int i) {
    Vec3 prev = path[closed ? (i + count - 1) % count : std::max(i - 1, 0)];
    Vec3 next = path[closed ? (i + 1) % count : std::min(i + 1, count - 1)];
    return Normalized(next - prev);
  };
  // A loop repeats its first ring at the end, letting the texture's v reach 1 there instead of
  // running backwards over the last stretch.
  const int rings = closed ? count + 1 : count;
  for (int i = 0; i < rings; ++i) {
    int p = i % count;
    Vec3 n, b;
    Frame(along(p), n, b);
    // A radius list shorter than the path repeats its last entry; it must hold at least one.
    float r = radii[static_cast<size_t>(std::min(p, static_cast<int>(radii.size()) - 1))];
    for (int j = 0; j < cols; ++j) {
      m->vertices.push_back(RingPoint(path[p], n, b, r, j, sides));
      m->uv.emplace_back(static_cast<float>(j) / sides, static_cast<float>(i) / (rings - 1));
    }
  }
  auto& tris = m->subMeshes[0];
  for (int i = 0; i + 1 < rings; ++i)
    for (int j = 0; j < sides; ++j) {
      auto a = static_cast<std::uint32_t>(i * cols + j), c = static_cast<std::uint32_t>((i + 1) * cols + j);
      tris.insert(tris.end(), {a, a + 1, c, a + 1, c + 1, c});
    }
  if (!closed) {
    // Each end closes on its centre point.
    for (int end = 0; end < 2; ++end) {
      int ring = end == 0 ? 0 : rings - 1;
      auto centre = static_cast<std::uint32_t>(m->vertices.size());
      m->vertices.push_back(path[static_cast<size_t>(end == 0 ? 0 : count - 1)]);
      m->uv.emplace_back(0.5f, end == 0 ? 0.0f : 1.0f);
      for (int j = 0; j < sides; ++j) {
        auto p = static_cast<std::uint32_t>(ring * cols + j), q = p + 1;
        // The two caps face opposite ways, so their fans wind in opposite orders. The seam column
        // lets q be p + 1 without wrapping.
        if (end == 0)
          tris.insert(tris.end(), {centre, q, p});
        else
          tris.insert(tris.end(), {centre, p, q});
      }
    }
  }
  m->name = closed ? "Loop" : "Tube";
  m->RecalculateNormals(60);
  m->RecalculateBounds();
  m->RecalculateTangents();
  return m;
}

// Initialising this constant runs the lambda at start-up, so the layer names need no explicit
// call.
const bool registered = [] {
  LayerMask::SetLayerName(kIngredientLayer, "Ingredient");
  LayerMask::SetLayerName(kToppingLayer, "Topping");
  return true;
}();

}  // namespace

GameObject* Cursor(Transform* parent, const Vec3& localPosition, float radius, const Color& colour) {
  GameObject* go = GameObject::Create("Cursor", parent);
  go->transform()->SetLocalPosition(localPosition);
  go->transform()->SetEulerAngles({90, 0, 0});  // looking straight down
  auto* projector = go->AddComponent<Projector>();
  projector->orthographic = true;
  projector->orthographicSize = radius;
  projector->farClipPlane = 30;
  // Each cursor has its own material, so its colour is independent, while the ring texture is
  // shared.
  projector->material = std::make_shared<Material>("Projector");
  projector->material->SetColor(colour);
  projector->material->SetMainTexture(RingTexture());
  // This is a bit mask, not a layer number: topping pieces do not receive the mark.
  projector->ignoreLayers = 1u << kToppingLayer;
  go->SetActive(false);
  return go;
}

std::shared_ptr<Mesh> Tapered(float bottom, float top, float height, int segments) {
  auto m = Shapes::Cylinder(1, height, segments)->Clone();
  for (Vec3& v : m->vertices) {
    // The cylinder starts with radius 1, so the scale is the radius itself. From 0.2 at the bottom
    // to 0.4 at the top, the middle (y = 0) gets 0.3. `height` must not be zero.
    float k = Mathf::Lerp(bottom, top, v.y / height + 0.5f);
    v.x *= k;
    v.z *= k;
  }
  m->name = "Tapered";
  m->RecalculateNormals(50);
  m->RecalculateBounds();
  m->RecalculateTangents();
  return m;
}

std::shared_ptr<Mesh> Tube(const std::vector<Vec3>& path, const std::vector<float>& radii, int sides) {
  return TubeMesh(path, radii, sides, false);
}

std::shared_ptr<Mesh> Loop(const std::vector<Vec3>& path, float radius, int sides) {
  // The single radius serves the whole loop, because TubeMesh repeats the last entry.
  return TubeMesh(path, {radius}, sides, true);
}

// Triangles and UVs are kept, so `bend` should not mirror the shape, which would turn its faces
// inside out. It sees only a position, so vertices that coincide stay together if it gives equal
// results for equal input.
std::shared_ptr<Mesh> Bent(const Mesh& mesh, const std::function<Vec3(Vec3)>& bend) {
  auto m = mesh.Clone();
  for (Vec3& v : m->vertices) v = bend(v);
  m->RecalculateNormals(60);
  m->RecalculateBounds();
  m->RecalculateTangents();
  return m;
}

}  // namespace content::regular
