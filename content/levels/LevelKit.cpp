/*
 * Generates meshes and textures from numbers and puts together the particle systems, colliders and
 * topping shaker that level templates place. The mesh functions work on sub-mesh 0 and refresh
 * bounds and tangents before they finish, so their results can be chained. Effects come back idle
 * and wait for the caller to start them. The shaker is layered: KindShaker sets the play values on
 * top of ShakerModel, which builds the objects with the help of LidHoles and Area.
 */
#include "content/levels/LevelKit.h"

#include <cmath>

#include "content/cameras/LevelLayout.h"
#include "content/levels/regular/RegularParts.h"
#include "content/tools/ToolParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/render/Shapes.h"
#include "engine/render/Texture.h"

namespace content::levels {

using namespace engine;
using tools::Lit;
using tools::Part;

// Each profile point becomes a ring of segments + 1 vertices. The extra column repeats the first
// position with u at uTiles instead of 0, so the texture runs right up to the seam rather than
// squeezing backwards across the last strip.
std::shared_ptr<Mesh> Lathe(const std::vector<Vec2>& profile, int segments, float uTiles) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(segments, 3);
  const int cols = segments + 1;
  std::vector<float> along(profile.size(), 0);
  for (size_t i = 1; i < profile.size(); ++i) along[i] = along[i - 1] + glm::length(profile[i] - profile[i - 1]);
  // An empty profile or one of no length divides by 1 instead of 0.
  const float total = along.empty() || along.back() <= 0 ? 1 : along.back();
  for (size_t i = 0; i < profile.size(); ++i)
    for (int j = 0; j < cols; ++j) {
      // The last column reuses angle 0 because the cosine and sine of a rounded full turn may miss
      // the first column slightly and leave a crack.
      float a = j == segments ? 0 : static_cast<float>(j) / segments * 2 * Mathf::PI;
      m->vertices.emplace_back(profile[i].x * std::cos(a), profile[i].y, profile[i].x * std::sin(a));
      // v follows distance, not point count: profile steps of length 1 and 3 give v = 1, 0.75 and
      // 0, so long walls do not stretch the texture.
      m->uv.emplace_back(static_cast<float>(j) / segments * uTiles, 1 - along[i] / total);
    }
  auto& tris = m->subMeshes[0];
  for (size_t i = 0; i + 1 < profile.size(); ++i)
    for (int j = 0; j < segments; ++j) {
      auto a = static_cast<std::uint32_t>(i * cols + j), b = a + 1;
      auto c = a + static_cast<std::uint32_t>(cols), d = c + 1;
      tris.insert(tris.end(), {a, b, c, b, d, c});
    }
  m->RecalculateNormals(70);
  m->RecalculateBounds();
  m->RecalculateTangents();
  return m;
}

// Expects one normal per vertex, and either one UV per vertex or none, so that the copy of vertex
// i sits at i + n in every array.
void MakeTwoSided(Mesh& mesh) {
  const auto n = static_cast<std::uint32_t>(mesh.vertices.size());
  // Taken as a copy because the same index list grows while the triangles are being read.
  const std::vector<std::uint32_t> front = mesh.subMeshes[0];
  for (std::uint32_t i = 0; i < n; ++i) {
    mesh.vertices.push_back(mesh.vertices[i]);
    mesh.normals.push_back(i < mesh.normals.size() ? -mesh.normals[i] : Vec3(0, 1, 0));
    if (i < mesh.uv.size()) mesh.uv.push_back(mesh.uv[i]);
  }
  auto& tris = mesh.subMeshes[0];
  // Swapping the last two corners reverses the winding: with n = 4, triangle 0, 1, 2 gains the
  // back face 4, 6, 5.
  for (size_t t = 0; t + 2 < front.size(); t += 3)
    tris.insert(tris.end(), {front[t] + n, front[t + 2] + n, front[t + 1] + n});
  mesh.RecalculateBounds();
  mesh.RecalculateTangents();
}

// The two meshes must be different objects, since the loop runs to b's vertex count while a grows.
// Index order is kept, so a mirroring transform would turn the faces over.
void Append(Mesh& a, const Mesh& b, const Mat4& transform) {
  const auto base = static_cast<std::uint32_t>(a.vertices.size());
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling; it
  // needs a transform that can be inverted, so no axis may be scaled to 0.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (size_t i = 0; i < b.vertices.size(); ++i) {
    a.vertices.push_back(Vec3(transform * Vec4(b.vertices[i], 1)));
    a.normals.push_back(i < b.normals.size() ? glm::normalize(normalMatrix * b.normals[i]) : Vec3(0, 1, 0));
    a.uv.push_back(i < b.uv.size() ? b.uv[i] : Vec2(0));
  }
  auto& tris = a.subMeshes[0];
  // Shifts b's indices past a's old vertices: with 10 already there, index 2 becomes 12.
  for (std::uint32_t t : b.triangles()) tris.push_back(base + t);
  a.RecalculateBounds();
  a.RecalculateTangents();
}

ParticleSystem* Particles(const std::string& name, Transform* parent, const Vec3& at, const Puff& puff,
                          const Vec3& euler) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalEulerAngles(euler);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.loop = puff.loop;
  // A one-shot lasts as long as its longest-lived particle, but at least 0.2 s.
  ps->main.duration = puff.loop ? 5.0f : std::max(0.2f, puff.lifetime);
  ps->main.playOnAwake = false;
  ps->main.startLifetime = MinMaxCurve(puff.lifetime * 0.7f, puff.lifetime);
  ps->main.startSpeed = MinMaxCurve(puff.speedMin, puff.speedMax);
  ps->main.startSize = MinMaxCurve(puff.sizeMin, puff.sizeMax);
  ps->main.startColor = MinMaxGradient(puff.colour);
  ps->main.gravityModifier = puff.gravity;
  // Particles already in the air stay where they are when the parent moves on.
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->main.maxParticles = 200;
  ps->emission.rateOverTime = puff.rate;
  if (puff.burst > 0) ps->emission.bursts = {{0, puff.burst}};
  ps->shape.angle = puff.angle;
  ps->shape.radius = puff.radius;
  return ps;
}

// Returns null when there is no copy or the copy has no particle system. Only the position is set,
// so the prefab's own upward rotation stays.
ParticleSystem* NamedEffect(const std::string& name, Transform* parent, const Vec3& at, float scale) {
  GameObject* go = Instantiate(Prefabs::Load("Effects/" + name), parent);
  if (!go) return nullptr;
  go->transform()->SetLocalPosition(at);
  auto* ps = go->GetComponent<ParticleSystem>();
  // Radius, size and speed shrink or grow together while lifetime, rate and gravity stay: sizes
  // 0.15 to 0.3 at scale 0.5 become 0.075 to 0.15.
  if (ps && scale != 1) {
    ps->shape.radius *= scale;
    ps->main.startSize = MinMaxCurve(ps->main.startSize.constantMin * scale, ps->main.startSize.constantMax * scale);
    ps->main.startSpeed = MinMaxCurve(ps->main.startSpeed.constantMin * scale, ps->main.startSpeed.constantMax * scale);
  }
  // The whole object is inactive, so the caller has to activate it as well as play the system.
  go->SetActive(false);
  return ps;
}

BoxCollider* Box(GameObject* go, const Vec3& size, const Vec3& centre, bool trigger) {
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetCenter(centre);
  box->SetTrigger(trigger);
  return box;
}

BoxCollider* Area(const std::string& name, Transform* parent, const Vec3& at, const Vec3& size,
                  const std::string& tag) {
  GameObject* go = GameObject::Create(name, parent);
  go->layer = 2;  // Ignore Raycast
  go->tag = tag;
  go->transform()->SetLocalPosition(at);
  return Box(go, size, Vec3(0), true);
}

void LidHoles(Transform* parent, const std::shared_ptr<Mesh>& hole, const std::shared_ptr<Material>& material,
              float ringRadius, float y) {
  for (int i = 0; i < 7; ++i) {
    // Steps of 60 degrees for the first six; the seventh has radius 0, so its angle does not
    // matter.
    float a = static_cast<float>(i) * 2 * Mathf::PI / 6, r = i == 6 ? 0.0f : ringRadius;
    Part("Hole", parent, hole, material, {r * std::cos(a), y, r * std::sin(a)}, {180, 0, 0});
  }
}

void ShakerModel(game::ToppingShaker* shaker, float hover, const Vec3& area) {
  Transform* root = shaker->transform();
  GameObject* container = GameObject::Create("Container", root);
  container->transform()->SetLocalPosition({0, hover, 0});
  // Only the can's parts go under this child, so shaking it leaves the cursor and the spawn area
  // steady.
  GameObject* shaking = GameObject::Create("Shaking", container->transform());
  // A pastel can upside down, its perforated lid below. The can first: it takes the topping's
  // container texture.
  static MadeAsset can([] { return Shapes::Cylinder(0.2f, 0.42f, 28); });
  static MadeAsset lid([] { return regular::Tapered(0.2f, 0.16f, 0.09f, 28); });
  static MadeAsset bands([] { return Shapes::Torus(0.2f, 0.018f, 28, 6); });
  static MadeAsset holes([] { return Shapes::Disc(0.022f, 8); });
  Transform* s = shaking->transform();
  // Spans 0.22 ± 0.21, that is 0.01 to 0.43, the heights of the two bands.
  Part("Can", s, can.Get(), Lit({1, 1, 1, 1}), {0, 0.22f, 0});
  auto lidColour = Lit({0.98f, 0.62f, 0.72f, 1});
  Part("Lid", s, lid.Get(), lidColour, {0, -0.035f, 0}, {180, 0, 0});
  auto band = bands.Get();
  Part("Band", s, band, lidColour, {0, 0.01f, 0});
  Part("Band Top", s, band, lidColour, {0, 0.43f, 0});
  auto dark = Lit({0.2f, 0.16f, 0.18f, 1});
  LidHoles(s, holes.Get(), dark, 0.09f, -0.082f);
  regular::Cursor(container->transform(), Vec3(0), 0.14f, {1, 1, 1, 0.9f});
  shaker->toppingContainer = container->transform();
  shaker->toppingSpawnPoint = Area("SpawnPoint", container->transform(), {0, -0.2f, 0}, {0.2f, 0.08f, 0.2f});
  // Hung on the root rather than the container, so the limits stay put while the container is
  // dragged.
  shaker->boundry = Area("Boundry", root, {0, hover, 0}, area);
}

void KindShaker(game::ToppingShaker* shaker, const Vec3& area) {
  ShakerModel(shaker, 0.85f, area);
  shaker->delay = 0.35f;
  shaker->inputMultiplier = 1.2f;
  shaker->maxToppingCount = 8;
  shaker->finishToppingCount = 14;
}

GameObject* CounterTop(Transform* parent) {
  GameObject* counter = GameObject::Create("CounterTop", parent);
  // The box is 0.2 thick and centred on its object, hence the drop of half that. The position is
  // in world space, whatever the parent's own.
  counter->transform()->SetPosition({0, layout::kCounterTop - 0.1f, 0});
  Box(counter, {10, 0.2f, 5});
  return counter;
}

std::shared_ptr<Texture2D> Painted(int size, const std::function<Color(float u, float v)>& paint) {
  return Texture2D::Create(size, size, [size, &paint](int x, int y) {
    // Samples pixel centres: a size of 4 gives 0.125, 0.375, 0.625 and 0.875, so 0 and 1
    // themselves are not reached.
    return paint((static_cast<float>(x) + 0.5f) / size, (static_cast<float>(y) + 0.5f) / size);
  });
}

}  // namespace content::levels
